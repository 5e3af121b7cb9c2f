// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ImportImageMenu.h"

#include <QFileInfo>

#include "app/ImportImage.h"
#include "codec/DocumentFile.h"
#include "colour/LibraryCatalogue.h"
#include "model/CommandLine.h"
#include "model/ProcessError.h"
#include "ui/app/ImportImageDialog.h"
#include "ui/app/MainWindow.h"
#include "ui/platform/PictureReader.h"

namespace tess::ui {

void connectImportImage(MainWindow& window) {
    QObject::connect(window.action("mnuFileImportImage"), &QAction::triggered, &window,
                     [&window] { importImage(window); });
}

namespace {

// A chart of any size made from the picture goes to a file of its own: the
// open chart, if any, stays as it is.
void saveImportedDocument(MainController& controller, const ImportImageDialog& dialog,
                          const PictureRead& picture, const std::string& picturePath) {
    AppState& s = controller.state();
    Prompter& prompter = controller.prompter();
    const std::string name = QFileInfo(QString::fromStdString(picturePath)).completeBaseName().toStdString();
    const std::string path = withExtensionWhenNone(
        prompter.saveFile({"Save Chart of Any Size", name + ".tessarine", s.documentsFolder,
                           "Tessarine charts (*.tessarine)|*.tessarine", false}),
        ".tessarine");
    if (path.empty() || path == ".tessarine")
        return;
    const DocumentShape shape = dialog.documentShape();
    const int rows = documentRowsFor(shape, picture.image.width(), picture.image.height());
    const ImportSamples samples = sampleChart(documentSamplingGrid(shape, rows), picture.view(), 0, true);
    const Chart chart = importedDocument(shape, dialog.fabric(), planImport(samples, dialog.options()), name);
    writeDocumentFile(controller.platform(), path, chart);
    prompter.message("The chart is saved as " + path + ".", "Import Image", MsgIcon::Information,
                     MsgButtons::Ok);
}

} // namespace

void importImage(MainWindow& window) {
    MainController& controller = window.controller();
    AppState& s = controller.state();
    Prompter& prompter = controller.prompter();
    try {
        const std::string path =
            prompter.openFile({"Import Image", "", s.documentsFolder, pictureFileFilter(), true});
        if (path.empty())
            return;
        const PictureRead picture = readPicture(QString::fromStdString(path));
        if (!picture.ok()) {
            prompter.message("Can't read this image: " + picture.reason, "Import Image", MsgIcon::Critical,
                             MsgButtons::Ok);
            return;
        }
        ImportImageDialog dialog(picture.image, s.projectOpen() ? &s.chart.cells : nullptr, &window);
        std::vector<ImportLibraryChoice> libraries;
        for (const LoadedLibrary* lib : controller.libraries().catalogue().libraries())
            libraries.push_back({lib->library.name, paletteCandidates(lib->library)});
        dialog.offerLibraries(std::move(libraries));
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (dialog.toDocument()) {
            saveImportedDocument(controller, dialog, picture, path);
            return;
        }
        window.run([&] {
            // A new chart first closes the open one, asking to save it.
            if (dialog.toNewChart() && !newChartForImport(controller, dialog.newChartChoice()))
                return;
            // Sampled again on the chart now open, laid out as the preview was.
            const ImportSamples samples = sampleChart(s.chart.cells, picture.view(), dialog.columns());
            const ImportOutcome outcome =
                importImageIntoChart(controller, planImport(samples, dialog.options()));
            if (outcome.hiddenCells > 0)
                prompter.message(legendCoversText(outcome.hiddenCells), "Import Image", MsgIcon::Information,
                                 MsgButtons::Ok);
        });
    } catch (const std::exception& e) {
        prompter.reportError(e, err::InvalidPropertyValue,
                             processErrorTitle("MDIForm1", "mnuFileImportImage_Click"));
        window.syncFromState();
    }
}

} // namespace tess::ui
