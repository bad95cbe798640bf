// The modal message dialog on QMessageBox.

#include "messagedialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace vitrine::toolkit {
namespace {

// Shows a modal message box built from the dialog's texts and buttons, and tells which button
// ended it. ShowModal makes the box anew on each call, blocks in exec() and then maps the clicked
// widget back to the matching button member. The result points into the dialog object, so it must
// not be used after that is gone; it is null when no button was clicked.
QMessageBox::Icon iconFor(qint16 code) {
    switch (code) {
    case 0:
        return QMessageBox::Information;
    case 1:
        return QMessageBox::Warning;
    case 2:
        return QMessageBox::Critical;
    case 3:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

MessageDialog::MessageDialog() {
    m_action.Visible = true;
}

MessageDialogButton* MessageDialog::ShowModal() {
    QMessageBox box(iconFor(Icon), Title, Message, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageDialog"));
    box.setInformativeText(Explanation);
    box.setTextFormat(Qt::PlainText);

    QPushButton* action = box.addButton(m_action.Caption, QMessageBox::AcceptRole);
    QPushButton* cancel =
        m_cancel.Visible ? box.addButton(m_cancel.Caption, QMessageBox::RejectRole) : nullptr;
    QPushButton* alternate = m_alternate.Visible
                                 ? box.addButton(m_alternate.Caption, QMessageBox::DestructiveRole)
                                 : nullptr;
    box.setDefaultButton(action);
    // Without a cancel button Escape must not answer in the action button's place.
    box.setEscapeButton(cancel ? static_cast<QAbstractButton*>(cancel)
                               : static_cast<QAbstractButton*>(nullptr));
    if (!cancel) {
        struct EscapeEater : QObject {
            using QObject::QObject;
            bool eventFilter(QObject*, QEvent* event) override {
                return event->type() == QEvent::KeyPress &&
                       static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
            }
        };
        // With no escape button set, QMessageBox may choose one itself, a lone button for example,
        // so the key press is swallowed before the box sees it. The box owns the filter.
        box.installEventFilter(new EscapeEater(&box));
    }
    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == action)
        return &m_action;
    // `cancel` is null when hidden, and `clicked` is null when no button was used. Without the
    // first test the two would match and report a button that was not shown.
    if (clicked && clicked == cancel)
        return &m_cancel;
    if (clicked && clicked == alternate)
        return &m_alternate;
    return nullptr;
}

} // namespace vitrine::toolkit
