// The sheet: a dialog that comes down from the top of its owner's content, modal to that window.

#include "sheetwindow.h"

#include "edgeslide.h"
#include "panelborder.h"
#include "toolkit/core/accessiblefactory.h"
#include "toolkit/core/application.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <utility>

namespace vitrine::toolkit {
namespace {

#ifndef Q_OS_MACOS
// Lies over the parent's content under the sheet: the pointer finds no control there, so none
// lights up, changes the cursor, shows a tip or takes a drop. It paints nothing: the content
// shows through unchanged. The clicks themselves are refused by the sheet's event filter.
class InputBlocker : public QWidget {
public:
    explicit InputBlocker(QWidget* host)
        : QWidget(host) {
        setObjectName(QStringLiteral("sheetBlocker"));
        setFocusPolicy(Qt::NoFocus);
        setAcceptDrops(true);
        setCursor(Qt::ArrowCursor);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->ignore(); }
};

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

#if QT_CONFIG(accessibility)
// A screen reader finds the sheet as a dialog inside its window, named by its text.
class AccessibleSheet : public QAccessibleWidget {
public:
    explicit AccessibleSheet(SheetWindow* sheet)
        : QAccessibleWidget(sheet, QAccessible::Dialog) {}
};
#endif
#endif

} // namespace

SheetWindow::SheetWindow(QWidget* owner)
    : Window(Frame::Sheet, owner)
    , m_slide(new EdgeSlide(this, Qt::TopEdge)) {
#ifndef Q_OS_MACOS
    // Over the parent's controls: a child is see-through unless it paints its background.
    setAutoFillBackground(true);
    new PanelBorder(this); // owned by the sheet
#if QT_CONFIG(accessibility)
    installAccessibleInterface<SheetWindow, AccessibleSheet>();
#endif
#endif
}

SheetWindow::~SheetWindow() {
#ifndef Q_OS_MACOS
    unblock();
#endif
}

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
    const QSize size = this->size();
    return {(parent.Width() - size.width()) / 2, 0, size.width(), size.height()};
}

void SheetWindow::ShowModal(Window* parent) {
#ifdef Q_OS_MACOS
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    attachTo(parent ? parent : frontWindow());
    setWindowModality(Qt::WindowModal);
    show();
    raise();
    activateWindow();
#else
    if (isVisible()) {
        raise();
        activateWindow();
        keepFocusInside(QApplication::focusWidget());
        return;
    }
    Window* owner = parent ? parent : frontWindow();
    if (!owner) {
        // Nothing to come down on: a panel of its own.
        show();
        activateWindow();
        return;
    }
    attachTo(owner, owner->content());
    m_slide->slideOut(placeOn(*owner)); // shows the sheet, and so blocks the owner
    owner->activateWindow();
#endif
}

void SheetWindow::setVisible(bool visible) {
#ifndef Q_OS_MACOS
    if (!visible && isVisible()) {
        m_slide->slideIn();
        // The blocker goes now, not at the end of the slide: the next click reaches its control.
        unblock();
    }
#endif
    Window::setVisible(visible);
#ifndef Q_OS_MACOS
    if (visible && isVisible() && !isWindow())
        block();
#endif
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
    // Keys reach the sheet when the focused control has no use for them.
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
#ifndef Q_OS_MACOS
    // Unused keys would go on up to the blocked window.
    if (!isWindow()) {
        event->accept();
        return;
    }
#endif
    Window::keyPressEvent(event);
}

void SheetWindow::keyReleaseEvent(QKeyEvent* event) {
#ifndef Q_OS_MACOS
    if (!isWindow()) {
        event->accept();
        return;
    }
#endif
    Window::keyReleaseEvent(event);
}

bool SheetWindow::focusNextPrevChild(bool next) {
#ifndef Q_OS_MACOS
    // Tab goes round the sheet's controls, never out into the blocked window.
    if (m_blocking) {
        const QList<QWidget*> stops = tabStops();
        if (stops.isEmpty())
            return true;
        const qsizetype count = stops.size();
        qsizetype at = stops.indexOf(QApplication::focusWidget());
        if (at < 0)
            at = next ? 0 : count - 1;
        else
            at = (at + (next ? 1 : count - 1)) % count;
        stops.at(at)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
#endif
    return Window::focusNextPrevChild(next);
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event) {
#ifndef Q_OS_MACOS
    if (m_blocking) {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            // Centred across the content whatever its width; the blocker covers all of it.
            if (m_blocker)
                m_blocker->setGeometry(parentWidget()->rect());
            if (attachedTo())
                m_slide->moveTo(placeOn(*attachedTo()));
        } else if (isInput(event->type()) && isBlocked(watched, event->type())) {
            return true;
        }
    }
#endif
    return Window::eventFilter(watched, event);
}

