// The drawer that slides out of the main window.

#include "WinDrawer.h"

#include "SecondaryTables.h"

#include "common/Localization.h"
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
    secondary::layOut(*this, Localization::Program::Untitled(), secondary::drawer::window);
}

void WinDrawer::CreateControls() {
    CreateControls0_();
}

void WinDrawer::CreateControls0_() {
    TextAreaWinDraw1 = secondary::addTextArea(
        *this, "TextAreaWinDraw1", toolkit::withLineBreaks(Localization::TxtAr_WinDraw1()),
        secondary::drawer::TextAreaWinDraw1);
    // Screen readers name the window by its text; its title stays the one it has always had.
    setAccessibleName(toolkit::firstSentence(Localization::TxtAr_WinDraw1()));
}

} // namespace vitrine
