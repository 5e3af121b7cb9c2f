#include "ui/sheet/SheetView.h"

#include <QPainter>
#include <QPaintEvent>

#include "ui/platform/QImageSurface.h"
#include "ui/sheet/LegendBoxView.h"
#include "ui/platform/Twips.h"

namespace tess::ui {
namespace {

QLabel* headerLabel(QWidget* parent, const char* name, bool boxed, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    if (boxed) l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

void apply(QLabel* l, const LabelBox& box) {
    l->setGeometry(pxRect(box.rect.left, box.rect.top, box.rect.width, box.rect.height));
    QFont f("Arial");
    f.setPointSizeF(box.fontSize);
    l->setFont(f);
    l->setText(QString::fromStdString(box.text));
}

}  // namespace

SheetView::SheetView(SheetWindow& model, QImageSurface& surface, QWidget* parent)
    : QWidget(parent), model_(model), surface_(surface) {
    setObjectName(QString::fromStdString(model.name()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);

    frameHeader_ = new QGroupBox(this);
    frameHeader_->setObjectName("frameHeader");
    QFont hf("Arial");
    hf.setPointSizeF(8.25);
    hf.setBold(true);
    frameHeader_->setFont(hf);
    lblDesigner_ = headerLabel(frameHeader_, "lblDesigner", true, Qt::AlignLeft);
    lblDescription_ = headerLabel(frameHeader_, "lblDescription", true, Qt::AlignLeft);
    lblCreated_ = headerLabel(frameHeader_, "lblCreated", true, Qt::AlignHCenter);
    lblRev_ = headerLabel(frameHeader_, "lblRev", true, Qt::AlignHCenter);
    label1_ = headerLabel(frameHeader_, "Label1", false, Qt::AlignLeft);
    label2_ = headerLabel(frameHeader_, "Label2", false, Qt::AlignLeft);
    for (QLabel* l : {lblDesigner_, lblDescription_, lblCreated_, lblRev_}) {
        l->setAutoFillBackground(true);
        l->setStyleSheet("background: white;");
    }

    legend_ = new LegendBoxView(model_, this);

    surface_.setRefreshHandler([this] {
        const QRect dirty = surface_.takeDirtyRect();
        if (!dirty.isEmpty()) update(dirty);
    });
}

QLabel* SheetView::label(const char* name) const { return findChild<QLabel*>(name); }

void SheetView::syncFromModel() {
    setGeometry(pxRect(model_.left, model_.top, model_.width(), model_.height()));
    const HeaderBox& h = model_.header();
    frameHeader_->setGeometry(pxRect(h.frame.left, h.frame.top, h.frame.width, h.frame.height));
    frameHeader_->setTitle(QString::fromStdString(h.caption));
    apply(lblDesigner_, h.lblDesigner);
    apply(lblDescription_, h.lblDescription);
    apply(lblCreated_, h.lblCreated);
    apply(lblRev_, h.lblRev);
    apply(label1_, h.label1);
    apply(label2_, h.label2);
    legend_->syncFromModel();
    update();
}

void SheetView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QImage& image = surface_.image();
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), image, r);
    // Anything beyond the buffer shows the sheet's background.
    const QRect inside = r.intersected(QRect(QPoint(0, 0), image.size()));
    if (inside != r) {
        QRegion rest = QRegion(r).subtracted(QRegion(inside));
        for (const QRect& q : rest) p.fillRect(q, QColor(251, 251, 251));
    }
}

}  // namespace tess::ui
