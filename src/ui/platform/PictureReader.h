// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decoding a picture for File > Import Image, bounded: a file whose header
// claims more pixels than the importer takes is refused before any pixel is
// decoded, and Qt's own allocation limit stops what slips past the header.
#include <QImage>
#include <QSize>
#include <QString>
#include <string>

#include "colour/PictureSampling.h"

namespace tess::ui {

// 64 megapixels, 256 MB as 8-bit RGBA: far more than any chart has use for.
constexpr int kPictureAllocationLimitMb = 256;
constexpr qint64 kMaxPicturePixels = 64'000'000;

struct PictureRead {
    QImage image; // RGBA8888, not premultiplied; null when unreadable
    std::string reason;
    bool ok() const { return !image.isNull(); }
    PictureView view() const {
        return {image.constBits(), image.width(), image.height(),
                static_cast<std::ptrdiff_t>(image.bytesPerLine())};
    }
};

// The picture at path, turned upright as its EXIF orientation says, or the
// reason it cannot be read: a missing file, an unknown format, data cut
// short or damaged, a size beyond the limit.
//
// A chart never needs every pixel of a photo. Given the cells the picture
// is fitted to (columns x rows; rows 0 when the rows follow the picture's
// proportions), a format that can decode at a fraction of its size (JPEG: a
// half, a quarter or an eighth) does so, as small as it may while a cell
// still takes kPicturePixelsPerCell pixels or more.
PictureRead readPicture(const QString& path, QSize cells = QSize());

// Pixels per cell the sampling wants: enough for a cell's area average to
// be the picture's, not one pixel's.
constexpr int kPicturePixelsPerCell = 4;

// The file types the Import Image dialog offers, in the prompter's filter form.
std::string pictureFileFilter();

} // namespace tess::ui
