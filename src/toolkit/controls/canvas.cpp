// The canvas control and the drawing it keeps between paints.

#include "toolkit/controls/canvas.h"

#include "toolkit/controls/accessibleclick.h"
#include "toolkit/core/readerevents.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace vitrine::toolkit {

CanvasGraphics::CanvasGraphics(Canvas& canvas)
    : m_canvas(canvas) {}

void CanvasGraphics::ClearRect(int x, int y, int w, int h) {
    record({Op::Kind::Clear, QRect(x, y, w, h), QColor()});
}

void CanvasGraphics::FillRect(int x, int y, int w, int h) {
    record({Op::Kind::Fill, QRect(x, y, w, h), m_foreColor});
}

void CanvasGraphics::record(const Op& op) {
    if (op.rect.isEmpty())
        return;
    // Every operation paints its whole rectangle opaquely (a clear shows the background), so
    // whatever it covers can go: this keeps the list short when a window redraws every paint.
    if (op.rect.contains(m_canvas.rect()))
        m_ops.clear();
    else
        std::erase_if(m_ops, [&](const Op& earlier) { return op.rect.contains(earlier.rect); });
    m_ops.push_back(op);
    m_canvas.scheduleCompare();
}

#if QT_CONFIG(accessibility)
namespace {

// Named by its spoken name, which changes without setAccessibleName: that would tell readers
// once through Qt, and the tests' recorder never.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(Canvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override {
        const QString spoken = static_cast<const Canvas*>(widget())->spokenName();
        if (t == QAccessible::Name && !spoken.isEmpty())
            return spoken;
        return QAccessibleWidget::text(t);
    }
};

} // namespace
#endif

Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
    , m_graphics(*this) {
    setFocusPolicy(Qt::NoFocus);
#if QT_CONFIG(accessibility)
    installAccessibleInterface<Canvas, CanvasAccessible>();
#endif
}

void Canvas::setSpokenName(const QString& name) {
    if (name == m_spokenName)
        return;
    m_spokenName = name;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    tellReaders(&event);
    announceNameText(this);
    // Readers speak a name change only for what has the focus, which a canvas never has.
    announce(this, name);
}

void Canvas::scheduleCompare() {
    // Windows record from their own paint handler, which a repaint of this canvas runs again.
    // Comparing at once would see the half-recorded list differ from the last one and repaint
    // forever; comparing once the handler has returned repaints only on a real change. (Not
    // against what paintEvent last replayed: a grab() replays too, without reaching the screen.)
    if (m_comparePending)
        return;
    m_comparePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_comparePending = false;
            if (m_graphics.ops() != m_committed) {
                m_committed = m_graphics.ops();
                update();
            }
        },
        Qt::QueuedConnection);
}

void Canvas::paintEvent(QPaintEvent*) {
    // Newest first: each pixel takes the last operation that covers it, and a clear leaves the
    // background that Qt has already painted under this canvas.
    QPainter painter(this);
    QRegion covered;
    const auto& ops = m_graphics.ops();
    for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
        const QRegion visible = QRegion(op->rect.intersected(rect())).subtracted(covered);
        if (op->kind == CanvasGraphics::Op::Kind::Fill) {
            for (const QRect& part : visible)
                painter.fillRect(part, op->colour);
        }
        covered += visible;
    }
}

} // namespace vitrine::toolkit
