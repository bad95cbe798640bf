// Line breaks and text fitting for the program's texts.

#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace vitrine::toolkit {

// The program's texts separate lines with a carriage return, which Qt's labels and text areas
// do not break on: turn each line end into a newline for display.
QString withLineBreaks(const QString& text);

// A text's first sentence (up to its first full stop on its first line): enough to name a
// control or a window for a screen reader without reading it the whole paragraph.
QString firstSentence(const QString& text);

// The size `control` needs, at its font and in its style, to show all of its text: never smaller
// than `designed`, grown to the right and downwards only. A word-wrapped label gets the height
// of its lines at the designed width, a one-line label its text's width; a button, popup menu,
// field or group box the style's minimum; a text area the room for its first line. Controls
// without text keep `designed`.
QSize sizeShowingAllText(const QWidget* control, QSize designed);

// Like sizeShowingAllText() for a label, except that a one-line text longer than the designed
// width turns on word wrap and grows downwards instead of to the right.
QSize fitLabel(QLabel* label, QSize designed);

} // namespace vitrine::toolkit
