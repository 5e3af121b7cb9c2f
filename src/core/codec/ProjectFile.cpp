// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/ProjectFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "codec/BinaryIO.h"
#include "codec/PaletteBlocks.h"
#include "codec/Win1252.h"
#include "model/CellTextMap.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

constexpr size_t kMinCellBytes = 4 * 4 + 2 + 2 + 4; // four edges, two empty strings, scale
constexpr size_t kLineBytes = 8 * 4;
constexpr size_t kMinNoteBytes = 2 + 4 + 4;

[[noreturn]] void corrupt(const std::string& reason) {
    throw ProcessError(err::InputPastEndOfFile, reason);
}

// A count read from the file must leave room for that many records.
size_t checkedCount(int64_t count, size_t minRecordBytes, size_t remaining, const char* what) {
    if (count < 0)
        corrupt(std::string("negative ") + what + " count");
    if (static_cast<uint64_t>(count) > remaining / minRecordBytes)
        corrupt(std::string(what) + " count larger than the file");
    return static_cast<size_t>(count);
}

// A cell text as the file holds it: the length and the Windows-1252 bytes.
struct EncodedText {
    std::vector<uint8_t> bytes;
    bool charactersLost = false;
};

EncodedText encodeText(const CellText& text) {
    BinaryWriter w;
    w.str(text);
    return {std::move(w.bytes()), w.charactersLost()};
}

// Colour numbers and symbol keys are plain ASCII, which is the same in
// Windows-1252 and UTF-8: those need no decoding.
CellText decodeText(std::string_view bytes) {
    for (const char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return CellText(win1252ToUtf8(std::string(bytes)));
    return CellText(bytes);
}

// The cell texts read so far, by their bytes in the file: a chart repeats a
// handful of texts over all its cells, so each is decoded and entered in the
// program's table of texts once.
class TextsRead {
  public:
    CellText get(std::string_view bytes) {
        if (bytes.empty())
            return {};
        size_t i = hash(bytes) & (slots_.size() - 1);
        for (; !slots_[i].text.empty(); i = (i + 1) & (slots_.size() - 1))
            if (slots_[i].bytes == bytes)
                return slots_[i].text;
        const CellText text = decodeText(bytes);
        slots_[i] = {bytes, text};
        if (2 * ++used_ > slots_.size())
            grow();
        return text;
    }

  private:
    struct Slot {
        std::string_view bytes;
        CellText text; // never empty in a used slot
    };
    // The length and the characters that tell colour numbers and symbol keys apart.
    static size_t hash(std::string_view b) {
        const auto at = [&b](size_t k) { return static_cast<size_t>(static_cast<unsigned char>(b[k])); };
        const size_t n = b.size();
        return ((n * 131 + at(n - 1)) * 131 + at(n / 2)) * 131 + at(n > 6 ? n - 7 : 0);
    }
    void grow() {
        std::vector<Slot> old(2 * slots_.size());
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.text.empty())
                continue;
            size_t i = hash(s.bytes) & (slots_.size() - 1);
            while (!slots_[i].text.empty())
                i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_ = std::vector<Slot>(64);
    size_t used_ = 0;
};

} // namespace

