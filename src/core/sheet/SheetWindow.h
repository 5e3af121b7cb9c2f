#pragma once
// What every sheet window owns, in twips: the page, its place in the main
// window and the header box. The square/knitting sheet and the brick sheet
// build on it.
#include <string>

#include "model/AppState.h"
#include "render/DrawSurface.h"
#include "sheet/SheetTypes.h"

namespace tess {

class Prompter;

class SheetWindow {
public:
    SheetWindow(AppState& state, DrawSurface& surface, Prompter& prompter, std::string name);
    virtual ~SheetWindow() = default;
    SheetWindow(const SheetWindow&) = delete;
    SheetWindow& operator=(const SheetWindow&) = delete;

    const std::string& name() const { return name_; }
    AppState& state() { return s_; }
    const AppState& state() const { return s_; }
    DrawSurface& surface() { return surface_; }
    Prompter& prompter() { return prompter_; }

    // The page at the current view scale, and the window's place in the main window.
    double width() const { return width_; }
    double height() const { return height_; }
    double left = 200;
    double top = 200;

    const HeaderBox& header() const { return header_; }

    // Sizes the window to the page and lays out the header box.
    void size_form();
    // Puts the project texts into the header box.
    void write_header();

protected:
    void layoutPage();

    AppState& s_;
    DrawSurface& surface_;
    Prompter& prompter_;
    std::string name_;
    double width_ = 0;
    double height_ = 0;
    HeaderBox header_;
};

}  // namespace tess
