#pragma once

#include "controlfactory.h"
#include "controltable.h"
#include "skincheck.h"

#include "core/runmodel.h"
#include "simulation/simulationcontrols.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace zembrac {

struct PlatformServices;
class Timer;
class VoteCycle;
class RunControl;

// The one window: its controls, built from the control table, its timers, the run
// model, start-up, the input boxes that clear their prompts and Exit.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    // Creates the controls and timers with their load settings, then runs load.
    explicit MainWindow(const PlatformServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;
    Q_DISABLE_COPY_MOVE(MainWindow)

    [[nodiscard]] const RunModel& run() const { return m_run; }
    // The control of that role, as the widget class its kind is made of.
    template <Role R> [[nodiscard]] WidgetOf<R>* control() const
    {
        return static_cast<WidgetOf<R>*>(control(R));
    }
    [[nodiscard]] QWidget* control(Role role) const
    {
        return m_controlsByRole[static_cast<std::size_t>(role)];
    }
    [[nodiscard]] const ControlWidgets& controls() const { return m_controlsByRole; }
    // The window as the skin check sees it.
    [[nodiscard]] CheckedWindow forSkinCheck();
    [[nodiscard]] Timer& timer(TimerRole role) const
    {
        return *m_timersByRole[static_cast<std::size_t>(role)];
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createTimers();
    void applyTabOrder();
    void connectHandlers();

    // The prompt a self-clearing box holds at load; none for any other widget.
    [[nodiscard]] std::optional<QString> placeholderOf(const QObject* box) const;
    // Whether the event brings the user into the box: the focus moving there by the
    // user's hand, its context menu opening, or a drop onto it.
    [[nodiscard]] bool userEnters(const QObject* box, const QEvent* event) const;

    void load();
    // Drops the skin when it leaves anything unreadable, with one line on standard error.
    void refuseUnreadableSkin(const ControlPlaces& unskinned);
    void exitClicked();

    const PlatformServices& m_services;
    RunModel m_run;
    ControlWidgets m_controlsByRole{};
    std::array<std::unique_ptr<Timer>, timerRows().size()> m_timersByRole;
    SimulationControls m_controls;
    std::unique_ptr<VoteCycle> m_cycle;
    std::unique_ptr<RunControl> m_runControl;
    QWidget* m_focusWhenDeactivated = nullptr;
    bool m_shownBefore = false;
};

} // namespace zembrac
