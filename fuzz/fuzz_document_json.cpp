// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the loader of a document's JSON form. Text it
// refuses must be refused with a ProcessError and nothing else; a chart it
// loads must save, open again to the same chart and dump to JSON that loads
// to that chart once more.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "codec/DocumentFile.h"
#include "codec/DocumentJson.h"
#include "model/ProcessError.h"

namespace {

using namespace tess;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_document_json: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Chart chart;
    try {
        chart = readDocumentJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ProcessError&) {
        return 0;
    }
    std::vector<uint8_t> saved;
    try {
        saved = encodeDocument(chart);
        if (encodeDocument(decodeDocument(saved.data(), saved.size())) != saved)
            fail("a loaded chart opens to something else");
    } catch (const ProcessError&) {
        fail("a loaded chart cannot be saved and opened");
    }
    std::ostringstream json;
    writeDocumentJson(chart, json);
    try {
        if (encodeDocument(readDocumentJson(json.str())) != saved)
            fail("a loaded chart dumps to JSON of another chart");
    } catch (const ProcessError&) {
        fail("the JSON dumped from a loaded chart is refused");
    }
    return 0;
}
