// Handing the keys a parent window receives to a popup attached to it.

#include "popupkeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace vitrine::toolkit {

PopupKeys::PopupKeys(QWidget* popup)
    : QObject(popup)
    , m_popup(popup) {
    popup->installEventFilter(this);
}

void PopupKeys::attachTo(QWidget* parent) {
    if (m_parentWindow)
        m_parentWindow->removeEventFilter(this);
    m_parent = parent;
    // The native window exists once the parent has been shown; the filter sits on it rather
    // than on the widget so that no widget of the parent sees the key first.
    m_parentWindow = parent ? parent->windowHandle() : nullptr;
    if (m_parentWindow)
        m_parentWindow->installEventFilter(this);
    m_holding = false;
}

QWindow* PopupKeys::popupWindow() const {
    return m_popup ? m_popup->windowHandle() : nullptr;
}

bool PopupKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_popup) {
        switch (event->type()) {
        case QEvent::Show:
            // The popup's native window is made on its first show.
            if (QWindow* window = popupWindow(); window && window != m_watchedPopupWindow) {
                window->installEventFilter(this);
                m_watchedPopupWindow = window;
            }
            break;
        case QEvent::Hide:
            m_holding = false;
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == m_watchedPopupWindow && event->type() == QEvent::MouseButtonPress) {
        m_holding = true;
        return false;
    }
    if (watched != m_parentWindow || !m_popup)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_holding = false;
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!m_holding || !m_popup->isVisible())
            return false;
        QWidget* target = m_popup->focusWidget();
        if (!target)
            target = m_popup;
        // Delivered as the popup's own window would: unhandled keys go up to the popup.
        QCoreApplication::sendEvent(target, event);
        return true;
    }
    default:
        return false;
    }
}

} // namespace vitrine::toolkit
