#pragma once

#include "core/inputchecks.h"
#include "core/randomsource.h"
#include "look/fonts.h"
#include "simulation/platformservices.h"
#include "support/virtualtimebase.h"
#include "time/timer.h"
#include "widgets/messagebox.h"
#include "window/mainwindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zembrac::test {

struct ShownMessage {
    QString title;
    QString text;
};

// Records message boxes instead of showing them, so no modal loop blocks a test.
class RecordingMessageBox final : public MessageBox {
public:
    RecordingMessageBox() = default;
    Q_DISABLE_COPY_MOVE(RecordingMessageBox)

    void showError(QWidget*, const QString& title, const QString& text) override
    {
        shown.push_back({title, text});
    }
    std::vector<ShownMessage> shown;
};

// Hands out scripted draws first, then draws of a seeded generator; records every seed.
// A strict script fails (throws) once it runs out.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    Q_DISABLE_COPY_MOVE(ScriptedRandom)

    void reseed(float seed) override
    {
        seeds.push_back(seed);
        m_fallback.reseed(seed);
    }
    float next() override
    {
        if (draws.empty()) {
            if (strict)
                throw std::out_of_range("random script ran out");
            return m_fallback.next();
        }
        const float draw = draws.front();
        draws.pop_front();
        return draw;
    }

    std::deque<float> draws;
    bool strict = false;
    std::vector<float> seeds;

private:
    MersenneRandom m_fallback;
};

// Inputs that pass every check of Start.
inline const InputTexts validInputs{.account = QStringLiteral("gh_1234"),
                                    .address = QStringLiteral("https://mp.example.invalid/s/abc"),
                                    .option = QStringLiteral("选项一"),
                                    .interval = QStringLiteral("2")};

// A window on a virtual clock with recorded messages and a recorded program end.
// The program folder is the test's own folder, which holds the skin and the pictures.
class VirtualWindow {
public:
    explicit VirtualWindow(
        std::optional<QString> programFolder = QCoreApplication::applicationDirPath())
        : services{.time = time,
                   .messages = messages,
                   .random = random,
                   .programFolder = std::move(programFolder),
                   .endProgram = [this] { ++programEnds; }}
        , form(std::make_unique<MainWindow>(services))
    {
        time.setBounds(6LL * 3600 * 1000, 5'000'000);
    }
    Q_DISABLE_COPY_MOVE(VirtualWindow)

    template <Role R> WidgetOf<R>* control() const { return form->control<R>(); }
    QWidget* control(Role role) const { return form->control(role); }
    Timer& timer(TimerRole role) const { return form->timer(role); }

    void fillValidInputs(const QString& interval = validInputs.interval) const
    {
        control<Role::AccountBox>()->setText(validInputs.account);
        control<Role::AddressBox>()->setText(validInputs.address);
        control<Role::OptionBox>()->setText(validInputs.option);
        control<Role::IntervalBox>()->setText(interval);
    }
    template <Role Button> void click() const
    {
        QTest::mouseClick(control<Button>(), Qt::LeftButton);
    }
    // Clicks at a virtual instant, nested in whatever is waiting then.
    template <Role Button> void clickAt(qint64 atMs)
    {
        time.at(atMs, [this] { click<Button>(); });
    }
    // Stop is clicked at stopAtMs, and the clock runs on to untilMs: whatever was under way
    // winds down.
    void stopThenRunOn(qint64 stopAtMs, qint64 untilMs)
    {
        clickAt<Role::StopButton>(stopAtMs);
        time.runUntil(untilMs);
    }

    VirtualTimeBase time;
    RecordingMessageBox messages;
    ScriptedRandom random;
    int programEnds = 0;
    PlatformServices services;
    std::unique_ptr<MainWindow> form;
};

} // namespace zembrac::test
