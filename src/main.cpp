// Tessarine: needlecraft and bead chart designer.
#include <QApplication>
#include <QScreen>
#include <QStringList>

#include "app/AppState.h"
#include "app/MainController.h"
#include "ui/app/MainWindow.h"
#include "ui/platform/InstanceLock.h"
#include "ui/platform/QtPlatform.h"
#include "ui/platform/QtPrompter.h"
#include "ui/platform/QtSettingsStore.h"
#include "ui/platform/ScreenFit.h"
#include "ui/platform/SheetSurfaces.h"
#include "ui/platform/WindowFonts.h"
#include "ui/print/QtPrinterInfo.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessarine");
    QApplication::setOrganizationName("Tessarine");
    // Lets the desktop match the window to its menu entry (name and icon).
    QGuiApplication::setDesktopFileName("tessarine");
    // The windows' Windows face names find faces of the same widths.
    tess::ui::installFontSubstitutes();
    // A dialog larger than the screen scrolls rather than running off it.
    tess::ui::fitDialogsToScreen();

    tess::ui::QtPrompter prompter;
    tess::ui::InstanceLock lock;
    if (!lock.acquire()) {
        prompter.message("APPLICATION ALREADY OPEN", "Error", tess::MsgIcon::Exclamation,
                         tess::MsgButtons::Ok);
        return 0;
    }

    tess::AppState state;
    tess::ui::QtSettingsStore settings;
    tess::ui::QtPlatform platform;
    tess::ui::SheetSurfaces surfaces;
    tess::ui::QtPrinterInfo printer;
    tess::MainController controller(state, settings, prompter, platform, surfaces, printer);
    tess::ui::MainWindow window(controller);
    prompter.setParent(&window);

    window.addGridColorItems();
    // At most one argument: a project path, possibly split by the shell at blanks.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    // Without a window manager "maximized" means nothing; fill the screen anyway.
    if (const QScreen* screen = QApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    controller.session().startup(args.join(' ').toStdString());
    window.syncFromState();
    return app.exec();
}
