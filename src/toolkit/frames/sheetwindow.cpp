// The sheet: a dialog that comes down from its owner's title bar, modal to that window.

#include "sheetwindow.h"

#include "edgeslide.h"
#include "panelborder.h"
#include "stayabovewhileactive.h"
#include "toolkit/core/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vitrine::toolkit {

SheetWindow::SheetWindow(QWidget* owner)
    : Window(Frame::Sheet, owner)
    , m_slide(new EdgeSlide(this, Qt::TopEdge)) {
#ifndef Q_OS_MACOS
    // A dialog to the window manager: it stays with its parent and out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // A floating palette, which floats above the documents, must not hide the sheet's buttons.
    new StayAboveWhileActive(this); // owned by the sheet
    new PanelBorder(this);          // owned by the sheet
#endif
}

SheetWindow::~SheetWindow() = default;

Window* SheetWindow::frontWindow() const {
    // Only document windows carry sheets: palettes and drawers are passed over.
    auto carriesSheets = [this](Window* window) {
        return window && window != this && window->frame() == Frame::Document && window->isOpen() &&
               window->isVisible();
    };
    if (auto* active = qobject_cast<Window*>(QApplication::activeWindow()); carriesSheets(active))
        return active;
    if (Application* app = Application::instance()) {
        for (int i = 0; i < app->WindowCount(); ++i) {
            if (carriesSheets(app->Window(i)))
                return app->Window(i);
        }
    }
    return nullptr;
}

QRect SheetWindow::placeOn(const Window& parent) const {
    // The sheet has no menu bar: the whole window is its content.
    const QSize size = this->size();
    return {parent.Left() + (parent.Width() - size.width()) / 2, parent.Top(), size.width(),
            size.height()};
}

void SheetWindow::ShowModal(Window* parent) {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    attachTo(parent ? parent : frontWindow());
    setWindowModality(Qt::WindowModal);
#ifdef Q_OS_MACOS
    show();
#else
    if (attachedTo())
        m_slide->slideOut(placeOn(*attachedTo()));
    else
        show();
#endif
    raise();
    activateWindow();
}

void SheetWindow::setVisible(bool visible) {
#ifndef Q_OS_MACOS
    if (!visible && isVisible())
        m_slide->slideIn();
#endif
    Window::setVisible(visible);
}

void SheetWindow::setDefaultButton(QPushButton* button) {
    if (m_default)
        m_default->setDefault(false);
    m_default = button;
    if (button) {
        // The keys below press it wherever the focus is; a focused button takes no default role.
        button->setAutoDefault(false);
        button->setDefault(true);
    }
}

void SheetWindow::setCancelButton(QAbstractButton* button) {
    m_cancel = button;
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setAutoDefault(false);
}

void SheetWindow::keyPressEvent(QKeyEvent* event) {
    // Keys reach the window when the focused control has no use for them.
    QAbstractButton* target = nullptr;
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            target = m_default;
            break;
        case Qt::Key_Escape:
            target = m_cancel;
            break;
        default:
            break;
        }
    }
    if (target && target->isEnabled() && target->isVisible()) {
        event->accept();
        target->click();
        return;
    }
    Window::keyPressEvent(event);
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event) {
#ifndef Q_OS_MACOS
    // A native sheet moves with its parent by itself.
    if (watched == attachedTo() && isVisible()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            m_slide->moveTo(placeOn(*attachedTo()));
            break;
        default:
            break;
        }
    }
#endif
    return Window::eventFilter(watched, event);
}

} // namespace vitrine::toolkit
