// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy: written while the project has unsaved changes, removed by
// a completed Save, Close or Exit, and offered at the next start when the
// program did not get that far.
#include "app/RecoveryCopy.h"

#include "app/ChangeTracker.h"
#include "app/MainController.h"
#include "codec/DocumentFile.h"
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

RecoveryCopy::RecoveryCopy(MainController& app) : app_(app), s_(app.state()), store_(app.platform()) {}

void RecoveryCopy::recoveryTick() {
    SheetWindow* sheet = app_.sheets().activeSheet();
    if (!chartChanged_ || !s_.projectOpen() || !sheet || strokeInProgress(*sheet))
        return;
    const auto now = clock_();
    if (lastWrite_ && now - *lastWrite_ < interval_ - kTimerSlack)
        return;
    chartChanged_ = false;
    if (!has_change(s_, *sheet)) {
        // Changed back to the saved state: nothing to recover.
        store_.remove();
        return;
    }
    lastWrite_ = now;
    try {
        const RecoveryOrigin origin{s_.fileFolder, s_.fileName, s_.saveState == "new" ? "new" : ""};
        // A document's copy is a document, so it comes back whole.
        if (s_.chart.isDocument())
            store_.write(app_.documents().documentBytes(), origin, true);
        else
            store_.write(encodeProjectFile(app_.files().projectFileData(*sheet)), origin);
    } catch (const std::exception&) {
        // The copy is a safety net the user never asked for; a failed one
        // must not interrupt the work. The next change tries again.
        chartChanged_ = true;
    }
}

void RecoveryCopy::discardRecoveryCopy() {
    store_.remove();
    chartChanged_ = false;
    lastWrite_.reset();
}

void RecoveryCopy::setRecoveryCopyAside() {
    const std::string kept = store_.setAside();
    app_.prompter().message("A recovery copy of unsaved changes could not be read." +
                                (kept.empty() ? std::string() : " It has been kept as " + kept + "."),
                            "Tessarine", MsgIcon::Exclamation, MsgButtons::Ok);
}

bool RecoveryCopy::offerRecovery() {
    store_.setDataFolder(s_.dataFolder);
    if (!store_.present()) {
        store_.remove(); // an origin whose copy never got written
        return false;
    }
    const std::optional<RecoveryOrigin> origin = store_.readOrigin();
    const std::string copy = store_.presentCopyPath();
    const bool document = copy == store_.documentCopyPath();
    bool readable = origin.has_value();
    std::optional<Chart> recovered;
    if (readable) {
        try {
            if (document) {
                recovered = readDocumentFile(copy);
            } else {
                const std::vector<uint8_t> bytes = readWholeFile(copy);
                decodeProjectFile(bytes.data(), bytes.size(), s_.chart.paletteColors.size(),
                                  s_.chart.paletteSymbols.size());
            }
        } catch (const std::exception&) {
            readable = false;
        }
    }
    if (!readable) {
        setRecoveryCopyAside();
        return false;
    }

    const MsgAnswer a = app_.prompter().message(
        "Tessarine did not close normally. Recover your unsaved changes to " + origin->fileName + "?",
        "Tessarine", MsgIcon::Question, MsgButtons::YesNo);
    if (a != MsgAnswer::Yes) {
        store_.remove();
        return false;
    }

    if (document) {
        // Back under its own name and folder; the copy stays until it is saved.
        if (!app_.documents().takeDocument(std::move(*recovered),
                                           joinProjectPath(origin->fileFolder, origin->fileName))) {
            setRecoveryCopyAside();
            return false;
        }
        s_.saveState = origin->saveState;
        s_.snapshot.unsaved = true;
        return true;
    }
    if (!app_.files().openProject(store_.copyPath())) {
        app_.session().resetProject();
        setRecoveryCopyAside();
        return false;
    }
    // The project comes back under its own name and folder, so the next Save
    // writes the original file; the copy stays until then.
    s_.fileFolder = origin->fileFolder;
    s_.fileName = origin->fileName;
    if (!app_.files().load_existing_project(joinProjectPath(origin->fileFolder, origin->fileName))) {
        setRecoveryCopyAside();
        return false;
    }
    s_.saveState = origin->saveState;
    s_.snapshot.unsaved = true;
    return true;
}

} // namespace tess
