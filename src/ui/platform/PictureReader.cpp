// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/PictureReader.h"

#include <QFileInfo>
#include <QImageReader>
#include <QtGlobal>

namespace tess::ui {
namespace {

// The decoders tell of damaged or cut-short data only as warnings ("Premature
// end of JPEG file") while they hand back a picture with a grey tail; the
// first such warning during one read is kept as the reason to refuse it.
QString* currentWarning = nullptr;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg && currentWarning && currentWarning->isEmpty())
        *currentWarning = message;
}

std::string oneLine(QString text) {
    text.replace('\r', ' ').replace('\n', ' ');
    return text.trimmed().toStdString();
}

} // namespace

PictureRead readPicture(const QString& path, QSize cells) {
    PictureRead out;
    const QFileInfo info(path);
    if (!info.exists()) {
        out.reason = "the file does not exist";
        return out;
    }
    if (!info.isFile() || !info.isReadable()) {
        out.reason = "the file cannot be opened";
        return out;
    }
    if (info.size() == 0) {
        out.reason = "the file is empty";
        return out;
    }
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        out.reason = "the file is not a picture in a format this program reads (" +
                     oneLine(reader.errorString()) + ")";
        return out;
    }
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) {
        out.reason = "the picture is " + std::to_string(size.width()) + " x " +
                     std::to_string(size.height()) + " pixels, more than the " +
                     std::to_string(kMaxPicturePixels / 1000000) + " megapixels a chart can be made from";
        return out;
    }
    // libjpeg scales by 1/2, 1/4 or 1/8 as it decodes, at a fraction of the
    // time and memory; asking for exactly such a size leaves Qt nothing to
    // scale afterwards. Fitted to the grid, the picture spans all its
    // columns or all its rows, so a cell takes the larger of the two
    // pixels-per-cell figures. (A picture turned a quarter by its EXIF
    // orientation is decoded, and measured here, before it turns.)
    if (cells.width() > 0 && size.isValid() && reader.format() == "jpeg") {
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        for (int denominator : {8, 4, 2}) {
            const QSize scaled((size.width() + denominator - 1) / denominator,
                               (size.height() + denominator - 1) / denominator);
            const QSize upright = turned ? scaled.transposed() : scaled;
            if (upright.width() >= cells.width() * kPicturePixelsPerCell ||
                (cells.height() > 0 && upright.height() >= cells.height() * kPicturePixelsPerCell)) {
                reader.setScaledSize(scaled);
                break;
            }
        }
    }
    QString warning;
    currentWarning = &warning;
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    QImage image = reader.read();
    qInstallMessageHandler(previous);
    currentWarning = nullptr;
    if (image.isNull()) {
        out.reason = "the picture's data cannot be decoded (" + oneLine(reader.errorString()) + ")";
        if (!warning.isEmpty())
            out.reason += " (" + oneLine(warning) + ")";
        return out;
    }
    if (!warning.isEmpty()) {
        out.reason = "the picture is damaged or cut short (" + oneLine(warning) + ")";
        return out;
    }
    // In place where the pixel size stays the same (32-bit RGB to RGBA), so
    // a large photo is not held twice.
    image.convertTo(QImage::Format_RGBA8888);
    out.image = std::move(image);
    return out;
}

std::string pictureFileFilter() {
    std::string patterns;
    for (const char* ext : {"png", "jpg", "jpeg", "bmp", "gif", "webp"})
        if (QImageReader::supportedImageFormats().contains(QByteArray(ext)))
            patterns += std::string(patterns.empty() ? "" : ";") + "*." + ext;
    return "Pictures|" + patterns;
}

} // namespace tess::ui
