// The apple logo drawn with the program's own font.

#include "Logo.h"

#include <QFontDatabase>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace vitrine {

namespace {

// The logo font's family, loaded on first use; empty when it could not be loaded.
QString logoFamily() {
    static const QString family = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/vitrine-logo.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

} // namespace

QString logoInWords() {
    // The Apple menu is the "menu Pomme" of French desktops; the font draws this word as the logo.
    return QStringLiteral("pomme");
}

void setPlainTextWithLogos(QTextEdit* area, const QString& text) {
    const QStringList parts = text.split(QChar(logoCharacter));
    area->setPlainText(parts.first());
    if (parts.size() == 1)
        return;
    QTextDocument* document = area->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false); // the text as set, not a first edit to undo
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat plain = cursor.charFormat();
    QTextCharFormat logo = plain;
    if (!logoFamily().isEmpty())
        logo.setFontFamilies(QStringList{logoFamily()});
    for (qsizetype i = 1; i < parts.size(); ++i) {
        cursor.insertText(logoInWords(), logo);
        cursor.insertText(parts.at(i), plain);
    }
    document->setUndoRedoEnabled(undo);
}

} // namespace vitrine
