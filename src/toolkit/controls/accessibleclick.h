#pragma once
// What screen readers see of the controls Qt lacks: the press and toggle actions of the buttons
// that stay in or out, beside the factory that gives a control its own accessible interface.

#include "toolkit/core/accessiblefactory.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace vitrine::toolkit {

#if QT_CONFIG(accessibility)
// A button whose press and toggle actions click it, as a user does: deferred like Qt's
// buttons, so that a handler never runs inside the screen reader's call.
class AccessibleClickable : public QAccessibleWidget {
public:
    explicit AccessibleClickable(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction() << toggleAction();
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if ((actionName == pressAction() || actionName == toggleAction()) && widget()->isEnabled())
            static_cast<QAbstractButton*>(widget())->animateClick();
        else
            QAccessibleWidget::doAction(actionName);
    }
};
#endif

} // namespace vitrine::toolkit
