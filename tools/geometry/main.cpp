// Writes the window's geometry from the control table, for the end-to-end tests and the
// benchmarks, which drive the window from outside:  zembrac_geometry OUTPUT.JSON
// Each control's box is in pixels relative to the window's client area: its own place
// plus the places of the frames that hold it; and each control's kind, as the table
// names it.

#include "window/controltable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

QJsonArray boxOf(const zembrac::ControlRow& row)
{
    int left = zembrac::twipsToPixels(row.left);
    int top = zembrac::twipsToPixels(row.top);
    for (auto container = row.container; container;) {
        const zembrac::ControlRow& holder = zembrac::rowOf(*container);
        left += zembrac::twipsToPixels(holder.left);
        top += zembrac::twipsToPixels(holder.top);
        container = holder.container;
    }
    return {left, top, zembrac::twipsToPixels(row.width), zembrac::twipsToPixels(row.height)};
}

const char* kindName(zembrac::ControlKind kind)
{
    using enum zembrac::ControlKind;
    switch (kind) {
    case Frame:
        return "Frame";
    case Label:
        return "Label";
    case TextBox:
        return "TextBox";
    case PushButton:
        return "PushButton";
    case OptionButton:
        return "OptionButton";
    case CheckBox:
        return "CheckBox";
    case ImageBox:
        return "ImageBox";
    case ProgressBar:
        return "ProgressBar";
    case PicturePane:
        return "PicturePane";
    }
    return "";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zembrac_geometry OUTPUT.JSON\n");
        return 2;
    }
    QJsonObject controls;
    QJsonObject kinds;
    for (const zembrac::ControlRow& row : zembrac::controlRows()) {
        controls.insert(QString::fromUtf8(row.name), boxOf(row));
        kinds.insert(QString::fromUtf8(row.name), QString::fromUtf8(kindName(row.kind)));
    }
    const zembrac::WindowRow& window = zembrac::windowRow();
    const QJsonObject geometry{
        {QStringLiteral("window"), QJsonArray{zembrac::twipsToPixels(window.clientWidth),
                                              zembrac::twipsToPixels(window.clientHeight)}},
        {QStringLiteral("controls"), controls},
        {QStringLiteral("kinds"), kinds}};
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(geometry).toJson()) < 0) {
        std::fprintf(stderr, "zembrac_geometry: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
