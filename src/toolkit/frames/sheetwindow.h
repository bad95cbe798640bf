// The sheet frame.

#pragma once

#include "toolkit/core/window.h"

#include <QPointer>
#include <QPushButton>

namespace vitrine::toolkit {

class EdgeSlide;

// A window of the sheet frame: a dialog attached to the top of the window it belongs to, which
// takes no input until the sheet has gone. On macOS the native sheet; elsewhere a frameless
// panel that comes down out of the top of the parent's content area and follows the parent.
// Showing never blocks in a nested event loop: the caller carries on and the sheet is answered
// later.
class SheetWindow : public Window {
    Q_OBJECT
public:
    explicit SheetWindow(QWidget* owner = nullptr);
    ~SheetWindow() override;

    // Shows the sheet on `parent`; with none, on the active window, else the front one.
    void ShowModal(Window* parent = nullptr);
    // The window the sheet was last shown on.
    Window* sheetParent() const { return attachedTo(); }
    // Where the sheet stands on the screen when shown on `parent`: its top against the top of
    // the parent's content area, centred across it.
    QRect placeOn(const Window& parent) const;

    // Return and the keypad's Enter press the default button, Escape the cancel button,
    // wherever the focus is in the sheet.
    void setDefaultButton(QPushButton* button);
    void setCancelButton(QAbstractButton* button);
    QPushButton* defaultButton() const { return m_default; }
    QAbstractButton* cancelButton() const { return m_cancel; }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window* frontWindow() const;

    EdgeSlide* m_slide;
    QPointer<QPushButton> m_default;
    QPointer<QAbstractButton> m_cancel;
};

} // namespace vitrine::toolkit
