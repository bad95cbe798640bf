// The utility routines: the three-button dialog, the timed pause and the repeated beep.

#include "Fncts.h"

#include "App.h"
#include "common/Localization.h"
#include "toolkit/core/messagedialog.h"

namespace vitrine::Fncts {

qint16 MyDialogBox(const QString& Msg, const QString& Explic, const QString& BtnAct,
                   const QString& BtnAnnul, const QString& BtnAlt, qint16 Icone) {
    App& app = App::instance();
    toolkit::MessageDialog dialog;
    app.setMouseCursor(Qt::ArrowCursor);
    // Restores the earlier value on every return, so a call made while the menus are already
    // withdrawn leaves them withdrawn.
    const App::MenusWithdrawn withdrawn(app);
    dialog.Icon = Icone;
    dialog.Title = QString();
    if (!BtnAct.isEmpty()) {
        dialog.ActionButton()->Caption = BtnAct;
    } else {
        dialog.ActionButton()->Caption = Localization::Program::DialogOk();
        const QString eol = toolkit::Application::EndOfLine();
        // Uses MsgBox rather than VokMsgBox, which ends by setting DrapMenu to true and would give
        // the menu commands back before the dialog below is shown.
        app.MsgBox(Localization::Program::DialogError() + eol +
                   Localization::Program::DialogContactAuthors() + eol +
                   QStringLiteral("My DialogBox, BtnAct = ''"));
    }
    if (!BtnAnnul.isEmpty()) {
        dialog.CancelButton()->Visible = true;
        dialog.CancelButton()->Caption = BtnAnnul;
    }
    if (!BtnAlt.isEmpty()) {
        dialog.AlternateActionButton()->Visible = true;
        dialog.AlternateActionButton()->Caption = BtnAlt;
    }
    dialog.Message = Msg.isEmpty() ? QStringLiteral(" ") : Msg;
    if (!Explic.isEmpty())
        dialog.Explanation = Explic;

    // The result is found by comparing addresses with the dialog's own buttons, so it must be
    // worked out while the dialog still exists.
    const toolkit::MessageDialogButton* pressed = dialog.ShowModal();
    qint16 result = 0;
    if (pressed == dialog.ActionButton())
        result = 1;
    else if (pressed == dialog.CancelButton())
        result = 2;
    else if (pressed == dialog.AlternateActionButton())
        result = 3;
    app.setMouseCursor(std::nullopt);
    return result;
}

void Pause(quint16 NbTicks, bool DoEvts) {
    // In double, start + NbTicks cannot wrap as an integer sum might. From tick 1000 with NbTicks
    // 10, the wait ends at the first reading of 1010 or more; 0 returns without handling events.
    const auto start = static_cast<double>(toolkit::Application::Ticks());
    for (;;) {
        if (!(static_cast<double>(toolkit::Application::Ticks()) < start + NbTicks))
            return;
        if (DoEvts)
            App::instance().DoEvents(-1);
    }
}

void BeepNbT(qint16 Nb) {
    if (Nb > 0)
        App::instance().Beep();
    // The first beep has already sounded, so Nb = 3 gives two more, each after a pause; zero or
    // negative gives none.
    for (int i = 2; i <= Nb; ++i) {
        Pause(10, false);
        App::instance().Beep();
    }
}

} // namespace vitrine::Fncts
