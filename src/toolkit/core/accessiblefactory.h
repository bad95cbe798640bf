#pragma once
// The factory that gives a widget class of ours its own accessible interface: the controls and
// the frames each describe theirs to screen readers through it.

#include <QAccessible>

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
#endif

} // namespace vitrine::toolkit
