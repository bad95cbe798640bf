// Keeping a tool window above the application's windows while the application is active.

#include "stayabovewhileactive.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vitrine::toolkit {

StayAboveWhileActive::StayAboveWhileActive(QWidget* window)
    : QObject(window)
    , m_window(window) {
    window->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &StayAboveWhileActive::update);
    update();
}

bool StayAboveWhileActive::isAbove() const {
    const QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
    return handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint);
}

void StayAboveWhileActive::update() {
    // The flag goes to the native window alone: changing a widget's window flags would hide it
    // and show it anew.
    QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
    if (!handle)
        return;
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    handle->setFlag(Qt::WindowStaysOnTopHint, active);
}

bool StayAboveWhileActive::eventFilter(QObject* watched, QEvent* event) {
    // The native window exists from the first show on; the flag is set before it is mapped.
    if (watched == m_window && event->type() == QEvent::Show)
        update();
    return QObject::eventFilter(watched, event);
}

} // namespace vitrine::toolkit
