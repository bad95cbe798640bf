// A modal message dialog with up to three buttons.

#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace vitrine::toolkit {

// A button of a MessageDialog: its caption and whether it is shown.
struct MessageDialogButton {
    QString Caption;
    bool Visible = false;
};

// A modal message with a main text, an explanation, an icon and up to three buttons. The action
// button is always shown; the cancel and alternate buttons stay hidden until made visible. The
// caller gives every shown button its caption.
// Return presses the action button, Escape the cancel button.
class MessageDialog {
public:
    MessageDialog();

    QString Message;
    QString Explanation;
    QString Title;
    // 0 note, 1 caution, 2 stop, 3 question; any other code shows no icon.
    qint16 Icon = 0;

    MessageDialogButton* ActionButton() { return &m_action; }
    MessageDialogButton* CancelButton() { return &m_cancel; }
    MessageDialogButton* AlternateActionButton() { return &m_alternate; }

    // Shows the dialog over the active window and returns the button that closed it, or none.
    MessageDialogButton* ShowModal();

private:
    MessageDialogButton m_action;
    MessageDialogButton m_cancel;
    MessageDialogButton m_alternate;
};

} // namespace vitrine::toolkit
