#pragma once

#include "skinsheet/skinsubjects.h"

#include <QSet>
#include <QString>

#include <vector>

class QWidget;

namespace zembrac {

// What the skin's rules can change of a control: the control itself, and the states named
// by rules for it or for a container it stands on (up to `window`). A rule is taken to
// reach every widget its subject may be: by class chain, #name and exact .class.
struct Reach {
    bool control = false;
    QSet<QString> states;
    // Those of `states` named by rules for a container or the window.
    QSet<QString> containerStates;
};

[[nodiscard]] Reach reachOf(const std::vector<SkinSubject>& subjects, const QWidget& control,
                            const QWidget& window);

} // namespace zembrac
