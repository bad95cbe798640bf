// Reading a swatch and choosing a popup row as the user does, for the swatch tests.
#pragma once

#include "toolkit/controls/canvas.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QTest>

namespace vitrine::testing {

// The one colour the canvas shows over its whole area; an invalid colour when it shows more
// than one.
inline QColor uniformColour(toolkit::Canvas* canvas) {
    const QImage image = canvas->grab().toImage();
    if (image.isNull())
        return {};
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return {};
        }
    }
    return QColor(first);
}

// Opens the popup's list and clicks `row` in it.
inline void clickPopupRow(QComboBox* popup, int row) {
    popup->showPopup();
    QAbstractItemView* view = popup->view();
    QTRY_VERIFY(view->isVisible());
    const QRect rect = view->visualRect(popup->model()->index(row, popup->modelColumn()));
    QVERIFY(!rect.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace vitrine::testing
