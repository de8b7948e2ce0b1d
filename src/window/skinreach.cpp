/*
 * Finds which skin rules can touch a control by testing each rule's subject against the control
 * and the widgets it stands on. Matches only add to the result, so the subjects' order does not
 * matter.
 */
#include "skinreach.h"

#include <QWidget>

#include <algorithm>

namespace zembrac {

namespace {

// Whether a rule for `subject` may apply to `widget`: by its class chain, its name and its
// exact class.
bool mayBe(const SkinSubject& subject, const QWidget& widget)
{
    if (!subject.type.isEmpty() && subject.type != QLatin1String("*") &&
        !widget.inherits(subject.type.toLatin1().constData()))
        return false;
    if (!subject.name.isEmpty() && subject.name != widget.objectName())
        return false;
    // An empty list passes. A widget has one exact class name, so a subject with two different
    // ones matches nothing.
    return std::all_of(subject.classes.cbegin(), subject.classes.cend(),
                       [&widget](const QString& name) {
                           return name == QLatin1String(widget.metaObject()->className());
                       });
}

} // namespace

Reach reachOf(const std::vector<SkinSubject>& subjects, const QWidget& control,
              const QWidget& window)
{
    Reach reach;
    for (const SkinSubject& subject : subjects) {
        // The window is tested too, then ends the walk: a button in a frame gives button, frame,
        // window.
        for (const QWidget* widget = &control; widget;
             widget = widget == &window ? nullptr : widget->parentWidget()) {
            if (!mayBe(subject, *widget))
                continue;
            reach.control = reach.control || widget == &control;
            reach.container = reach.container || widget != &control;
            for (const QString& state : subject.states) {
                reach.states.insert(state);
                if (widget != &control)
                    reach.containerStates.insert(state);
            }
        }
    }
    return reach;
}

} // namespace zembrac
