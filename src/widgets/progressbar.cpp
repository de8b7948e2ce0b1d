#include "progressbar.h"

#include <algorithm>
#include <cmath>

namespace zembrac {

namespace {
constexpr float lowest = 0.0f;
constexpr float highest = 100.0f;
} // namespace

ProgressBar::ProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
    setRange(static_cast<int>(lowest), static_cast<int>(highest));
    setValue(static_cast<int>(lowest));
    setTextVisible(false);
}

void ProgressBar::setValueF(float value)
{
    setValue(static_cast<int>(std::lround(std::clamp(value, lowest, highest))));
}

} // namespace zembrac
