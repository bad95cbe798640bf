// The tab panel control.

#pragma once

#include <QTabWidget>

namespace vitrine::toolkit {

// A tab panel: Qt's tab widget, whose inner page stack readers do not hear as a container of
// its own. Qt exposes that stack as a "layered pane", which Orca names on the way from a tab
// into a control of the page.
class TabPanel : public QTabWidget {
    Q_OBJECT

public:
    explicit TabPanel(QWidget* parent = nullptr);
};

} // namespace vitrine::toolkit
