// The apple logo in the catalogue's texts.

#pragma once

#include <QString>

class QTextEdit;

namespace vitrine {

// The character the catalogue writes the logo with: a private-use glyph of one system's own
// font, which no other font has (looking for it would walk every fallback font, then draw a box).
inline constexpr char16_t logoCharacter = u'\uF8FF';

// What a screen reader says for the logo, and what a text holds in its place.
QString logoInWords();

// Sets `text` as the area's plain text, each logo character in it shown as the logo: the words
// logoInWords() in the program's own logo font, whose ligature of those words is the logo, on
// the line's baseline. The text, and what a screen reader reads of it, keeps the words; no
// font is searched for the character.
void setPlainTextWithLogos(QTextEdit* area, const QString& text);

} // namespace vitrine
