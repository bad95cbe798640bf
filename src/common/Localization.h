// The program's translatable texts: the catalogue, and the other texts it shows.

#pragma once

#include <QString>
#include <array>
#include <string_view>
#include <type_traits>

// Every text is read through its accessor, which looks it up at every read under its id
// ("Localization." + its name for the catalogue, "Vitrine." + its name for the others); nothing
// is cached. The built-in French is written once, beside each id in Localization.cpp, where Qt's
// translation tools read it: the build compiles it into the program as the source language's
// translation, and `make translations` carries it into every translations/*.ts.
namespace vitrine::Localization {

// What every family of texts has: the enum `Key` of its keys, declared in the family's own
// namespace, and there the names of its keys, in the enum's order, which give the keys' count.
template <typename K>
concept TextKey = std::is_enum_v<K> && requires(K key) {
    namesOf(key);
};
template <TextKey K> inline constexpr int countOf = static_cast<int>(namesOf(K{}).size());

// "Localization.Btn_Ok" for Key::Btn_Ok, "Vitrine.MainTitle" for ProgramKey::MainTitle.
template <TextKey K> const char* keyName(K key);
// The built-in text as stored: a catalogue text with its mark, another text as it is.
template <TextKey K> QString storedText(K key);
// The text to show: the installed translation's for the key if it has one, else the built-in.
template <TextKey K> QString lookup(K key);

// Declares a family from its list of names in the current namespace: its enum `Key`, its names,
// and an accessor per key that reads the key's text.
#define VITRINE_TEXT_FAMILY(LIST)                                                                  \
    enum class Key { LIST(VITRINE_TEXT_ENUMERATOR) };                                              \
    constexpr auto namesOf(Key) {                                                                  \
        return std::array{LIST(VITRINE_TEXT_NAME)};                                                \
    }                                                                                              \
    LIST(VITRINE_TEXT_ACCESSOR)
#define VITRINE_TEXT_ENUMERATOR(name) name,
#define VITRINE_TEXT_NAME(name) std::string_view(#name),
#define VITRINE_TEXT_ACCESSOR(name)                                                                \
    inline QString name() {                                                                        \
        return lookup(Key::name);                                                                  \
    }

// clang-format off
// The catalogue, in the order of its ids in Localization.cpp. Its built-in texts keep their
// stored form: they start with the mark U+2021 that tells the lookup where the text begins.
#define VITRINE_LOCALIZATION_CATALOGUE(X) \
    X(TxtAr_WinMain1) \
    X(Btn_OuvSheet) \
    X(Btn_OuvFloat) \
    X(StTxt_BtnAct) \
    X(StTxt_Slider) \
    X(StTxt_ProgBar) \
    X(StTxt_ProgBar2) \
    X(StTxt_TabPanel) \
    X(StTxt_TabPanel1) \
    X(TxtAr_TabPanel0) \
    X(StTxt_BtnRemplList1) \
    X(StTxt_BtnRemplList2) \
    X(Btn_CrerNouvDoc) \
    X(StTxt_NouvDoc) \
    X(BevBtn_OnOff) \
    X(PopUpMenu_1) \
    X(StTxt_ChBox) \
    X(ChBox1) \
    X(ChBox3) \
    X(ChBox2) \
    X(StTxt_RdButt) \
    X(RdButt1) \
    X(RdButt3) \
    X(RdButt2) \
    X(Btn_Arreter) \
    X(Btn_RempListe) \
    X(GrBoxRdButt) \
    X(Titre_ListBox) \
    X(StTxt_UpDown) \
    X(TabPanel1_0) \
    X(TabPanel1_1) \
    X(TxtAr_WinDraw1) \
    X(StTxt_WinSheet1) \
    X(Btn_Annuler) \
    X(Btn_Ok) \
    X(Btn_Fermer) \
    X(TxtAr_WinDoc) \
    X(Menu_Fichier) \
    X(Menu_FichNouv) \
    X(Menu_FichierCloseWin) \
    X(Menu_Preferences) \
    X(Menu_Edit) \
    X(Menu_EditCut) \
    X(Menu_EditCopy) \
    X(Menu_EditPaste) \
    X(Menu_EditClear) \
    X(Menu_EditSelectAll) \
    X(Menu_Window) \
    X(Menu_WinMain) \
    X(Txt_Quit) \
    X(Txt_Quit2) \
    X(Btn_Quitter) \
    X(Btn_NePasQuitter) \
    X(Txt_Doc)
// clang-format on

VITRINE_TEXT_FAMILY(VITRINE_LOCALIZATION_CATALOGUE)
inline constexpr int keyCount = countOf<Key>;

// clang-format off
// The program's other texts (Program::MainTitle() and so on), in the order of their ids in
// Localization.cpp. Their built-in text is French where the program speaks French to its user,
// and has no mark.
#define VITRINE_PROGRAM_TEXTS(X) \
    X(MainTitle) \
    X(FloatTitle) \
    X(Untitled) \
    X(MenuQuit) \
    X(ForgotSomething) \
    X(DialogOk) \
    X(DialogError) \
    X(DialogContactAuthors) \
    X(SortAscending) \
    X(SortDescending) \
    X(PercentValue) \
    X(ColourRed) \
    X(ColourGreen) \
    X(ColourBlue) \
    X(ColourYellow) \
    X(ColourMagenta) \
    X(ColourCyan) \
    X(ColourWhite) \
    X(ColourBlack)
// clang-format on

namespace Program {
VITRINE_TEXT_FAMILY(VITRINE_PROGRAM_TEXTS)
} // namespace Program
using ProgramKey = Program::Key;
inline constexpr int programKeyCount = countOf<ProgramKey>;

#undef VITRINE_TEXT_FAMILY
#undef VITRINE_TEXT_ENUMERATOR
#undef VITRINE_TEXT_NAME
#undef VITRINE_TEXT_ACCESSOR

} // namespace vitrine::Localization
