#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes images into one Windows icon file, each twice: in 16 colours (4 bits per pixel)
// and in 256 colours (8 bits per pixel), each with its 1-bit transparency mask. The colour
// image is black wherever the mask is transparent, as Windows needs to draw it cleanly.
bool writeIco(const QString& path, const QList<QImage>& images);
