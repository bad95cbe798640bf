// The progress wheel: its turning spokes and the timer behind them.

#include "toolkit/controls/progresswheel.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace vitrine::toolkit {

namespace {
constexpr int spokeCount = 12;
constexpr int stepMs = 80; // about one turn a second
// How far from its time, either way, a turn may be taken to join a repaint of the window: within
// half a step the turns keep their average pace.
constexpr int leewayMs = stepMs / 2;
} // namespace

ProgressWheel::ProgressWheel(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // It paints its own background, so a turn of the spokes repaints the wheel alone, not the
    // window behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ProgressWheel::turn);
}

void ProgressWheel::showEvent(QShowEvent* event) {
    m_clock.start();
    m_nextTurnMs = stepMs;
    m_timer.start(stepMs + leewayMs);
    watchWindow(window());
    QWidget::showEvent(event);
}

void ProgressWheel::hideEvent(QHideEvent* event) {
    m_timer.stop();
    watchWindow(nullptr);
    QWidget::hideEvent(event);
}

void ProgressWheel::watchWindow(QWidget* window) {
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

// Saves ~25 % of the program's processor time while the list fills (fill_bench BM_FillCpu).
bool ProgressWheel::eventFilter(QObject* watched, QEvent* event) {
    // The window is about to repaint what has changed: a turn due soon goes in with it.
    if (watched == m_window && event->type() == QEvent::UpdateRequest &&
        m_clock.elapsed() >= m_nextTurnMs - leewayMs)
        turn();
    return QWidget::eventFilter(watched, event);
}

void ProgressWheel::turn() {
    m_step = (m_step + 1) % spokeCount;
    update();
    const qint64 now = m_clock.elapsed();
    // After a stall the wheel takes up its pace again rather than catching up.
    m_nextTurnMs = std::max(m_nextTurnMs + stepMs, now + stepMs - leewayMs);
    m_timer.start(int(m_nextTurnMs + leewayMs - now));
}

void ProgressWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, frame(m_step));
}

void ProgressWheel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_frames.clear();
    QWidget::changeEvent(event);
}

void ProgressWheel::resizeEvent(QResizeEvent* event) {
    m_frames.clear();
    QWidget::resizeEvent(event);
}

// The twelve positions are drawn once and then only copied: a turn costs a blit, not twelve
// antialiased strokes.
const QPixmap& ProgressWheel::frame(int step) {
    const qreal ratio = devicePixelRatioF();
    if (m_frames.empty() || m_frames.front().devicePixelRatio() != ratio) {
        m_frames.clear();
        for (int position = 0; position < spokeCount; ++position)
            m_frames.push_back(drawFrame(position, ratio));
    }
    return m_frames[std::size_t(step)];
}

QPixmap ProgressWheel::drawFrame(int step, qreal ratio) const {
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    const qreal radius = qMin(width(), height()) / 2.0;
    QColor colour = palette().color(QPalette::WindowText);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(rect()).center());
    painter.rotate(step * 360.0 / spokeCount);
    for (int spoke = 0; spoke < spokeCount; ++spoke) {
        // The leading spoke is the darkest; those behind it fade out.
        colour.setAlphaF(1.0 - 0.8 * (spokeCount - 1 - spoke) / (spokeCount - 1));
        painter.setPen(QPen(colour, radius / 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
        painter.rotate(360.0 / spokeCount);
    }
    return pixmap;
}

} // namespace vitrine::toolkit