#ifndef Q_OS_MACOS
void SheetWindow::block() {
    QWidget* host = parentWidget();
    if (m_blocking || !host)
        return;
    m_blocking = true;
    m_focusBefore = window()->focusWidget();
    if (m_focusBefore && (m_focusBefore == this || isAncestorOf(m_focusBefore)))
        m_focusBefore = nullptr;
    m_blocker = new InputBlocker(host); // owned by the host; goes when the sheet goes
    m_blocker->setGeometry(host->rect());
    m_blocker->show();
    m_blocker->raise();
    raise();
    host->installEventFilter(this);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { keepFocusInside(now); });
    if (const QList<QWidget*> stops = tabStops(); !stops.isEmpty())
        stops.front()->setFocus(Qt::ActiveWindowFocusReason);
    setAsideWhatCovers();
}

void SheetWindow::setAsideWhatCovers() {
    // A floating window of the owner, kept above it, would cover the sheet's buttons and, blocked
    // with its owner, take no click: it stands aside while the sheet is down.
    Window* owner = attachedTo();
    if (!owner)
        return;
    const QRect place = placeOn(*owner);
    const QRect onScreen(parentWidget()->mapToGlobal(place.topLeft()), place.size());
    for (Window* other : owner->findChildren<Window*>(Qt::FindDirectChildrenOnly)) {
        if (other->frame() == Frame::Floating && other->isVisible() &&
            other->frameGeometry().intersects(onScreen)) {
            other->hide();
            m_setAside.append(other);
        }
    }
}

void SheetWindow::bringBackWhatWasSetAside() {
    const QList<QPointer<Window>> aside = std::exchange(m_setAside, {});
    for (const QPointer<Window>& other : aside) {
        if (!other)
            continue;
        // Back without taking the keyboard from the window the sheet leaves.
        const bool before = other->testAttribute(Qt::WA_ShowWithoutActivating);
        other->setAttribute(Qt::WA_ShowWithoutActivating);
        other->show();
        other->setAttribute(Qt::WA_ShowWithoutActivating, before);
    }
}

void SheetWindow::unblock() {
    if (!m_blocking)
        return;
    m_blocking = false;
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    qApp->removeEventFilter(this);
    if (QWidget* host = parentWidget())
        host->removeEventFilter(this);
    if (m_blocker) {
        m_blocker->hide();
        m_blocker->deleteLater();
    }
    // The keyboard goes back where it was before the sheet came down.
    QPointer<QWidget> before = m_focusBefore;
    m_focusBefore = nullptr;
    if (before && before->window() == window() && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    bringBackWhatWasSetAside();
}

QList<QWidget*> SheetWindow::tabStops() const {
    QList<QWidget*> stops;
    // The focus chain runs through the whole window; the sheet's controls are those inside it.
    QWidget* widget = const_cast<SheetWindow*>(this);
    for (int guard = 0; guard < 100000; ++guard) {
        widget = widget->nextInFocusChain();
        if (!widget || widget == this)
            break;
        if (isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(this) && !widget->focusProxy())
            stops.append(widget);
    }
    return stops;
}

void SheetWindow::keepFocusInside(QWidget* now) {
    if (!m_blocking || !now || now->window() != window() || now == this || isAncestorOf(now))
        return;
    // A click on the blocked window, or its activation, leaves the keyboard with the sheet.
    QWidget* inside = focusWidget();
    if (!inside || !isAncestorOf(inside)) {
        const QList<QWidget*> stops = tabStops();
        inside = stops.isEmpty() ? nullptr : stops.front();
    }
    if (inside)
        inside->setFocus(Qt::OtherFocusReason);
}

bool SheetWindow::isBlocked(QObject* receiver, QEvent::Type type) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget && (widget == this || isAncestorOf(widget)))
        return false;
    // A shortcut or an action of the sheet's own is the sheet's; any other acts on the window
    // that has the keyboard. Other events on objects that are not widgets (the windows that hand
    // them on to widgets) are judged once handed on.
    if (!widget && type == QEvent::Shortcut) {
        if (auto* owner = qobject_cast<QWidget*>(receiver->parent());
            owner && (owner == this || isAncestorOf(owner)))
            return false;
        widget = QApplication::activeWindow();
    }
    if (!widget)
        return false;
    // The parent and the windows it owns (drawers, palettes), but neither its menus' popups nor
    // a dialog of its own that asks something.
    for (QWidget* window = widget->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip ||
            window->isModal())
            return false;
        if (window == attachedTo())
            return true;
    }
    return false;
}
#endif

} // namespace vitrine::toolkit
