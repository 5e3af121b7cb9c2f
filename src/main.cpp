// SPDX-License-Identifier: GPL-3.0-or-later
// Tessarine: needlecraft and bead chart designer.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppState.h"
#include "app/MainController.h"
#include "ui/app/CommandLine.h"
#include "ui/app/MainWindow.h"
#include "ui/platform/InstanceLock.h"
#include "ui/platform/QtPlatform.h"
#include "ui/platform/QtPrompter.h"
#include "ui/platform/QtSettingsStore.h"
#include "ui/platform/ScreenFit.h"
#include "ui/platform/SheetSurfaces.h"
#include "ui/platform/WindowFonts.h"
#include "ui/print/QtPrinterInfo.h"

namespace {

// Calls its function, after the event has been handled, each time the window
// it watches is exposed.
class ExposeWatch : public QObject {
  public:
    ExposeWatch(std::function<void()> exposed, QObject* parent)
        : QObject(parent), exposed_(std::move(exposed)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose)
            QTimer::singleShot(0, this, exposed_);
        return false;
    }

  private:
    std::function<void()> exposed_;
};

// For checks of an installed or freshly built program, which have no one to
// close the window: with TESSARINE_QUIT_WHEN_SHOWN set, the program ends with
// status 0 as soon as its main window is on the screen, after saving a picture
// of the window to the PNG file TESSARINE_GRAB_WINDOW names, when set (at
// 1280 x 800 pixels; status 1 if it cannot be written). It says on standard
// output which project is open.
void quitWhenShown(QWidget& window, const tess::AppState& state) {
    if (qEnvironmentVariableIsEmpty("TESSARINE_QUIT_WHEN_SHOWN"))
        return;
    const QString grabTo = qEnvironmentVariable("TESSARINE_GRAB_WINDOW");
    auto* poll = new QTimer(&window);
    auto check = [&window, &state, poll, grabTo] {
        const QWindow* handle = window.windowHandle();
        if (!poll->isActive() || !window.isVisible() || !handle || !handle->isExposed())
            return;
        poll->stop();
        int status = 0;
        if (!grabTo.isEmpty() && !window.grab().save(grabTo, "PNG")) {
            std::fprintf(stderr, "tessarine: cannot write %s\n", qPrintable(grabTo));
            status = 1;
        }
        if (state.projectOpen())
            std::printf("tessarine: the main window is shown, with %s open\n", state.fileName.c_str());
        else
            std::printf("tessarine: the main window is shown, with no project open\n");
        std::fflush(stdout);
        QApplication::exit(status);
    };
    QObject::connect(poll, &QTimer::timeout, &window, check);
    poll->start(50);
    // Start-up is timed to this moment (bench/startup), so it is told by the
    // window's expose event rather than the next tick of the poll. A picture
    // waits for the tick: what start-up queued has surely run by then.
    if (QWindow* handle = window.windowHandle(); handle && grabTo.isEmpty())
        handle->installEventFilter(new ExposeWatch(check, &window));
}

} // namespace

int main(int argc, char** argv) {
    // The command line is read before the toolkit starts: --help, --version and
    // a wrong option need no display.
    const tess::ui::StartCommand command =
        tess::ui::parseStartCommand(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
    case tess::ui::StartCommand::Action::Help:
        std::cout << tess::ui::startUsage() << std::flush;
        return 0;
    case tess::ui::StartCommand::Action::Version:
        std::cout << tess::ui::versionText("tessarine") << std::flush;
        return 0;
    case tess::ui::StartCommand::Action::Misuse:
        std::cerr << "tessarine: " << command.error << "\n\n" << tess::ui::startUsage() << std::flush;
        return 2;
    case tess::ui::StartCommand::Action::Run:
        break;
    }
    // The toolkit sees its own options only; the project path stays ours.
    std::vector<std::string> toolkitArgs{argv[0]};
    toolkitArgs.insert(toolkitArgs.end(), command.toolkitArgs.begin(), command.toolkitArgs.end());
    std::vector<char*> toolkitArgv;
    for (std::string& a : toolkitArgs)
        toolkitArgv.push_back(a.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = static_cast<int>(toolkitArgs.size());

    QApplication app(toolkitArgc, toolkitArgv.data());
    QApplication::setApplicationName("Tessarine");
    QApplication::setOrganizationName("Tessarine");
    // Lets the desktop match the window to its menu entry (name and icon).
    QGuiApplication::setDesktopFileName("org.tessarine.Tessarine");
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

    if (!qEnvironmentVariableIsEmpty("TESSARINE_QUIT_WHEN_SHOWN") &&
        !qEnvironmentVariableIsEmpty("TESSARINE_GRAB_WINDOW")) {
        // The picture has the same size on every machine.
        window.resize(1280, 800);
        window.show();
    } else {
        // Without a window manager "maximized" means nothing; fill the screen anyway.
        if (const QScreen* screen = QApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    }
    // A chart opened here is checked against the printer's margins once the
    // window is on the screen: finding the default printer loads the print system.
    controller.session().holdMarginChecks();
    controller.session().startup(command.projectPath);
    window.syncFromState();
    bool marginsReleased = false;
    auto releaseMargins = [&window, &controller, &marginsReleased] {
        if (std::exchange(marginsReleased, true))
            return;
        tess::ProjectSession& session = controller.session();
        if (!session.marginCheckWaiting()) {
            session.releaseMarginChecks();
            return;
        }
        // Once the first paint and what it queued have run.
        QTimer::singleShot(
            0, &window, [&window, &session] { window.run([&session] { session.releaseMarginChecks(); }); });
    };
    if (QWindow* handle = window.windowHandle())
        handle->installEventFilter(new ExposeWatch(releaseMargins, &window));
    else
        releaseMargins();
    quitWhenShown(window, state);
    return app.exec();
}
