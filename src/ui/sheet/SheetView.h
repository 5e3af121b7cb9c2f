#pragma once
// A sheet window on screen: shows the sheet model's back buffer and places the
// model's controls (header box, ...) from their twips. Mouse events go to the
// model converted to twips.
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "sheet/SheetWindow.h"

namespace tess {
class QImageSurface;
}

namespace tess::ui {

class SheetView : public QWidget {
    Q_OBJECT
public:
    SheetView(SheetWindow& model, QImageSurface& surface, QWidget* parent = nullptr);

    SheetWindow& model() { return model_; }
    QImageSurface& surface() { return surface_; }

    // Re-reads the model: window place and size, header box.
    virtual void syncFromModel();

    QGroupBox* frameHeader() { return frameHeader_; }
    class LegendBoxView* legendBox() { return legend_; }
    QLabel* label(const char* name) const;

protected:
    void paintEvent(QPaintEvent* event) override;

    SheetWindow& model_;
    QImageSurface& surface_;
    QGroupBox* frameHeader_;
    QLabel *lblDesigner_, *lblDescription_, *lblCreated_, *lblRev_, *label1_, *label2_;
    class LegendBoxView* legend_;
};

}  // namespace tess::ui
