// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the dialogs as a Linux desktop user meets them: the
// sheet has the keys after New and Open, the caption names the chart and its
// unsaved changes, the guide shows without a desktop viewer, captions fit
// their controls, and windows larger than the screen scroll.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "RecordingPrintJob.h"
#include "UiFixture.h"
#include "legend/ColorMixer.h"
#include "ui/app/AboutDialog.h"
#include "ui/app/DataFilePathDialog.h"
#include "ui/app/HelpWindow.h"
#include "ui/app/SavePropertiesDialog.h"
#include "ui/app/SymbolArt.h"
#include "ui/app/ToolPanel.h"
#include "ui/app/TopToolBar.h"
#include "ui/legend/ColorDialog.h"
#include "ui/legend/CustomizeDialog.h"
#include "ui/legend/LegendWidgets.h"
#include "ui/platform/ScreenFit.h"
#include "ui/platform/WindowFonts.h"
#include "ui/print/FrmMargins.h"
#include "ui/print/FrmPrint.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

const QString kDash = QString::fromUtf8("\xE2\x80\x94");

TEST(DesktopWindows, TheSheetHasTheKeysAfterNewAndOpen) {
    UiFixture f;
    f.newProject();
    ASSERT_NE(f.sheetView(), nullptr);
    EXPECT_EQ(f.window.focusWidget(), f.sheetView());
    // The first arrow key goes to the sheet: no question about the orientation.
    QComboBox* orientation = f.window.topToolBar()->comboOrientation;
    const int before = orientation->currentIndex();
    QTest::keyClick(f.window.focusWidget(), Qt::Key_Down);
    EXPECT_EQ(orientation->currentIndex(), before);

    const std::string path = (f.folder.path / "sock.kgd").string();
    f.prompter.expectSaveFile(path);
    f.window.action("mnuFileSaveAs")->trigger();
    f.prompter.expectOpenFile(path);
    f.window.action("mnuFileOpen")->trigger();
    ASSERT_TRUE(f.state.projectOpen());
    EXPECT_EQ(f.window.focusWidget(), f.sheetView());
    EXPECT_TRUE(f.prompter.done());
}

