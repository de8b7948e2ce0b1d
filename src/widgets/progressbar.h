#pragma once

#include <QProgressBar>

namespace zembrac {

// A horizontal bar from 0 to 100 whose value is set as a single-precision number and
// shown as the filled share. It starts empty.
class ProgressBar final : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ProgressBar)

    // Shown to the nearest whole share.
    void setValueF(float value);
};

} // namespace zembrac
