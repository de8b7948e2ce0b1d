/*
 * Decodes the picture at a path into an image through QImageReader.
 */
#include "pngfile.h"

#include <QImageReader>

namespace zembrac {

QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace zembrac
