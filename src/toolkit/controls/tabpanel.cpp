#include "toolkit/controls/tabpanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStackedWidget>

namespace vitrine::toolkit {

namespace {

#if QT_CONFIG(accessibility)
// The stack of a tab panel's pages as a filler, which readers pass over in silence; its pages
// stay its children, the tab bar says which one shows.
QAccessibleInterface* pageStackFactory(const QString& key, QObject* object) {
    if (key != QLatin1String("QStackedWidget"))
        return nullptr;
    auto* stack = qobject_cast<QStackedWidget*>(object);
    if (!stack || !qobject_cast<TabPanel*>(stack->parentWidget()))
        return nullptr;
    return new QAccessibleWidget(stack, QAccessible::Client); // owned by Qt's cache
}
#endif

// Before Qt's tab widget makes its stack: a reader already listening would otherwise be given
// Qt's interface for it, which Qt then keeps.
QWidget* withPageStackFactory(QWidget* parent) {
#if QT_CONFIG(accessibility)
    static const bool installed = [] {
        QAccessible::installFactory(pageStackFactory);
        return true;
    }();
    Q_UNUSED(installed);
#endif
    return parent;
}

} // namespace

TabPanel::TabPanel(QWidget* parent)
    : QTabWidget(withPageStackFactory(parent)) {}

} // namespace vitrine::toolkit
