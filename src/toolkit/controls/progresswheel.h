// The progress wheel control.

#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace vitrine::toolkit {

// An indeterminate busy indicator: spokes that turn while the wheel is visible. Its timer runs
// only while it is shown, so a hidden wheel costs nothing. A turn due soon is taken when its
// window repaints anyway, so that beside a control that changes often (a list filling) the
// wheel adds no repaints of its own.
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turn();
    void watchWindow(QWidget* window);

    const QPixmap& frame(int step);
    QPixmap drawFrame(int step, qreal ratio) const;

    std::vector<QPixmap> m_frames; // one per position, drawn on first use
    QTimer m_timer;                // the next turn, when the window has not repainted by then
    QElapsedTimer m_clock;
    qint64 m_nextTurnMs = 0;    // on m_clock
    QPointer<QWidget> m_window; // whose repaints the wheel joins
    int m_step = 0;
};

} // namespace vitrine::toolkit
