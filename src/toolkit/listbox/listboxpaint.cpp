// Painting the list's visible rows, and the row height its font gives.

#include "listbox.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace vitrine::toolkit {

namespace {

// Added once to a row's height but taken off both sides of a cell: a 100-pixel section leaves 92
// pixels for text.
constexpr int kCellPadding = 4;

Qt::Alignment textAlignment(int code) {
    switch (code) {
    case Listbox::AlignCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Listbox::AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The result borrows the characters it is given, so it must be dropped before the list changes.
QString rawString(QStringView view) {
    // Painting reads the pooled text in place instead of copying every visible cell.
    return QString::fromRawData(reinterpret_cast<const QChar*>(view.utf16()), view.size());
}

} // namespace

void Listbox::updateRowHeight() {
    // At least 1, because painting, scrolling and hit-testing all divide by the row height.
    m_rowHeight = std::max(fontMetrics().height() + kCellPadding, 1);
    m_widthBound.reset(QFontMetricsF(font()));
    updateScrollRange();
    viewport()->update();
}

void Listbox::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The new height comes first: placing the headings ends by recomputing the scroll range,
        // which divides by it.
        updateRowHeight();
        updateGeometries();
    }
}

void Listbox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int top = ScrollPosition();
    // With top row 10, 20-pixel rows and an area starting at y = 45, painting starts at row 12.
    const int first = top + std::max(area.top(), 0) / m_rowHeight;
    // An empty list gives -1 here, so the loop does not run.
    const int last = std::min(top + area.bottom() / m_rowHeight, RowCount() - 1);
    const QFontMetrics metrics = fontMetrics();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    const int width = viewport()->width();

    for (int row = first; row <= last; ++row) {
        const int y = (row - top) * m_rowHeight;
        const bool selected = row == m_selected;
        if (selected)
            painter.fillRect(0, y, width, m_rowHeight, palette().brush(group, QPalette::Highlight));
        painter.setPen(
            palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        for (int column = 0; column < ColumnCount(); ++column) {
            const QRect cellRect(m_header->sectionViewportPosition(column) + kCellPadding, y,
                                 m_header->sectionSize(column) - 2 * kCellPadding, m_rowHeight);
            // A section of 8 pixels or less has no room left between its paddings.
            if (cellRect.width() <= 0 || !cellRect.intersects(area))
                continue;
            QString text = rawString(cellView(row, column));
            const qreal bound = m_widthBound.of(text);
            // Exact measuring is kept for texts the bound cannot settle: a bound of 80 in a
            // 92-pixel cell goes straight to drawing, while a negative or larger one is measured,
            // and the text elided only if it really overflows.
            if ((bound < 0 || bound > cellRect.width()) &&
                metrics.horizontalAdvance(text) > cellRect.width())
                text = metrics.elidedText(text, Qt::ElideRight, cellRect.width());
            painter.drawText(cellRect, int(textAlignment(ColumnAlignment(column))), text);
        }
    }

    // Drawn after the rows, whose selection fill would otherwise cover the frame.
    if (hasFocus() && !m_onHeadings && m_selected >= 0) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // A selected row scrolled above the top gets a negative y, and the intersection test then
        // skips it.
        focus.rect = QRect(0, (m_selected - top) * m_rowHeight, width, m_rowHeight);
        focus.backgroundColor = palette().color(group, QPalette::Highlight);
        focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        if (focus.rect.intersects(area))
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace vitrine::toolkit
