// The disclosure triangle: its drawing, its clicks and what screen readers see of it.

#include "toolkit/controls/disclosuretriangle.h"

#include "toolkit/controls/accessibleclick.h"
#include "toolkit/core/readerevents.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace vitrine::toolkit {

namespace {

#if QT_CONFIG(accessibility)
// Qt's own button interface would read the triangle as a plain button; this one also says
// whether it is unfolded. Its press action clicks, so it turns the triangle and fires Action.
class AccessibleTriangle : public AccessibleClickable {
public:
    explicit AccessibleTriangle(DisclosureTriangle* triangle)
        : AccessibleClickable(triangle) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = triangle()->Value();
        state.collapsed = !triangle()->Value();
        state.pressed = triangle()->isDown();
        return state;
    }

private:
    DisclosureTriangle* triangle() const { return static_cast<DisclosureTriangle*>(widget()); }
};

#endif

} // namespace

DisclosureTriangle::DisclosureTriangle(QWidget* parent)
    : ValueButton(parent) {
#if QT_CONFIG(accessibility)
    installAccessibleInterface<DisclosureTriangle, AccessibleTriangle>();
#endif
    // Reached by Tab, but a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        setValue(!Value());
        emit Action();
    });
}

void DisclosureTriangle::setValue(bool unfolded) {
    if (!changeValue(unfolded))
        return;
#if QT_CONFIG(accessibility)
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    tellReaders(&event);
    // Which Qt's AT-SPI bridge does not pass on.
    announceExpandedState(this, unfolded);
#endif
}

void DisclosureTriangle::paintEvent(QPaintEvent*) {
    // A triangle of about half the widget's side, centred; it points towards the reading
    // direction when folded.
    const qreal side = qMin(width(), height()) * 0.5;
    const QPointF centre = QRectF(rect()).center();
    const qreal half = side / 2;
    QPainterPath path;
    if (Value()) {
        path.moveTo(centre.x() - half, centre.y() - half * 0.6);
        path.lineTo(centre.x() + half, centre.y() - half * 0.6);
        path.lineTo(centre.x(), centre.y() + half * 0.8);
    } else {
        const qreal direction = isRightToLeft() ? -1 : 1;
        path.moveTo(centre.x() - direction * half * 0.6, centre.y() - half);
        path.lineTo(centre.x() - direction * half * 0.6, centre.y() + half);
        path.lineTo(centre.x() + direction * half * 0.8, centre.y());
    }
    path.closeSubpath();

    QStylePainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(isDown() ? QPalette::Highlight : QPalette::WindowText));
    painter.drawPath(path);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace vitrine::toolkit
