// The progress wheel control.

#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <vector>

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
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QPixmap& frame(int step);
    QPixmap drawFrame(int step, qreal ratio) const;

    std::vector<QPixmap> m_frames; // one per position, drawn on first use
    QTimer m_timer;
    int m_step = 0;
};

} // namespace vitrine::toolkit
