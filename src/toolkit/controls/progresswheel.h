// The progress wheel control.

#pragma once

#include <QTimer>
#include <QWidget>

namespace vitrine::toolkit {

// An indeterminate busy indicator: spokes that turn while the wheel is visible. Its timer runs
// only while it is shown, so a hidden wheel costs nothing.
class ProgressWheel : public QWidget {
    Q_OBJECT

public:
    explicit ProgressWheel(QWidget* parent = nullptr);

    bool isSpinning() const { return m_timer.isActive(); }

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};

} // namespace vitrine::toolkit
