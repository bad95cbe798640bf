// Handing the keys a parent window receives to a popup attached to it.

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace vitrine::toolkit {

// On Wayland a panel that must stand at a given place against its parent can only be a popup of
// that parent, and a popup never gets the keyboard: the keys go to the parent. This passes them
// on to the popup's focused control while the popup holds them, that is from a click in the
// popup until a click in the parent or the popup's hiding. It does not place or show anything.
class PopupKeys : public QObject {
    Q_OBJECT
public:
    // The helper is a child of `popup` and follows its life.
    explicit PopupKeys(QWidget* popup);

    // Watches `parent`'s window for keys and clicks from now on; nullptr stops watching.
    void attachTo(QWidget* parent);
    // Whether the keys typed in the parent window now go to the popup.
    bool holdsKeys() const { return m_holding; }
    void setHoldsKeys(bool holding) { m_holding = holding; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWindow* popupWindow() const;

    QPointer<QWidget> m_popup;
    QPointer<QWidget> m_parent;
    QPointer<QWindow> m_parentWindow;
    QPointer<QWindow> m_watchedPopupWindow;
    bool m_holding = false;
};

} // namespace vitrine::toolkit
