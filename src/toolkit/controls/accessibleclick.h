#pragma once
// What screen readers see of the controls Qt lacks: the factory that gives a control its own
// accessible interface, and the press and toggle actions of the buttons that stay in or out.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace vitrine::toolkit {

#if QT_CONFIG(accessibility)
// Gives every `Control` the accessible interface `Interface`, from the first one made on.
template <typename Control, typename Interface> void installAccessibleInterface() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& key, QObject* object) {
            if (key != QLatin1StringView(Control::staticMetaObject.className()))
                return static_cast<QAccessibleInterface*>(nullptr);
            auto* control = qobject_cast<Control*>(object);
            // Owned by Qt's accessibility cache.
            return control ? static_cast<QAccessibleInterface*>(new Interface(control)) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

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
