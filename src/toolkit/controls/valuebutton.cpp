// The shape the bevel button and the disclosure triangle share.

#include "toolkit/controls/valuebutton.h"

#include <QKeyEvent>

namespace vitrine::toolkit {

bool ValueButton::changeValue(bool value) {
    if (m_value == value)
        return false;
    m_value = value;
    update();
    return true;
}

void ValueButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace vitrine::toolkit
