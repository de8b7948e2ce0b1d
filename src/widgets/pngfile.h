#pragma once

#include <QImage>
#include <QString>

namespace zembrac {

// A PNG picture, read as PNG only: naming the format and guessing nothing from the
// content keeps Qt from loading every image plug-in to ask each. Null when unreadable.
[[nodiscard]] QImage readPng(const QString& path);

} // namespace zembrac
