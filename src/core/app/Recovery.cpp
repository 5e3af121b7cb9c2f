// The recovery copy: written while the project has unsaved changes, removed by
// a completed Save, Close or Exit, and offered at the next start when the
// program did not get that far.
#include "app/MainController.h"
#include "model/ChangeTracker.h"
#include "model/CommandLine.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

// The mouse is painting, panning or dragging on the sheet: the chart is
// between two states, and writing now would only slow the stroke down.
bool strokeInProgress(const SheetWindow& sheet) {
    return sheet.penDown || sheet.panning || sheet.dragging;
}

// The minute timer that calls recoveryTick may run a little early or late;
// a tick that comes a moment short of the minute still counts.
constexpr std::chrono::seconds kTimerSlack{2};

} // namespace

void MainController::recoveryTick() {
    SheetWindow* sheet = activeSheet();
    if (!chartChanged_ || !s_.projectOpen() || !sheet || strokeInProgress(*sheet))
        return;
    const auto now = recoveryClock_();
    if (lastRecoveryWrite_ && now - *lastRecoveryWrite_ < recoveryInterval_ - kTimerSlack)
        return;
    chartChanged_ = false;
    if (!has_change(s_, *sheet)) {
        // Changed back to the saved state: nothing to recover.
        recovery_.remove();
        return;
    }
    lastRecoveryWrite_ = now;
    try {
        const RecoveryOrigin origin{s_.fileFolder, s_.fileName, s_.saveState == "new" ? "new" : ""};
        recovery_.write(encodeProjectFile(projectFileData(*sheet)), origin);
    } catch (const std::exception&) {
        // The copy is a safety net the user never asked for; a failed one
        // must not interrupt the work. The next change tries again.
        chartChanged_ = true;
    }
}

void MainController::discardRecoveryCopy() {
    recovery_.remove();
    chartChanged_ = false;
    lastRecoveryWrite_.reset();
}

void MainController::setRecoveryCopyAside() {
    const std::string kept = recovery_.setAside();
    prompter_.message("A recovery copy of unsaved changes could not be read." +
                          (kept.empty() ? std::string() : " It has been kept as " + kept + "."),
                      "Tessarine", MsgIcon::Exclamation, MsgButtons::Ok);
}

bool MainController::offerRecovery() {
    recovery_.setDataFolder(s_.dataFolder);
    if (!recovery_.present()) {
        recovery_.remove(); // an origin whose copy never got written
        return false;
    }
    const std::optional<RecoveryOrigin> origin = recovery_.readOrigin();
    bool readable = origin.has_value();
    if (readable) {
        try {
            const std::vector<uint8_t> bytes = readWholeFile(recovery_.copyPath());
            decodeProjectFile(bytes.data(), bytes.size(), s_.chart.paletteColors.size(),
                              s_.chart.paletteSymbols.size());
        } catch (const std::exception&) {
            readable = false;
        }
    }
    if (!readable) {
        setRecoveryCopyAside();
        return false;
    }

    const MsgAnswer a = prompter_.message(
        "Tessarine did not close normally. Recover your unsaved changes to " + origin->fileName + "?",
        "Tessarine", MsgIcon::Question, MsgButtons::YesNo);
    if (a != MsgAnswer::Yes) {
        recovery_.remove();
        return false;
    }

    std::string copy = recovery_.copyPath();
    openProject(copy);
    if (copy == "err") {
        resetProject();
        setRecoveryCopyAside();
        return false;
    }
    // The project comes back under its own name and folder, so the next Save
    // writes the original file; the copy stays until then.
    s_.fileFolder = origin->fileFolder;
    s_.fileName = origin->fileName;
    std::string path = joinProjectPath(origin->fileFolder, origin->fileName);
    load_existing_project(path);
    if (path == "err") {
        setRecoveryCopyAside();
        return false;
    }
    s_.saveState = origin->saveState;
    s_.snapshot.unsaved = true;
    return true;
}

} // namespace tess
