// The secondary windows' sizes and the places of their controls, and the short builders that
// read them. Rectangles are in content-area pixels at the reference font, as in the main
// window's table; the builders scale them.

#pragma once

#include "toolkit/core/window.h"

#include <QRect>
#include <QSize>

class QLabel;
class QPushButton;

namespace vitrine {
namespace toolkit {
class TextArea;
}

namespace secondary {

using Locks = toolkit::Window::Locks;

struct Place {
    QRect rect;
    Locks locks;
};

struct Sizes {
    QSize content;
    QSize minimum;
};

inline constexpr Locks allEdges = toolkit::Window::LockLeft | toolkit::Window::LockTop |
                                  toolkit::Window::LockRight | toolkit::Window::LockBottom;
inline constexpr Locks bottomRight = toolkit::Window::LockRight | toolkit::Window::LockBottom;

namespace doc {
inline constexpr Sizes window{{608, 740}, {64, 64}};
inline constexpr Place TextArea1{{20, 20, 568, 658}, allEdges};
inline constexpr Place PushButton1{{508, 700, 80, 20}, bottomRight};
} // namespace doc

namespace sheet {
inline constexpr Sizes window{{600, 213}, {64, 64}};
inline constexpr Place StaticTextSheetWin1{{20, 14, 560, 127}, allEdges};
inline constexpr Place PushButtOk{{462, 173, 118, 20}, bottomRight};
inline constexpr Place PushButtAnnul{{332, 173, 118, 20}, bottomRight};
} // namespace sheet

namespace drawer {
inline constexpr Sizes window{{414, 126}, {64, 64}};
inline constexpr Place TextAreaWinDraw1{{20, 14, 374, 98}, allEdges};
} // namespace drawer

namespace floating {
inline constexpr Sizes window{{362, 176}, {64, 64}};
inline constexpr Place StaticText1{{20, 14, 322, 107}, allEdges};
inline constexpr Place PushButton1{{262, 136, 80, 20}, bottomRight};
} // namespace floating

// A resizeable window of that title and those sizes, scaled with the font.
void layOut(toolkit::Window& window, const QString& title, const Sizes& sizes);
// A wrapped text, from its top-left corner.
QLabel* addText(toolkit::Window& window, const char* name, const QString& text, const Place& place);
// A text area that scrolls vertically only; Tab leaves it.
toolkit::TextArea* addTextArea(toolkit::Window& window, const char* name, const QString& text,
                               const Place& place);
QPushButton* addButton(toolkit::Window& window, const char* name, const QString& text,
                       const Place& place);

} // namespace secondary
} // namespace vitrine
