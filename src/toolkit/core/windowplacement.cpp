// Controls placed at content-area coordinates, kept there by their locks, and the keyboard
// order that follows their TabIndex.

#include "window.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace vitrine::toolkit {

// The rectangle is in content-area coordinates even for a control inside a container, so the
// control needs its final parent before this call: applyPlacement() reads the parent to convert.
void Window::place(QWidget* control, int left, int top, int width, int height, Locks locks,
                   int tabIndex) {
    // The first placement fixes the size the locks measure from, unless setContentSize() has set
    // one already.
    if (!m_designSize.isValid())
        m_designSize = m_content->size();
    Placement placement{control, QRect(left, top, width, height), locks, tabIndex};
    applyPlacement(placement);
    m_placements.push_back(std::move(placement));
}

void Window::resizeControl(QWidget* control, int width, int height) {
    for (Placement& placement : m_placements) {
        if (placement.control == control) {
            // The size is recorded as the one at the design size, then the locks are applied
            // again: a control locked left and right, asked to be 80 wide in a content area grown
            // by 100, becomes 180 wide.
            placement.rect.setSize(QSize(width, height));
            applyPlacement(placement);
            return;
        }
    }
    // A control that was never placed has no record, so relayout() will not touch the size given
    // here.
    control->resize(width, height);
}

QRect Window::placedRect(const QWidget* control) const {
    const QWidget* parent = control->parentWidget();
    if (parent == m_content)
        return control->geometry();
    return QRect(parent->mapTo(m_content, control->pos()), control->size());
}

// Works from the stored rectangle, not the control's present geometry, so repeated calls do not
// add up.
void Window::applyPlacement(const Placement& placement) const {
    QWidget* control = placement.control;
    if (!control)
        return;
    QRect rect = placement.rect;
    QWidget* parent = control->parentWidget();
    if (parent == m_content) {
        // With a design width of 400 and a content width of 460, dw is 60. A control at 300, 80
        // wide, moves to 360 if locked right only, and stretches to 140 if locked left and right.
        // A smaller content area gives negative values.
        const int dw = m_content->width() - m_designSize.width();
        const int dh = m_content->height() - m_designSize.height();
        const Locks locks = placement.locks;
        if (locks & LockRight) {
            if (locks & LockLeft)
                rect.setWidth(rect.width() + dw);
            else
                rect.translate(dw, 0);
        }
        if (locks & LockBottom) {
            if (locks & LockTop)
                rect.setHeight(rect.height() + dh);
            else
                rect.translate(0, dh);
        }
    } else if (parent) {
        // Inside a container the locks have no effect. For one standing at (20, 30), the content
        // position (50, 70) becomes (30, 40).
        rect.translate(-parent->mapTo(m_content, QPoint(0, 0)));
    }
    control->setGeometry(rect);
}

bool Window::isPlaced(const QWidget* control) const {
    return std::any_of(
        m_placements.begin(), m_placements.end(),
        [control](const Placement& placement) { return placement.control == control; });
}

void Window::orderFocusChain() {
    // The containers that hold controls with a TabIndex, in the order of their first control.
    std::vector<QWidget*> containers;
    // The map is ordered by pointer value, so the separate list of containers is what keeps the
    // traversal in placement order.
    std::map<QWidget*, std::vector<const Placement*>> stops;
    for (const Placement& placement : m_placements) {
        if (!placement.control || placement.tabIndex <= 0)
            continue;
        QWidget* container = placement.control->parentWidget();
        if (!stops.count(container))
            containers.push_back(container);
        stops[container].push_back(&placement);
    }
    // The stable sort leaves controls with equal TabIndex in the order they were placed.
    for (auto& [container, list] : stops)
        std::stable_sort(list.begin(), list.end(), [](const Placement* a, const Placement* b) {
            return a->tabIndex < b->tabIndex;
        });
    // A container's controls follow the placed control it belongs to: itself (a group box) or
    // the nearest placed control above it (a tab panel, for its pages).
    auto ownerOf = [this](QWidget* container) -> QWidget* {
        for (QWidget* widget = container; widget && widget != m_content;
             widget = widget->parentWidget()) {
            if (isPlaced(widget))
                return widget;
        }
        return m_content;
    };
    std::vector<QWidget*> chain;
    std::function<void(QWidget*)> follow = [&](QWidget* owner) {
        for (QWidget* container : containers) {
            if (ownerOf(container) != owner)
                continue;
            for (const Placement* placement : stops[container]) {
                if (placement->control->focusPolicy() & Qt::TabFocus)
                    chain.push_back(placement->control);
                // Descends even when the control itself takes no Tab focus, so a group box between
                // two buttons puts its own controls between them in the chain.
                follow(placement->control);
            }
        }
    };
    follow(m_content);
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void Window::relayout() {
    for (const Placement& placement : m_placements)
        applyPlacement(placement);
}

} // namespace vitrine::toolkit
