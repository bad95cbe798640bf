// Windows built from a table of their controls: one row per control (its kind with the settings
// its rows differ in, its place, locks, container, TabIndex, text and member), and the builders
// that read the rows. The main window and the secondary windows are built alike; each wires the
// events of its own controls.

#pragma once

#include "common/Localization.h"
#include "toolkit/core/window.h"

#include <QAnyStringView>
#include <QRect>
#include <cstddef>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace vitrine::table {

using Key = Localization::Key;
using Locks = toolkit::Window::Locks;

// A member of a control array (`Control` a radio button, a check box), which knows its index.
template <typename Control> class ArrayMember : public Control {
public:
    explicit ArrayMember(int index, QWidget* parent = nullptr)
        : Control(parent)
        , m_index(index) {
        this->setProperty("Index", index);
    }
    int Index() const { return m_index; }

private:
    int m_index;
};

// The kinds of control, each with the few settings its rows differ in.
namespace kind {
// A text the main window explains itself with: read-only, selectable, its first sentence its
// name.
struct TextArea {
    bool scrollBar;
};
struct GroupBox {};
struct RadioButton {
    int index; // its member of the window's array
    bool checked;
};
// A plain-text label that fits its box to its text.
struct Label {
    bool multiline;
    Qt::Alignment align = Qt::AlignLeft;
};
struct Canvas {};
struct PushButton {};
struct ProgressBar {
    int maximum;
    int value;
};
struct Slider {
    int maximum;
    int value;
    int pageStep;
};
struct TextField {
    const char* text;
};
struct ProgressWheel {};
struct TabPanel {};
struct TabPage {}; // a page of the tab panel named as its container; the text is its tab's
struct DisclosureTriangle {};
struct Listbox {
    int columns;
    const char* columnWidths;
};
struct PopupMenu {}; // its rows are the lines of its text
struct CheckBox {
    int index; // its member of the window's array
};
struct BevelButton {};
struct UpDownArrows {};
// A text wrapped in its box from the box's top-left corner, the box kept as drawn.
struct WrappedText {};
// A text area the user types in: it scrolls vertically only, and Tab leaves it.
struct TypingArea {};
} // namespace kind

using Kind =
    std::variant<kind::TextArea, kind::GroupBox, kind::RadioButton, kind::Label, kind::Canvas,
                 kind::PushButton, kind::ProgressBar, kind::Slider, kind::TextField,
                 kind::ProgressWheel, kind::TabPanel, kind::TabPage, kind::DisclosureTriangle,
                 kind::Listbox, kind::PopupMenu, kind::CheckBox, kind::BevelButton,
                 kind::UpDownArrows, kind::WrappedText, kind::TypingArea>;

// Where the window keeps a built control: the member of that row, to set once built and to read.
struct Member {
    void (*set)(toolkit::Window&, QWidget*) = nullptr;
    QWidget* (*get)(const toolkit::Window&) = nullptr;
};

// One control of a window. Rectangles are in content-area pixels at the reference font,
// whatever the container. A TabIndex above 0 gives the control its place in its container's
// keyboard order; with 0 it is left where Qt puts it, in the order the controls are made.
struct Row {
    const char* name;
    Kind kind;
    QRect rect;
    Locks locks;
    const char* container; // the row that holds it; none: the window itself
    int tabIndex;
    std::optional<Key> text; // the catalogue key of its text
    Member member;
    // What a screen reader says to explain it: the catalogue texts the window shows beside it,
    // one after the other.
    std::vector<Key> description = {};
};

namespace detail {
template <typename Pointer> struct MemberPointer;
template <typename Class, typename Type> struct MemberPointer<Type Class::*> {
    using WindowType = Class;
    using MemberType = Type;
};
template <auto member> using WindowOf = typename MemberPointer<decltype(member)>::WindowType;
template <auto member> using TypeOf = typename MemberPointer<decltype(member)>::MemberType;

template <typename Pointer> Pointer as(QWidget* control) {
    Q_ASSERT(dynamic_cast<Pointer>(control));
    return static_cast<Pointer>(control);
}
template <auto member> void set(toolkit::Window& window, QWidget* control) {
    static_cast<WindowOf<member>&>(window).*member = as<TypeOf<member>>(control);
}
template <auto member> QWidget* get(const toolkit::Window& window) {
    return static_cast<const WindowOf<member>&>(window).*member;
}
template <auto array, std::size_t i> void setIn(toolkit::Window& window, QWidget* control) {
    (static_cast<WindowOf<array>&>(window).*array)[i] =
        as<typename TypeOf<array>::value_type>(control);
}
template <auto array, std::size_t i> QWidget* getIn(const toolkit::Window& window) {
    return (static_cast<const WindowOf<array>&>(window).*array)[i];
}
} // namespace detail

// The row's control kept in the window's member (`&WinSheet::PushButtOk`), or in member `i` of
// its array member.
template <auto member> inline constexpr Member keep{&detail::set<member>, &detail::get<member>};
template <auto array, std::size_t i>
inline constexpr Member keepIn{&detail::setIn<array, i>, &detail::getIn<array, i>};

// How a table's boxes meet this platform's font: kept as drawn, or, where a box is too small for
// its text, grown to the right and downwards into the free space beside it. Labels are left to
// their kind either way: a Label fits its box to its text itself, a WrappedText keeps it.
enum class Fit { AsDrawn, GrowToText };

// Makes the rows' controls in `window`, in the table's order (within a container, a later control
// is drawn over an earlier one), at the font's scale; places each and keeps it in its member.
void build(toolkit::Window& window, std::span<const Row> rows, Fit fit);
// The control kept for the row of that name: member `index` of the rows that share it (an
// array's), in the table's order; none without such a row.
QWidget* find(const toolkit::Window& window, std::span<const Row> rows, QAnyStringView name,
              int index = 0);

// The short names the tables' rows are written with.
namespace shorthand {
inline constexpr auto L = toolkit::Window::LockLeft;
inline constexpr auto T = toolkit::Window::LockTop;
inline constexpr auto R = toolkit::Window::LockRight;
inline constexpr auto B = toolkit::Window::LockBottom;
inline constexpr std::nullopt_t noText = std::nullopt;
using Key = Localization::Key;
namespace kind = table::kind;
using table::keep;
using table::keepIn;
using table::Row;
} // namespace shorthand

} // namespace vitrine::table
