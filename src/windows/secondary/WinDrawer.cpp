// The drawer that slides out of the main window.

#include "WinDrawer.h"

#include "common/Localization.h"
#include "toolkit/core/fontscale.h"
#include "toolkit/core/text.h"
#include "toolkit/core/textarea.h"

#include <QPointer>
#include <QTextEdit>

namespace vitrine {
WinDrawer& WinDrawer::instance() {
    // Deletes itself once closed, which only quitting does.
    return instanceMadeBy([] { return new WinDrawer; });
}

WinDrawer::WinDrawer() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WinDrawer"));
    build();
}

void WinDrawer::Layout() {
    setTitle(Localization::Program::Untitled());
    const QSize size = toolkit::scaled(QSize(414, 126), toolkit::layoutScale());
    setContentSize(size.width(), size.height());
    setMinimumContentSize(64, 64);
    setResizeable(true);
}

void WinDrawer::CreateControls() {
    CreateControls0_();
}

void WinDrawer::CreateControls0_() {
    TextAreaWinDraw1 = new toolkit::TextArea(content());
    TextAreaWinDraw1->setObjectName(QStringLiteral("TextAreaWinDraw1"));
    TextAreaWinDraw1->setPlainText(toolkit::withLineBreaks(Localization::TxtAr_WinDraw1()));
    TextAreaWinDraw1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextAreaWinDraw1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextAreaWinDraw1->setTabChangesFocus(true);
    // Screen readers name the window by its text; its title stays the one it has always had.
    setAccessibleName(toolkit::firstSentence(Localization::TxtAr_WinDraw1()));
    place(TextAreaWinDraw1, toolkit::scaled(QRect(20, 14, 374, 98), toolkit::layoutScale()),
          LockLeft | LockTop | LockRight | LockBottom);
}

} // namespace vitrine
