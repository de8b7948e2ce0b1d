#pragma once

#include "controltable.h"

#include <QString>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zembrac {

class Label;
class PicturePane;
class ProgressBar;

// The widget class each kind of control is made of.
template <ControlKind Kind> struct WidgetOfKind;
// clang-format off
template <> struct WidgetOfKind<ControlKind::Frame> { using Type = QGroupBox; };
template <> struct WidgetOfKind<ControlKind::Label> { using Type = Label; };
template <> struct WidgetOfKind<ControlKind::TextBox> { using Type = QLineEdit; };
template <> struct WidgetOfKind<ControlKind::PushButton> { using Type = QPushButton; };
template <> struct WidgetOfKind<ControlKind::OptionButton> { using Type = QRadioButton; };
template <> struct WidgetOfKind<ControlKind::CheckBox> { using Type = QCheckBox; };
template <> struct WidgetOfKind<ControlKind::ImageBox> { using Type = QLabel; };
template <> struct WidgetOfKind<ControlKind::ProgressBar> { using Type = ProgressBar; };
template <> struct WidgetOfKind<ControlKind::PicturePane> { using Type = PicturePane; };
// clang-format on

// The widget class of the control of that role, as the control table gives its kind.
template <Role R> using WidgetOf = typename WidgetOfKind<rowOf(R).kind>::Type;

// Each control's widget, by role.
using ControlWidgets = std::array<QWidget*, controlRows().size()>;

// The longest text a box takes; a longer paste is cut there. Qt's line edit lays out its
// whole text on every change of focus, which for a long text holds the window (figures in
// docs/design.md); this length still answers at once.
inline constexpr int longestBoxText = 32767;

// Every text the window can show in controls of that font: their captions, and what a run
// writes into its labels (status lines, numbers, the clock, the address, the date).
[[nodiscard]] QString textsInFont(FontKey key);

// Creates the widget for one row of the control table inside `container`, with its
// name, caption or initial text, font, colour, alignment and geometry.
QWidget* createControl(const ControlRow& row, QWidget* container);

} // namespace zembrac
