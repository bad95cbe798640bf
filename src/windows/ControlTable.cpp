// The builders of the windows' tables: one per kind of control, and the walk through a table.

#include "ControlTable.h"

#include "common/Logo.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/controls/canvas.h"
#include "toolkit/controls/disclosuretriangle.h"
#include "toolkit/controls/popupmenu.h"
#include "toolkit/controls/progresswheel.h"
#include "toolkit/controls/tabpanel.h"
#include "toolkit/controls/updownarrows.h"
#include "toolkit/core/fontscale.h"
#include "toolkit/core/text.h"
#include "toolkit/core/textarea.h"
#include "toolkit/listbox/listbox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <map>
#include <string_view>

namespace vitrine::table {
namespace {

// The builders, one per kind: each makes its control in `parent` with its text and settings.
// A label fits its rectangle to its text itself; the other controls are fitted once made.
QWidget* make(const kind::TextArea& settings, QWidget* parent, const QString& text, QRect&) {
    auto* area = new toolkit::TextArea(parent);
    area->setReadOnly(true);
    // Qt's setReadOnly resets the interaction flags, so these come after it. In the other order,
    // selecting with the keyboard would be lost.
    area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    area->setFocusPolicy(Qt::StrongFocus);
    area->setTabChangesFocus(true);
    area->setVerticalScrollBarPolicy(settings.scrollBar ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setPlainTextWithLogos(area, toolkit::withLineBreaks(text));
    // The name comes from the text as looked up, before withLineBreaks has touched it.
    area->setAccessibleName(toolkit::firstSentence(text));
    return area;
}

QWidget* make(const kind::GroupBox&, QWidget* parent, const QString& text, QRect&) {
    auto* box = new QGroupBox(text, parent);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QWidget* make(const kind::RadioButton& settings, QWidget* parent, const QString& text, QRect&) {
    // The index travels with the button, as Index() and as a property, so code shared by the whole
    // array can tell which member it was given.
    auto* radio = new ArrayMember<QRadioButton>(settings.index, parent);
    radio->setText(text);
    // Qt makes radio buttons of one parent exclusive: if two rows in a container ask to be
    // checked, the later one wins and unchecks the earlier.
    radio->setChecked(settings.checked);
    return radio;
}

QWidget* make(const kind::Label& settings, QWidget* parent, const QString& text, QRect& rect) {
    auto* label = new QLabel(parent);
    // Plain text: a translation holding '<' must not turn into markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(toolkit::withLineBreaks(text));
    label->setFocusPolicy(Qt::NoFocus);
    // Set before fitLabel measures the label, since wrapping decides how wide and how tall the
    // text comes out.
    label->setWordWrap(settings.multiline);
    // A one-line text longer than its box at this platform's font goes on to a second line
    // rather than being cut.
    rect.setSize(toolkit::fitLabel(label, rect.size()));
    // The wrap state is read back from the label, not from settings.multiline, because fitLabel
    // may have turned wrapping on. Wrapped text then starts at the top, while a single line is
    // centred in its height.
    label->setAlignment(settings.align | (label->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
    return label;
}

QWidget* make(const kind::Canvas&, QWidget* parent, const QString&, QRect&) {
    return new toolkit::Canvas(parent);
}

QWidget* make(const kind::PushButton&, QWidget* parent, const QString& text, QRect&) {
    auto* button = new QPushButton(text, parent);
    // Inside a dialog Qt makes push buttons auto-default, and Enter would press whichever one has
    // the focus.
    button->setAutoDefault(false);
    return button;
}

QWidget* make(const kind::ProgressBar& settings, QWidget* parent, const QString&, QRect&) {
    auto* bar = new QProgressBar(parent);
    // The range goes first: a progress bar ignores a value outside its current range, so 150 of
    // 200 would be dropped against the initial 0 to 100. A maximum of 0 shows Qt's busy indicator
    // instead of a share.
    bar->setRange(0, settings.maximum);
    bar->setValue(settings.value);
    bar->setTextVisible(false);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

QWidget* make(const kind::Slider& settings, QWidget* parent, const QString&, QRect&) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // As with the progress bar, the range precedes the value; a slider clamps instead, so 150 of
    // 200 set first would stay at 99.
    slider->setRange(0, settings.maximum);
    slider->setValue(settings.value);
    slider->setSingleStep(1);
    slider->setPageStep(settings.pageStep);
    slider->setTracking(true);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

QWidget* make(const kind::TextField& settings, QWidget* parent, const QString&, QRect&) {
    // The content comes from the row's settings, as UTF-8, and not from the text catalogue.
    auto* field = new QLineEdit(QString::fromUtf8(settings.text), parent);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

QWidget* make(const kind::ProgressWheel&, QWidget* parent, const QString&, QRect&) {
    auto* wheel = new toolkit::ProgressWheel(parent);
    // An explicitly hidden child stays hidden when its window is shown, until something shows it
    // by name.
    wheel->setVisible(false); // turns only while the list fills
    return wheel;
}

QWidget* make(const kind::TabPanel&, QWidget* parent, const QString&, QRect&) {
    return new toolkit::TabPanel(parent);
}

QWidget* make(const kind::TabPage&, QWidget* parent, const QString& text, QRect&) {
    auto* page = new QWidget;
    // The cast is unchecked, so the container of a TabPage row has to be a TabPanel row. Pages are
    // added as their rows come, which makes the table's order the order of the tabs.
    static_cast<QTabWidget*>(parent)->addTab(page, text); // the tab panel owns its pages
    return page;
}

QWidget* make(const kind::DisclosureTriangle&, QWidget* parent, const QString&, QRect&) {
    return new toolkit::DisclosureTriangle(parent);
}

QWidget* make(const kind::Listbox& settings, QWidget* parent, const QString& text, QRect&) {
    auto* list = new toolkit::Listbox(parent);
    list->setColumnCount(settings.columns);
    list->setColumnWidths(QString::fromUtf8(settings.columnWidths));
    list->setHasHeading(true);
    list->setInitialValue(text);
    return list;
}

QWidget* make(const kind::PopupMenu&, QWidget* parent, const QString& text, QRect&) {
    auto* menu = new toolkit::PopupMenu(parent);
    // Entries are separated by carriage returns: "One\rTwo" gives two. Empty parts are kept, so a
    // trailing separator adds a blank entry and an empty text still gives one.
    menu->addItems(text.split(QLatin1Char('\r')));
    menu->setCurrentIndex(0);
    return menu;
}

QWidget* make(const kind::CheckBox& settings, QWidget* parent, const QString& text, QRect&) {
    auto* box = new ArrayMember<QCheckBox>(settings.index, parent);
    box->setText(text);
    box->setChecked(false);
    return box;
}

QWidget* make(const kind::BevelButton&, QWidget* parent, const QString& text, QRect&) {
    return new toolkit::BevelButton(text, parent);
}

QWidget* make(const kind::UpDownArrows&, QWidget* parent, const QString&, QRect&) {
    auto* arrows = new toolkit::UpDownArrows(parent);
    // A row describes the pair as a whole, so the two inner buttons get their names for screen
    // readers here.
    arrows->upButton()->setAccessibleName(QStringLiteral("+"));
    arrows->downButton()->setAccessibleName(QStringLiteral("-"));
    return arrows;
}

QWidget* make(const kind::WrappedText&, QWidget* parent, const QString& text, QRect&) {
    auto* label = new QLabel(toolkit::withLineBreaks(text), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* make(const kind::TypingArea&, QWidget* parent, const QString& text, QRect&) {
    auto* area = new toolkit::TextArea(parent);
    area->setPlainText(toolkit::withLineBreaks(text));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setTabChangesFocus(true);
    return area;
}

// The explanation a screen reader gives after a control's name: its texts, a paragraph each.
void describe(QWidget* control, const std::vector<Key>& keys) {
    QStringList texts;
    for (Key key : keys)
        texts << toolkit::withLineBreaks(Localization::lookup(key));
    // Without keys the control keeps whatever description it already had.
    if (!texts.isEmpty())
        control->setAccessibleDescription(texts.join(QLatin1Char('\n')));
}

} // namespace

void build(toolkit::Window& window, std::span<const Row> rows, Fit fit) {
    // Keys are views of the rows' names, compared by content. Rows of an array share a name and
    // overwrite each other here, so a container's name stands for the latest row above that bears
    // it.
    std::map<std::string_view, QWidget*> built;
    // A larger font makes the whole window larger, so that grown boxes do not run into each other.
    const qreal scale = toolkit::layoutScale();
    for (const Row& row : rows) {
        // A container's row must stand above the rows it holds: at() throws for a name not built
        // yet.
        QWidget* parent = row.container ? built.at(row.container) : window.content();
        const QString text = row.text ? Localization::lookup(*row.text) : QString();
        QRect rect = toolkit::scaled(row.rect, scale);
        // The row's kind picks the make overload at compile time, so a kind added to the variant
        // without a builder does not compile. The rectangle is passed by reference, already
        // scaled, and a Label changes its size there.
        QWidget* control = std::visit(
            [&](const auto& settings) { return make(settings, parent, text, rect); }, row.kind);
        // Recorded, and handed to its member, before the check for an empty rectangle, so that tab
        // pages can serve as containers and be kept too.
        built[row.name] = control;
        if (row.member.set)
            row.member.set(window, control);
        if (rect.isNull())
            continue; // a tab page: its panel places it
        control->setObjectName(QLatin1String(row.name));
        if (fit == Fit::GrowToText && !qobject_cast<QLabel*>(control))
            rect.setSize(toolkit::sizeShowingAllText(control, rect.size()));
        // Placing comes last because both the Label builder and the growing step above may have
        // changed the size.
        window.place(control, rect, row.locks, row.tabIndex);
        describe(control, row.description);
    }
}

QWidget* find(const toolkit::Window& window, std::span<const Row> rows, QAnyStringView name,
              int index) {
    int seen = 0;
    for (const Row& row : rows) {
        // The order of the tests matters: seen advances just for rows that have a getter and bear
        // the name. Looking for index 1 of "A" in rows A, B, A, the first A compares 0 with 1 and
        // moves seen to 1, B leaves it alone, and the second A matches.
        if (row.member.get && QAnyStringView::equal(name, QLatin1StringView(row.name)) &&
            seen++ == index)
            return row.member.get(window);
    }
    // Reached for an unknown name, a negative index, or one past the last row of that name.
    return nullptr;
}

} // namespace vitrine::table
