// Keys, clicks and focus in the list: moving the selection, and between headings and rows.

#include "listbox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace vitrine::toolkit {

// Moves the keyboard position of the list, which is either on a heading or on the rows:
// m_onHeadings says which, m_headingCursor and m_selected say where. Clicks and keys switch
// between the two through setHeadingFocus, which repaints and tells the observer, and change the
// row through setListIndex. Gaining focus sets the fields directly and tells the observer later.
void Listbox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Leaving the headings comes first: the announcer sends a row's Focus event only when no
    // heading has the keyboard.
    setHeadingFocus(-1);
    setListIndex(rowAt(event->position().toPoint()));
    event->accept();
}

// A negative column, or headings that cannot be reached, means the rows. The cursor is left alone
// then, so that Up or Shift+Tab returns to the same heading.
void Listbox::setHeadingFocus(int column) {
    const bool onHeadings = column >= 0 && headingsReachable();
    if (onHeadings)
        m_headingCursor = std::min(column, ColumnCount() - 1);
    // True for a call that stays on the headings as well, even at the same column, but not for
    // rows to rows.
    const bool changed = onHeadings != m_onHeadings || onHeadings;
    m_onHeadings = onHeadings;
    if (!changed)
        return;
    m_header->viewport()->update();
    viewport()->update();
    if (hasFocus() && s_observer)
        s_observer->keyboardMoved(this);
}

void Listbox::focusInEvent(QFocusEvent* event) {
    // Tab comes in on the headings, Shift+Tab on the rows: the order they are walked in.
    if (event->reason() == Qt::TabFocusReason && headingsReachable()) {
        // Set directly because setHeadingFocus would tell the observer at once, ahead of Qt's own
        // focus event. Focus gained by other means than Tab or Shift+Tab keeps the last part.
        m_onHeadings = true;
        m_headingCursor = 0;
    } else if (event->reason() == Qt::BacktabFocusReason) {
        m_onHeadings = false;
    }
    QAbstractScrollArea::focusInEvent(event);
    m_header->viewport()->update();
    viewport()->update();
    // After the focus event Qt sends for the whole list, so that readers end on the heading
    // or row within it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested again because the focus may have moved on before the queued call runs.
            if (hasFocus() && s_observer)
                s_observer->keyboardMoved(this);
        },
        Qt::QueuedConnection);
}

void Listbox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_header->viewport()->update();
    viewport()->update();
}

bool Listbox::focusNextPrevChild(bool next) {
    // The headings and the rows are two stops of one control.
    if (next && m_onHeadings) {
        setHeadingFocus(-1);
        return true;
    }
    if (!next && !m_onHeadings && headingsReachable() && hasFocus()) {
        setHeadingFocus(m_headingCursor);
        return true;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool Listbox::keyOnHeadings(QKeyEvent* event) {
    // Shift and the keypad modifier are let through, so Enter on the keypad still presses a
    // heading.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
        setHeadingFocus(std::max(m_headingCursor - 1, 0));
        return true;
    case Qt::Key_Right:
        setHeadingFocus(std::min(m_headingCursor + 1, ColumnCount() - 1));
        return true;
    case Qt::Key_Home:
        setHeadingFocus(0);
        return true;
    case Qt::Key_End:
        setHeadingFocus(ColumnCount() - 1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressHeading(m_headingCursor);
        return true;
    case Qt::Key_Down:
        // Moves to the rows without changing the selection; the next Down moves it.
        setHeadingFocus(-1);
        return true;
    default:
        return false;
    }
}

void Listbox::keyPressEvent(QKeyEvent* event) {
    if (m_onHeadings) {
        if (keyOnHeadings(event))
            event->accept();
        else
            QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int rows = RowCount();
    int target = m_selected;
    switch (event->key()) {
    case Qt::Key_Up:
        if ((m_selected == 0 || rows == 0) && headingsReachable()) {
            setHeadingFocus(m_headingCursor);
            return;
        }
        // With nothing selected, Up starts from the last row.
        target = m_selected < 0 ? rows - 1 : std::max(m_selected - 1, 0);
        break;
    case Qt::Key_Down:
        // With nothing selected this gives -1 + 1 = 0, the first row.
        target = std::min(m_selected + 1, rows - 1);
        break;
    case Qt::Key_PageUp:
        target = std::max(m_selected - fullyVisibleRows(), 0);
        break;
    case Qt::Key_PageDown:
        // No selection counts as row 0: with 5 rows fully visible the target is row 5, or the last
        // row if there are fewer.
        target = std::min(std::max(m_selected, 0) + fullyVisibleRows(), rows - 1);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = rows - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Tested after the switch so that Up can still reach the headings of an empty list; the
    // targets computed for one name no row.
    if (rows == 0)
        return;
    setListIndex(target);
    ensureVisible(target);
}

} // namespace vitrine::toolkit
