// The utility routines any window may call.

#pragma once

#include <QString>

// Utility routines any window may call: a message dialog with up to three buttons, a timed
// pause and a repeated beep.
namespace vitrine::Fncts {

// Shows a modal dialog and returns 1, 2 or 3 for the action, cancel or alternate button that
// closed it, 0 for any other way. An empty cancel or alternate caption leaves that button out;
// the action button is always there, and an empty caption for it is the caller's mistake: it
// reads "OK", and an error box asking to contact the authors comes first. The menu commands are
// withdrawn while the dialog is up.
qint16 MyDialogBox(const QString& Msg, const QString& Explic, const QString& BtnAct,
                   const QString& BtnAnnul, const QString& BtnAlt, qint16 Icone);
// Waits NbTicks sixtieths of a second, busily; with DoEvts, handling events meanwhile.
void Pause(quint16 NbTicks, bool DoEvts);
// Nb beeps, 10 ticks apart.
void BeepNbT(qint16 Nb);

} // namespace vitrine::Fncts
