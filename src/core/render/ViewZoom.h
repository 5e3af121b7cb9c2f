// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's zoom on the sheet: how many screen pixels a sheet twip takes.
// It belongs to the window, not to the chart: the view scale of the project
// lays the sheet out again, the zoom only magnifies what is laid out.
//
// Every tool reaches the sheet through one mapping: a point in the view's
// logical pixels (what the mouse reports) is a point in sheet twips, and the
// sheet is painted at zoom x device pixel ratio device pixels per logical
// pixel at 100 %, so it stays sharp on any screen and at any zoom.
namespace tess {

constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 8;

// Keeps a zoom inside 25 %..800 %; anything not a number is 100 %.
double clampZoom(double zoom);
// The next step up or down on the ladder 25, 33, 50, 67, 75, 100, 125, 150,
// 200, 300, 400, 600, 800 %; a zoom between steps goes to the nearest step in
// that direction, the ends stay where they are.
double zoomInStep(double zoom);
double zoomOutStep(double zoom);
// The zoom that shows a page of the given twips whole (or its full width) in a
// view of the given logical pixels, at baseTwipsPerPixel twips per logical
// pixel at 100 %; clamped.
double fitPageZoom(double pageWidth, double pageHeight, double viewWidth, double viewHeight,
                   double baseTwipsPerPixel);
double fitWidthZoom(double pageWidth, double viewWidth, double baseTwipsPerPixel);

struct ViewMapping {
    double zoom = 1;
    double deviceRatio = 1;        // device pixels per logical pixel of the screen
    double baseTwipsPerPixel = 15; // twips per logical pixel at 100 %

    // Logical pixels of the view (from the sheet's top-left) and sheet twips.
    double toTwips(double logical) const { return logical * baseTwipsPerPixel / zoom; }
    double toLogical(double twips) const { return twips * zoom / baseTwipsPerPixel; }
    // What one device pixel of the painted sheet is worth in twips.
    double twipsPerDevicePixel() const { return baseTwipsPerPixel / (zoom * deviceRatio); }
};

// Zooming around a point: the view shows the sheet from scroll (logical
// pixels of the old zoom); the pointer stands at pointer (logical pixels in
// the view). Returns the scroll at the new zoom that keeps the same sheet point
// under the pointer.
double scrollKeepingPoint(double scroll, double pointer, double oldZoom, double newZoom);

} // namespace tess
