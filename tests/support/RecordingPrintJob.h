// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A print job for tests: the page is a recording surface at the printer's
// 600 dots per inch, and every job step is logged in order.
#include <string>
#include <vector>

#include "RecordingSurface.h"
#include "model/ProcessError.h"
#include "print/PrintJob.h"

namespace tess::test {

class RecordingPrintJob : public PrintJob {
  public:
    RecordingPrintJob() : surface(1440.0 / 600, "", 16777215, true) {}

    bool toFile = false;
    // The next this many page() calls fail as a printer that stopped would.
    int failPages = 0;

    std::vector<std::string> steps; // "copies 2", "file PATH", "page", "newPage", "endDoc"
    RecordingSurface surface;

    bool writesToFile() const override { return toFile; }
    void setOutputFile(const std::string& path) override { steps.push_back("file " + path); }
    void setCopies(int copies) override { steps.push_back("copies " + std::to_string(copies)); }
    DrawSurface& page() override {
        if (failPages > 0) {
            --failPages;
            throw ProcessError(482, "Printer error");
        }
        if (!started_) {
            started_ = true;
            steps.push_back("page");
        }
        return surface;
    }
    void newPage() override { steps.push_back("newPage"); }
    void endDoc() override {
        steps.push_back("endDoc");
        started_ = false;
    }

  private:
    bool started_ = false;
};

} // namespace tess::test
