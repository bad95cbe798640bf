// Roles told to Linux screen readers that Qt's AT-SPI bridge has no word for.
#pragma once

#include <QAccessible>

#include <optional>

class QObject;

namespace vitrine::toolkit {

// Qt's bridge (6.4 to 6.8 at least) maps each QAccessible role to one AT-SPI role: none to the
// toggle button, so a button that stays pressed is read as a push button or a check box, and
// only "popup menu" to a menu, which Orca never names on the way into one of its items. An
// object given one of these roles is told to readers as it; its states, actions, texts and
// Qt's role for everything else stay as they are. The values are at-spi2-core's AtspiRole.
enum class ReaderRole : unsigned {
    Menu = 33,         // ATSPI_ROLE_MENU
    ToggleButton = 62, // ATSPI_ROLE_TOGGLE_BUTTON
};

void setReaderRole(QObject* object, ReaderRole role);
// The role readers are told for `accessible` instead of Qt's, if any.
std::optional<ReaderRole> readerRoleOf(QAccessibleInterface* accessible);

// From now on, and again each time a reader comes, answers readers' role questions for the
// objects given a role and passes every other question on to Qt's bridge. Nothing off Linux.
void answerReaderRoles();

} // namespace vitrine::toolkit
