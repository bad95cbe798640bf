// Cut, copy, paste, clear and select all on whichever text control has the focus.

#include "editcommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vitrine::toolkit::edit {
namespace {

// Decides whether an editing command makes sense on the focused widget, and carries it out there.
// stateOf reduces a line edit, a rich text edit or a plain text edit to the same few flags, and
// canRun weighs the command against them. run asks canRun again before acting, so a caller may run
// a command without checking first. Nothing is kept between calls: the control and the clipboard
// are read afresh.
bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// What a text control allows, whatever its class.
struct TextState {
    bool isText = false;
    bool readOnly = false;
    bool hasSelection = false;
    bool isEmpty = true;
};

TextState stateOf(const QWidget* focus) {
    if (auto* line = qobject_cast<const QLineEdit*>(focus))
        return {true, line->isReadOnly(), line->hasSelectedText(), line->text().isEmpty()};
    if (auto* text = qobject_cast<const QTextEdit*>(focus))
        return {true, text->isReadOnly(), text->textCursor().hasSelection(),
                text->document()->isEmpty()};
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(focus))
        return {true, plain->isReadOnly(), plain->textCursor().hasSelection(),
                plain->document()->isEmpty()};
    // qobject_cast gives null for a null pointer too, so no focus and a widget of another class
    // both end here, with isText false.
    return {};
}

template <typename Edit> void apply(Edit* edit, Command command) {
    switch (command) {
    case Command::Cut:
        edit->cut();
        break;
    case Command::Copy:
        edit->copy();
        break;
    case Command::Paste:
        edit->paste();
        break;
    case Command::Clear: {
        // textCursor() hands out a copy, but its edits go to the shared document, so nothing has
        // to be set back. The clipboard stays as it was.
        QTextCursor cursor = edit->textCursor();
        cursor.removeSelectedText();
        break;
    }
    case Command::SelectAll:
        edit->selectAll();
        break;
    }
}

} // namespace

bool canRun(Command command, const QWidget* focus) {
    const TextState state = stateOf(focus);
    if (!state.isText)
        return false;
    switch (command) {
    case Command::Cut:
    case Command::Clear:
        return state.hasSelection && !state.readOnly;
    case Command::Copy:
        return state.hasSelection;
    case Command::Paste:
        return !state.readOnly && clipboardHasText();
    case Command::SelectAll:
        return !state.isEmpty;
    }
    return false;
}

void run(Command command, QWidget* focus) {
    if (!canRun(command, focus))
        return;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        // del() would take the character after the cursor if nothing were selected; canRun lets
        // Clear through only with a selection.
        if (command == Command::Clear)
            line->del();
        else if (command == Command::Cut)
            line->cut();
        else if (command == Command::Copy)
            line->copy();
        else if (command == Command::Paste)
            line->paste();
        else if (command == Command::SelectAll)
            line->selectAll();
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        apply(text, command);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        apply(plain, command);
    }
}

} // namespace vitrine::toolkit::edit
