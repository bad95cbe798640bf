// The sheet frame.

#pragma once

#include "toolkit/core/window.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace vitrine::toolkit {

class EdgeSlide;

// A window of the sheet frame: a dialog attached to the top of the window it belongs to, which
// takes no input until the sheet has gone. On macOS the native sheet; elsewhere a panel inside
// the parent's content area that comes down out of its top edge, above a blocker that takes the
// parent's clicks, while the keyboard stays in the sheet. Being a child of its parent, it moves
// with it and can never end up behind it. Showing never blocks in a nested event loop: the
// caller carries on and the sheet is answered later.
class SheetWindow : public Window {
    Q_OBJECT
public:
    explicit SheetWindow(QWidget* owner = nullptr);
    ~SheetWindow() override;

    // Shows the sheet on `parent`; with none, on the active window, else the front one.
    void ShowModal(Window* parent = nullptr);
    // The window the sheet was last shown on.
    Window* sheetParent() const { return attachedTo(); }
    // Where the sheet stands when shown on `parent`, in the coordinates of the parent's content
    // area: its top against the top of that area, centred across it.
    QRect placeOn(const Window& parent) const;
    // Whether the sheet is down and its parent blocked.
    bool isBlocking() const { return m_blocking; }

    // Return and the keypad's Enter press the default button, Escape the cancel button,
    // wherever the focus is in the sheet.
    void setDefaultButton(QPushButton* button);
    void setCancelButton(QAbstractButton* button);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window* frontWindow() const;
#ifndef Q_OS_MACOS
    void block();
    void unblock();
    void setAsideWhatCovers();
    void bringBackWhatWasSetAside();
    QList<QWidget*> tabStops() const;
    void keepFocusInside(QWidget* now);
    bool isBlocked(QObject* receiver, QEvent::Type type) const;
#endif

    EdgeSlide* m_slide;
    QPointer<QPushButton> m_default;
    QPointer<QAbstractButton> m_cancel;
    QPointer<QWidget> m_blocker;
    QPointer<QWidget> m_focusBefore;
    QList<QPointer<Window>> m_setAside; // floating windows hidden while the sheet is down
    bool m_blocking = false;
};

} // namespace vitrine::toolkit
