// Changes told to Linux screen readers in the form they read.
#pragma once

#include <QAccessible>

class QObject;
class QString;

namespace vitrine::toolkit {

// Qt 6.4's AT-SPI bridge sends a name or description change with the object itself as the
// event's data, where readers take the data for the new text (Orca then says nothing), and
// drops a change of the expanded or pressed state altogether. These send such changes again as
// readers expect them, from the bridge's own connection so that readers take them for the same
// object's. Nothing when no reader listens, or off Linux, or where the bridge already sends them
// right: readers (Orca 48) speak a repeat again.
void announceNameText(QAccessibleInterface* changed);
void announceNameText(QObject* changed);
void announceDescriptionText(QAccessibleInterface* changed);
void announceExpandedState(QObject* changed, bool expanded);
void announcePressedState(QObject* changed, bool pressed);

// Tells readers that the item the keyboard works on within `container` (a closed popup's chosen
// row) is now `descendant`, which they then read, though it does not take the focus.
void announceActiveDescendant(QObject* container, QAccessibleInterface* descendant);
// A message for readers to speak now, from `source`, which need not have the focus. Qt has
// such events from 6.8 on; before, the message goes nowhere.
void announce(QObject* source, const QString& message);

// Sends `event` to readers as QAccessible::updateAccessibility does, handing it first to the
// recorder when one is installed: Qt passes events on only while a reader is active, which
// never happens on the offscreen platform of the tests.
void tellReaders(QAccessibleEvent* event);
// Returns the recorder it replaces; nullptr removes it.
QAccessible::UpdateHandler installReaderEventRecorder(QAccessible::UpdateHandler recorder);

} // namespace vitrine::toolkit
