// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decoding a picture for File > Import Image, bounded: a file whose header
// claims more pixels than the importer takes is refused before any pixel is
// decoded, and Qt's own allocation limit stops what slips past the header.
#include <QImage>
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
PictureRead readPicture(const QString& path);

// The file types the Import Image dialog offers, in the prompter's filter form.
std::string pictureFileFilter();

} // namespace tess::ui
