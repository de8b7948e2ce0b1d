/*
 * Builds a fixed light palette and sets it, with the Fusion style, on the whole application.
 */
#include "look.h"

#include <QApplication>
#include <QStyleFactory>

namespace zembrac {

QPalette windowPalette()
{
    const QColor ground(240, 240, 240);
    const QColor ink(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor greyInk(109, 109, 109);

    // The order is window text, button, light, dark, mid, text, bright text, base, window.
    QPalette palette(ink, ground, white, QColor(160, 160, 160), QColor(200, 200, 200), ink, white,
                     white, ground);
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    palette.setColor(QPalette::AlternateBase, QColor(233, 231, 227));
    palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, ink);
    palette.setColor(QPalette::PlaceholderText, greyInk);
    // The disabled shades come last: setColor without a group writes every group, so a later call
    // for the same role would overwrite them.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, greyInk);
    // A disabled text box takes the window's ground instead of white.
    palette.setColor(QPalette::Disabled, QPalette::Base, ground);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(200, 200, 200));
    return palette;
}

// The application takes ownership of the style object.
void installWindowLook()
{
    // Setting the style resets the palette, so the palette comes second.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(windowPalette());
}

} // namespace zembrac
