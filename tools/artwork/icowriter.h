#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes images into one Windows icon file, each as a 32-bit DIB with its 1-bit mask.
bool writeIco(const QString& path, const QList<QImage>& images);
