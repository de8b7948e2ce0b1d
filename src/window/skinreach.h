#pragma once

#include "skinsheet/skinsubjects.h"

#include <QSet>
#include <QString>

#include <vector>

class QWidget;

namespace zembrac {

// What the skin's rules can change of a control: the control itself, the containers it
// stands on (up to `window`), and the states named by rules for either. A rule is taken
// to reach every widget its subject may be: by class chain, #name and exact .class. A
// control none reaches, on containers none reaches, draws in the program's own look.
struct Reach {
    bool control = false;
    bool container = false; // a rule may reach a container or the window
    QSet<QString> states;
    // Those of `states` named by rules for a container or the window.
    QSet<QString> containerStates;
};

[[nodiscard]] Reach reachOf(const std::vector<SkinSubject>& subjects, const QWidget& control,
                            const QWidget& window);

} // namespace zembrac