TEST(DesktopWindows, CaptionNamesTheChartAndItsUnsavedChanges) {
    UiFixture f;
    EXPECT_EQ(f.window.windowTitle(), "Tessarine");
    f.newProject();
    EXPECT_EQ(f.window.windowTitle(), "grid1.kgd " + kDash + " Tessarine");

    // A stroke of the pen marks the chart as changed once the button is up.
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    const QPoint at = f.cellCentre(3, 4);
    QTest::mousePress(f.sheetView(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(f.sheetView(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(f.paintedCells(), 1);
    EXPECT_EQ(f.window.windowTitle(), "grid1.kgd* " + kDash + " Tessarine");

    const std::string path = (f.folder.path / "hat.kgd").string();
    f.prompter.expectSaveFile(path);
    f.window.action("mnuFileSaveAs")->trigger();
    EXPECT_EQ(f.window.windowTitle(), "hat.kgd " + kDash + " Tessarine");
    // Undo goes back to a state that differs from the saved one.
    f.window.action("mnuEditUndo")->trigger();
    EXPECT_EQ(f.window.windowTitle(), "hat.kgd* " + kDash + " Tessarine");

    f.prompter.expectAnyMessage("Do you wish to Save changes?", "Close", MsgAnswer::No);
    f.window.action("mnuFileClose")->trigger();
    EXPECT_FALSE(f.state.projectOpen());
    EXPECT_EQ(f.window.windowTitle(), "Tessarine");
    EXPECT_TRUE(f.prompter.done());
}

// The guide's folder in the shared data, with its "images" folder.
fs::path helpFolder(const UiFixture& f) {
    const fs::path help = fs::path(f.platform.sharedData) / "help";
    fs::create_directories(help / "images");
    return help;
}

TEST(DesktopWindows, WithoutADesktopViewerTheGuideShowsInItsOwnWindow) {
    UiFixture f;
    const fs::path help = helpFolder(f);
    QImage dot(24, 24, QImage::Format_RGB32);
    dot.fill(QColor(255, 0, 0));
    ASSERT_TRUE(dot.save(QString::fromStdString((help / "images" / "dot.png").string())));
    std::ofstream(help / "index.html")
        << "<html><head><title>Tessarine guide</title></head><body><p>Contents</p>"
           "<p><img src=\"images/dot.png\" width=\"24\" height=\"24\"></p>"
           "<p><a href=\"second.html\">Next page</a></p></body></html>";
    std::ofstream(help / "second.html")
        << "<html><head><title>Second</title></head><body><p>The second page</p></body></html>";
    f.platform.canOpenDocuments = false;

    f.window.action("mnuHelpHelp")->trigger();
    EXPECT_EQ(f.platform.opened.size(), 1u) << "the desktop was asked first";
    auto* window = f.window.findChild<ui::HelpWindow*>("helpWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QTextBrowser* browser = window->browser();
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(QString::fromStdString((help / "index.html").string())));
    EXPECT_TRUE(browser->toPlainText().contains("Contents"));
    EXPECT_EQ(window->windowTitle(), "Tessarine guide");

    // The picture shows: red pixels in the rendered page.
    browser->resize(400, 300);
    const QImage shown = browser->viewport()->grab().toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            red += shown.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GE(red, 24 * 24 / 2);

    // The link opens the next page in the same window, and Back returns.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_TRUE(browser->toPlainText().contains("The second page"));
    EXPECT_EQ(window->windowTitle(), "Second");
    QTest::mouseClick(window->findChild<QPushButton*>("cmdBack"), Qt::LeftButton);
    EXPECT_TRUE(browser->toPlainText().contains("Contents"));
    EXPECT_TRUE(f.prompter.done()) << "no error box";
}

// Every label, check box and button with a caption shows all of it.
void captionsFit(QWidget* window) {
    SCOPED_TRACE(window->objectName().toStdString());
    int checked = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QFontMetrics fm(w->font());
        const std::string name = (w->objectName() + " \"").toStdString();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            SCOPED_TRACE(name + text.toStdString() + "\"");
            EXPECT_FALSE(text.contains(QChar(0x2026))) << "elided";
            const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                                -label->margin(), -label->margin());
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            } else {
                EXPECT_LE(fm.horizontalAdvance(text) + std::max(label->indent(), 0), inside.width());
                EXPECT_LE(fm.height(), inside.height());
            }
            ++checked;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QString text = button->text();
            if (text.isEmpty() || !(qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) ||
                                    qobject_cast<QRadioButton*>(w)))
                continue;
            SCOPED_TRACE(name + text.toStdString() + "\"");
            EXPECT_FALSE(text.contains(QChar(0x2026))) << "elided";
            const int textWidth = fm.horizontalAdvance(QString(text).remove('&'));
            if (qobject_cast<QPushButton*>(w)) {
                // Inside the button's frame.
                QStyleOptionButton opt;
                opt.initFrom(button);
                const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, button);
                EXPECT_LE(textWidth + 2 * frame, button->width());
            } else {
                EXPECT_LE(button->sizeHint().width(), button->width());
                EXPECT_LE(fm.height(), button->height());
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(DesktopWindows, DialogsUseTheirFontsAndNoCaptionIsCut) {
    UiFixture f;
    f.newProject();

    RecordingPrintJob job;
    ui::FrmPrint print(f.state, f.controller.sheets().activeSheet(), f.printer, job, f.prompter, &f.window);
    ASSERT_TRUE(print.load());
    print.show();
    captionsFit(&print);
    // The names the windows give map to faces with the Windows widths.
    EXPECT_EQ(QFontInfo(print.font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(print.chkPrintLegend->font()).family(), "Liberation Sans");
    EXPECT_EQ(print.chkPrintLegend->text(), "Print Legend Sheet");

    ui::FrmMargins margins(f.state, f.settings, f.printer, f.prompter, f.controller.sheets().activeSheet(),
                           &f.window);
    margins.load();
    margins.show();
    captionsFit(&margins);

    ColorMixer mixer(f.prompter);
    mixer.open(19, 255, [](int, ColorValue) {});
    ui::ColorDialog colour(mixer, &f.window);
    colour.show();
    captionsFit(&colour);
    // The prompt ends before the slot number, the number before the swatch.
    auto* prompt = colour.findChild<QLabel*>("lblPrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_LT(prompt->geometry().right(), colour.lblNum->geometry().left());
    EXPECT_LT(colour.lblNum->geometry().right(), colour.lblEdit->geometry().left());

    ui::AboutDialog about(1, 2, 3, &f.window);
    about.show();
    captionsFit(&about);
    ui::SavePropertiesDialog properties("Project1", "Me", "", &f.window);
    properties.show();
    captionsFit(&properties);
    ui::DataFilePathDialog dataPath(
        "/tmp", [](const QString& s) { return s; }, &f.window);
    dataPath.show();
    captionsFit(&dataPath);

    // The main window's panels and their lists.
    captionsFit(f.window.toolPanel());
    EXPECT_EQ(QFontInfo(f.window.topToolBar()->comboOrientation->font()).family(), "Liberation Sans");

    // The Customize dialog, through its menu.
    bool customized = false;
    const auto saved = ui::modalRunner();
    ui::modalRunner() = [&](QDialog& d) {
        d.show();
        captionsFit(&d);
        customized = true;
        return 0;
    };
    f.window.action("mnuProjectCustomize")->trigger();
    ui::modalRunner() = saved;
    EXPECT_TRUE(customized);
}

TEST(DesktopWindows, CaptionsThatDoNotFitGrowIntoFreeRoomElseEndInAnEllipsis) {
    QWidget box;
    box.resize(300, 100);
    box.setFont(ui::windowsDialogFont());
    const QString text = "Left-Right Margins:";
    const int needed = QFontMetrics(box.font()).horizontalAdvance(text);

    struct Case {
        const char* name;
        Qt::Alignment align;
        QRect at;
        QRect neighbour; // empty: none
        bool grows, elided;
    };
    const Case cases[] = {
        {"room to the right", Qt::AlignLeft, QRect(10, 10, 20, 13), QRect(), true, false},
        {"right-aligned with room to the left", Qt::AlignRight, QRect(200, 10, 20, 13), QRect(), true, false},
        {"hemmed in by a box", Qt::AlignLeft, QRect(10, 40, 20, 13), QRect(40, 40, 100, 20), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent(&box);
        parent.setGeometry(box.rect());
        auto* label = new QLabel(text, &parent);
        label->setAlignment(c.align | Qt::AlignTop);
        label->setGeometry(c.at);
        if (!c.neighbour.isEmpty())
            (new QWidget(&parent))->setGeometry(c.neighbour);
        ui::fitCaptions(&parent);
        if (c.align & Qt::AlignRight) {
            EXPECT_EQ(label->geometry().right(), c.at.right()) << "keeps its right edge";
        } else {
            EXPECT_EQ(label->x(), c.at.x());
        }
        EXPECT_EQ(label->width() > c.at.width(), c.grows);
        if (!c.neighbour.isEmpty()) {
            EXPECT_LT(label->geometry().right(), c.neighbour.left());
        }
        EXPECT_GE(label->height(), QFontMetrics(label->font()).height());
        if (c.elided) {
            EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
            EXPECT_EQ(label->toolTip(), text);
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        } else {
            EXPECT_EQ(label->text(), text);
            EXPECT_GE(label->width(), needed);
        }
    }
}

TEST(DesktopWindows, ADialogTallerThanTheScreenScrolls) {
    UiFixture f;
    f.newProject();
    RecordingPrintJob job;
    ui::FrmPrint d(f.state, f.controller.sheets().activeSheet(), f.printer, job, f.prompter, &f.window);
    ASSERT_TRUE(d.load());
    const QSize full = d.size();

    // Room enough: nothing changes.
    EXPECT_FALSE(ui::fitDialogToRoom(&d, full));
    EXPECT_EQ(d.findChild<QScrollArea*>(), nullptr);

    const QSize room(full.width() + 40, full.height() / 2);
    ASSERT_TRUE(ui::fitDialogToRoom(&d, room));
    d.show();
    EXPECT_LE(d.height(), room.height());
    EXPECT_LE(d.width(), room.width());
    auto* scroll = d.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // Every control is still there, where it was on the full dialog's face.
    EXPECT_EQ(d.cmdOK->mapTo(scroll->widget(), QPoint(0, 0)), d.cmdOK->pos());
    EXPECT_TRUE(scroll->widget()->isAncestorOf(d.cmdOK));
    // The keyboard scrolls to what takes the focus: OK, at the bottom.
    d.chkPrintLegend->setFocus();
    QTest::keyClick(d.chkPrintLegend, Qt::Key_Tab);
    QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(d.focusWidget(), d.cmdOK);
    const QRect okInView(d.cmdOK->mapTo(scroll->viewport(), QPoint(0, 0)), d.cmdOK->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(okInView));
    // The buttons still work.
    d.txtCopies->setText("1");
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // A second fit does nothing more.
    EXPECT_FALSE(ui::fitDialogToRoom(&d, room));
}

TEST(DesktopWindows, TheToolPanelScrollsInAShortWindow) {
    UiFixture f;
    f.newProject();
    auto* scroll = f.window.findChild<QScrollArea*>("picMainScroll");
    ASSERT_NE(scroll, nullptr);
    ui::ToolPanel* panel = f.window.toolPanel();
    ASSERT_EQ(scroll->widget(), panel);
    // The panel is as tall as its lowest visible control.
    int lowest = 0;
    for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(panel))
            lowest = std::max(lowest, w->geometry().bottom());
    EXPECT_GT(panel->minimumHeight(), lowest);

    // A window much shorter than the panel.
    f.window.setMaximumSize(900, 300);
    f.window.resize(900, 300);
    QCoreApplication::processEvents();
    ASSERT_LE(f.window.height(), 300);
    EXPECT_LT(scroll->height(), panel->minimumHeight());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the bottom is reachable";
    // The bar does not cover the panel.
    EXPECT_GE(scroll->viewport()->width(), panel->width());
}

// Run by CTest a second time on a 1280 x 1024 screen at scale factor 2 (a
// 640 x 512 logical screen); on any screen the Customize dialog and the tool
// panel stay within it.
TEST(DesktopWindows, CustomizeDialogAndToolPanelStayOnTheScreen) {
    UiFixture f;
    f.newProject();
    ui::fitDialogsToScreen(true);
    const QRect screen = f.window.screen()->availableGeometry();
    const bool doubled = qgetenv("QT_SCALE_FACTOR") == "2";
    if (doubled) {
        EXPECT_EQ(screen.size(), QSize(640, 512));
    }

    bool shown = false;
    const auto saved = ui::modalRunner();
    ui::modalRunner() = [&](QDialog& d) -> int {
        d.show();
        shown = true;
        EXPECT_TRUE(screen.contains(d.frameGeometry())) << "the whole dialog is on the screen";
        auto* scroll = d.findChild<QScrollArea*>("dialogScrollArea");
        auto* close = d.findChild<QPushButton*>("cmdClose");
        EXPECT_NE(close, nullptr);
        if (doubled) {
            EXPECT_NE(scroll, nullptr) << "taller than the screen";
            if (!scroll || !close)
                return 0;
            // Its buttons can be scrolled to.
            scroll->ensureWidgetVisible(close);
            const QRect inView(close->mapTo(scroll->viewport(), QPoint(0, 0)), close->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(inView));
        }
        return 0;
    };
    f.window.action("mnuProjectCustomize")->trigger();
    ui::modalRunner() = saved;
    ui::fitDialogsToScreen(false);
    EXPECT_TRUE(shown);

    // The program's window fills the screen.
    f.window.setGeometry(screen);
    f.window.showMaximized();
    QCoreApplication::processEvents();
    auto* panelScroll = f.window.findChild<QScrollArea*>("picMainScroll");
    ASSERT_NE(panelScroll, nullptr);
    const QRect panelOnScreen(panelScroll->mapToGlobal(QPoint(0, 0)), panelScroll->size());
    EXPECT_LE(panelOnScreen.bottom(), screen.bottom());
    if (doubled) {
        EXPECT_GT(panelScroll->verticalScrollBar()->maximum(), 0) << "the panel's bottom is reachable";
    }
}

TEST(DesktopWindows, TheGuidesFiguresFitTheHelpWindowsWidth) {
    UiFixture f;
    const fs::path help = helpFolder(f);
    // A letter page at 200 dots per inch (the guide's are at 300): blue, to
    // find it on the screen, with black lines one pixel wide, as fine as grid
    // lines on a printed page; and a small picture.
    QImage page(1700, 2200, QImage::Format_RGB32);
    page.fill(QColor(0, 0, 255));
    for (int x = 0; x < page.width(); x += 4)
        for (int y = 0; y < page.height(); ++y)
            page.setPixelColor(x, y, Qt::black);
    ASSERT_TRUE(page.save(QString::fromStdString((help / "images" / "page.png").string())));
    QImage dot(24, 24, QImage::Format_RGB32);
    dot.fill(QColor(255, 0, 0));
    ASSERT_TRUE(dot.save(QString::fromStdString((help / "images" / "dot.png").string())));
    std::ofstream(help / "index.html")
        << "<html><head><title>Guide</title></head><body><h2>A first chart</h2><p>Text below.</p>"
           "<p><img src=\"images/page.png\"></p><p><img src=\"images/dot.png\"></p></body></html>";
    f.platform.canOpenDocuments = false;
    f.window.action("mnuHelpHelp")->trigger();
    auto* window = f.window.findChild<ui::HelpWindow*>("helpWindow");
    ASSERT_NE(window, nullptr);
    QTextBrowser* browser = window->browser();

    for (const QSize size : {QSize(760, 640), QSize(420, 700), QSize(1100, 1400)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        QCoreApplication::processEvents();
        window->fitFigures(); // what the window does once a resize settles
        EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
        // The page picture fits the window, whole and in proportion; the dot keeps its size.
        std::vector<QSizeF> shown;
        for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                    shown.push_back(QSizeF(image.width(), image.height()));
                }
        ASSERT_EQ(shown.size(), 2u);
        const QSize view = browser->viewport()->size();
        EXPECT_LE(shown[0].width(), view.width());
        EXPECT_LE(shown[0].height(), view.height());
        EXPECT_TRUE(shown[0].width() > view.width() * 0.8 || shown[0].height() > view.height() * 0.8);
        EXPECT_NEAR(shown[0].height() / shown[0].width(), 2200.0 / 1700.0, 0.01);
        EXPECT_EQ(shown[1], QSizeF(24, 24));
        // On the screen the picture ends before the window's edge, and it was
        // made smaller smoothly: every line shows as a shade, none as black
        // beside lines that vanished.
        const QImage screen = browser->viewport()->grab().toImage();
        QRect picture;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QColor c = screen.pixelColor(x, y);
                if (c.blue() > 100 && c.red() < 60 && c.green() < 60)
                    picture |= QRect(x, y, 1, 1);
            }
        ASSERT_FALSE(picture.isEmpty()) << "the picture shows";
        EXPECT_LT(picture.right(), screen.width() - 1);
        int black = 0;
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            for (int x = picture.left(); x <= picture.right(); ++x) {
                const QColor c = screen.pixelColor(x, y);
                black += c.red() < 30 && c.green() < 30 && c.blue() < 30;
            }
        EXPECT_EQ(black, 0);
    }
    EXPECT_TRUE(f.prompter.done());
}

// The dark pixels of a picture, as a share of its area.
double inked(const QImage& picture) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += qGray(picture.pixel(x, y)) < 128;
    return double(n) / (picture.width() * picture.height());
}

// Run on an ordinary screen and, by CTest, on one at scale factor 2.
TEST(DesktopWindows, SymbolPicturesAreDrawnAtTheScreensPixelRatio) {
    UiFixture f;
    f.newProject();
    const qreal ratio = f.window.devicePixelRatioF();
    if (qgetenv("QT_SCALE_FACTOR") == "2") {
        EXPECT_EQ(ratio, 2);
    }
    // The tool panel draws its pictures when it first shows them: every
    // group of a knitting chart's symbols on the screen in turn.
    f.window.action("mnuGridknitting")->trigger();
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    for (QGroupBox* group : f.window.toolPanel()->frameSymbols)
        group->setVisible(true);
    for (QToolButton* b : f.window.toolPanel()->pictureSymbols) {
        SCOPED_TRACE(b->objectName().toStdString());
        ASSERT_TRUE(b->isVisible());
        for (qreal r : {ratio, qreal(2)}) {
            const QPixmap shown = b->icon().pixmap(b->iconSize(), r);
            EXPECT_EQ(shown.devicePixelRatio(), r);
            EXPECT_EQ(shown.size(), b->iconSize() * r);
        }
    }
    int pictures = 0;
    const auto saved = ui::modalRunner();
    ui::modalRunner() = [&](QDialog& d) -> int {
        for (const auto& row : static_cast<ui::CustomizeDialog&>(d).rowWidgets()) {
            if (row.box->objectName() != "imageSymb" || row.box->pixmap().isNull())
                continue;
            ++pictures;
            EXPECT_EQ(row.box->pixmap().devicePixelRatio(), ratio);
            EXPECT_EQ(row.box->pixmap().size(), row.box->size() * ratio);
        }
        return 0;
    };
    f.window.action("mnuProjectCustomize")->trigger();
    ui::modalRunner() = saved;
    EXPECT_EQ(pictures, 16) << "the line-art and cable symbols";

    // Drawn afresh at the finer ratio, not enlarged, with strokes as wide in
    // the widget's pixels.
    for (const auto& [key, span] : {std::pair{"circle", 1}, {"cable2leftleft", 2}, {"cable3rightright", 3}}) {
        SCOPED_TRACE(key);
        const QSize size(20 * span, 20);
        const QImage one =
            ui::symbolPicture(key, span, size, 1).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage two =
            ui::symbolPicture(key, span, size, 2).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(two.size(), size * 2);
        EXPECT_NE(two, one.scaled(two.size()));
        EXPECT_GT(inked(one), 0.02);
        EXPECT_NEAR(inked(two), inked(one), inked(one) * 0.25);
    }
}

} // namespace
} // namespace tess::test
