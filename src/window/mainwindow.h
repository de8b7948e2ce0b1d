#pragma once

#include "simulation/runstate.h"
#include "simulation/simulationcontrols.h"

#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zembrac {

struct Toolkit;
class Timer;
class VoteCycle;
class RunControl;

// The one window: its controls, built from the control table, its timers, the run
// state, start-up, the self-clearing input boxes and Exit.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    // Creates the controls and timers with their load settings, then runs load.
    explicit MainWindow(const Toolkit& toolkit, QWidget* parent = nullptr);
    ~MainWindow() override;
    Q_DISABLE_COPY_MOVE(MainWindow)

    [[nodiscard]] const RunState& runState() const { return m_run; }
    // The control of that name from the control table, as the kind it is. A name that is
    // not in the table, or a control of another kind, stops the program with a message
    // naming it.
    template <typename T = QWidget> [[nodiscard]] T* control(std::string_view name) const
    {
        QWidget* widget = controlNamed(name);
        auto* typed = qobject_cast<T*>(widget);
        if (!typed)
            qFatal("Form1's control %.*s is a %s, not a %s", static_cast<int>(name.size()),
                   name.data(), widget->metaObject()->className(), T::staticMetaObject.className());
        return typed;
    }
    // The timer of that name from the control table; a name not in it stops the program.
    [[nodiscard]] Timer& timer(const char* name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    [[nodiscard]] QWidget* controlNamed(std::string_view name) const;
    void createControls();
    void createTimers();
    void applyTabOrder();
    void connectHandlers();

    void load();
    void exitClicked();

    const Toolkit& m_toolkit;
    RunState m_run;
    std::map<std::string, QWidget*, std::less<>> m_controlsByName;
    std::vector<std::unique_ptr<Timer>> m_timers;
    SimulationControls m_controls;
    std::unique_ptr<VoteCycle> m_cycle;
    std::unique_ptr<RunControl> m_runControl;
    QWidget* m_focusWhenDeactivated = nullptr;
    bool m_shownBefore = false;
};

} // namespace zembrac
