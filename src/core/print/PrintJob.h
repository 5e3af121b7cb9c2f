// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The job side of the default printer: what a print run needs beyond the set-up
// that the margin check makes (PrinterInfo). The Qt printer implements both;
// tests record the calls.
#include <string>

#include "render/DrawSurface.h"

namespace tess {

class PrintJob {
  public:
    virtual ~PrintJob() = default;
    // The printer set up last writes a file rather than paper (the stand-in
    // "PDF file" on a system without a printer); the run asks where first.
    virtual bool writesToFile() const = 0;
    virtual void setOutputFile(const std::string& path) = 0;
    virtual void setCopies(int copies) = 0;
    // The page being printed, in twips from the printable area's top-left.
    // The document starts on first use. Throws ProcessError when it cannot.
    virtual DrawSurface& page() = 0;
    // Ejects the page; the next drawing goes on a fresh one.
    virtual void newPage() = 0;
    // Ends the document: the job goes to the printer.
    virtual void endDoc() = 0;
};

} // namespace tess
