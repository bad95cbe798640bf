// The progress wheel: its turning spokes and the timer behind them.

#include "toolkit/controls/progresswheel.h"

#include <QEvent>
#include <QPainter>

namespace vitrine::toolkit {

namespace {
constexpr int spokeCount = 12;
constexpr int stepMs = 80; // about one turn a second
} // namespace

ProgressWheel::ProgressWheel(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // It paints its own background, so a turn of the spokes repaints the wheel alone, not the
    // window behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(stepMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokeCount;
        update();
    });
}

void ProgressWheel::showEvent(QShowEvent* event) {
    m_timer.start();
    QWidget::showEvent(event);
}

void ProgressWheel::hideEvent(QHideEvent* event) {
    m_timer.stop();
    QWidget::hideEvent(event);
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
