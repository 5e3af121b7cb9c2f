// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the document reader. A file it refuses must be
// refused with a ProcessError and nothing else; a file it accepts must save
// and open again to the same chart, and so must the chart's JSON form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "codec/DocumentFile.h"
#include "codec/DocumentJson.h"
#include "codec/PngWriter.h"
#include "model/ProcessError.h"

namespace {

using namespace tess;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_document_reader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The thumbnail is read on its own by file managers: a picture or a refusal.
    try {
        const std::vector<uint8_t> png = documentThumbnail(data, size);
        int w = 0, h = 0;
        if (!png.empty() && !pngSize(png.data(), png.size(), w, h))
            fail("a stored thumbnail that is no PNG was handed out");
    } catch (const ProcessError&) {
    }

    Chart chart;
    try {
        chart = decodeDocument(data, size);
    } catch (const ProcessError&) {
        return 0; // a damaged file is refused; that is all we ask
    }
    if (!documentLimitProblem(chart).empty())
        fail("an opened chart is outside the limits");
    std::vector<uint8_t> saved;
    try {
        saved = encodeDocument(chart);
    } catch (const ProcessError&) {
        fail("an opened chart cannot be saved");
    }
    Chart again;
    try {
        again = decodeDocument(saved.data(), saved.size());
    } catch (const ProcessError&) {
        fail("a saved chart cannot be opened");
    }
    if (encodeDocument(again) != saved)
        fail("a saved chart opens to something else");

    std::ostringstream json;
    writeDocumentJson(chart, json);
    try {
        if (encodeDocument(readDocumentJson(json.str())) != saved)
            fail("the chart's JSON form loads to another chart");
    } catch (const ProcessError&) {
        fail("the JSON form of an opened chart is refused");
    }
    return 0;
}