std::vector<uint8_t> encodeProjectFile(const ProjectFileData& d, bool* charactersLost) {
    BinaryWriter w;
    const ProjectInfo& p = d.info;
    for (const std::string* t : {&p.projectName, &p.designer, &p.created, &p.revised, &p.description,
                                 &p.programName, &p.programVersion})
        w.str(*t);
    writeColorBlock(w, d.paletteColors);
    writeSymbolBlock(w, d.paletteSymbols);
    w.i16(d.legendShown);
    w.i32(d.legendBox.top);
    w.i32(d.legendBox.left);
    w.i32(d.legendBox.height);
    w.i32(d.legendBox.width);

    const ChartSetup& s = d.setup;
    w.i16(s.scaleIndex);
    w.i16(s.orientationIndex);
    w.str(s.cellSize);
    w.str(s.squaresIndex);
    w.str(s.stitchesIndex);
    w.str(s.rowsIndex);
    w.i16(s.lineWidthIndex);
    w.str(s.gridType);
    w.str(s.brickOrientation);
    w.single(s.marginTop);
    w.single(s.marginBottom);
    w.single(s.marginLeftRight);

    // A project always has its cell (0, 0), even before a grid is laid out.
    CellGrid single;
    if (!d.cells.allocated())
        single.allocate(0, 0);
    const CellGrid& cells = d.cells.allocated() ? d.cells : single;
    const int rows = cells.rows(), cols = cells.cols();
    w.i32(rows);
    w.i32(cols);
    w.reserve(static_cast<size_t>(rows + 1) * (cols + 1) * kMinCellBytes + 4096);
    // A chart repeats a handful of texts over all its cells: each is encoded once.
    CellTextMap<EncodedText> texts;
    auto text = [&w, &texts](const CellText& t) {
        const EncodedText& e = texts.get(t, encodeText);
        if (e.charactersLost)
            w.noteCharactersLost();
        w.raw(e.bytes.data(), e.bytes.size());
    };
    for (int c = 0; c <= cols; ++c)
        for (int r = 0; r <= rows; ++r) {
            const GridCell& g = cells(r, c);
            w.single(g.left);
            w.single(g.right);
            w.single(g.top);
            w.single(g.bottom);
            text(g.color);
            text(g.symbol);
            w.single(g.layoutScale);
        }

    // Entry 0 of lines and notes is always there.
    std::vector<ChartLine> lines = d.lines.empty() ? std::vector<ChartLine>(1) : d.lines;
    w.i32(static_cast<int32_t>(lines.size() - 1));
    for (const ChartLine& l : lines)
        for (int32_t v :
             {l.startRow, l.startCol, l.startCorner, l.endRow, l.endCol, l.endCorner, l.width, l.color})
            w.i32(v);
    std::vector<ChartNote> notes = d.notes.empty() ? std::vector<ChartNote>(1) : d.notes;
    w.i32(static_cast<int32_t>(notes.size() - 1));
    for (const ChartNote& n : notes) {
        w.str(n.text);
        w.single(n.left);
        w.single(n.top);
    }
    if (charactersLost)
        *charactersLost = w.charactersLost();
    return std::move(w.bytes());
}

ProjectFileData decodeProjectFile(const uint8_t* bytes, size_t size, size_t colorCount, size_t symbolCount) {
    BinaryReader r(bytes, size);
    ProjectFileData d;
    ProjectInfo& p = d.info;
    for (std::string* t : {&p.projectName, &p.designer, &p.created, &p.revised, &p.description,
                           &p.programName, &p.programVersion})
        *t = r.str();
    d.paletteColors = readColorBlock(r, colorCount);
    d.paletteSymbols = readSymbolBlock(r, symbolCount);
    d.legendShown = r.i16();
    d.legendBox.top = r.i32();
    d.legendBox.left = r.i32();
    d.legendBox.height = r.i32();
    d.legendBox.width = r.i32();

    ChartSetup& s = d.setup;
    s.scaleIndex = r.i16();
    s.orientationIndex = r.i16();
    s.cellSize = r.str();
    s.squaresIndex = r.str();
    s.stitchesIndex = r.str();
    s.rowsIndex = r.str();
    s.lineWidthIndex = r.i16();
    s.gridType = r.str();
    s.brickOrientation = r.str();
    s.marginTop = r.single();
    s.marginBottom = r.single();
    s.marginLeftRight = r.single();

    const int32_t rows = r.i32();
    const int32_t cols = r.i32();
    if (rows < 0 || cols < 0)
        corrupt("negative grid size");
    checkedCount((int64_t(rows) + 1) * (int64_t(cols) + 1), kMinCellBytes, r.remaining(), "cell");
    d.cells.allocate(rows, cols);
    TextsRead texts;
    for (int c = 0; c <= cols; ++c)
        for (int rr = 0; rr <= rows; ++rr) {
            GridCell& g = d.cells(rr, c);
            g.left = r.single();
            g.right = r.single();
            g.top = r.single();
            g.bottom = r.single();
            g.color = texts.get(r.rawStr());
            g.symbol = texts.get(r.rawStr());
            g.layoutScale = r.single();
        }

    // N and M count from entry 0, which every file has: -1 is as damaged as -2.
    const int32_t highestLine = r.i32();
    if (highestLine < 0)
        corrupt("negative line count");
    const size_t lineCount = checkedCount(int64_t(highestLine) + 1, kLineBytes, r.remaining(), "line");
    d.lines.resize(lineCount);
    for (ChartLine& l : d.lines)
        for (int32_t* v : {&l.startRow, &l.startCol, &l.startCorner, &l.endRow, &l.endCol, &l.endCorner,
                           &l.width, &l.color})
            *v = r.i32();

    const int32_t highestNote = r.i32();
    if (highestNote < 0)
        corrupt("negative note count");
    const size_t noteCount = checkedCount(int64_t(highestNote) + 1, kMinNoteBytes, r.remaining(), "note");
    d.notes.resize(noteCount);
    for (ChartNote& n : d.notes) {
        n.text = r.str();
        n.left = r.single();
        n.top = r.single();
    }
    return d;
}

} // namespace tess
