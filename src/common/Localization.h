// The program's translatable texts: the catalogue, and the other texts it shows.

#pragma once

#include <QString>

// Every text is read through its accessor, which looks it up at every read under its id
// ("Localization." + its name for the catalogue, "Vitrine." + its name for the others); nothing
// is cached. The built-in French is written once, beside each id in Localization.cpp, where Qt's
// translation tools read it: the build compiles it into the program as the source language's
// translation, and `make translations` carries it into every translations/*.ts.
namespace vitrine::Localization {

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

enum class Key {
#define VITRINE_LOCALIZATION_KEY(name) name,
    VITRINE_LOCALIZATION_CATALOGUE(VITRINE_LOCALIZATION_KEY)
#undef VITRINE_LOCALIZATION_KEY
};

inline constexpr int keyCount = 0
#define VITRINE_LOCALIZATION_COUNT(name) +1
    VITRINE_LOCALIZATION_CATALOGUE(VITRINE_LOCALIZATION_COUNT)
#undef VITRINE_LOCALIZATION_COUNT
    ;

// "Localization.Btn_Ok" for Key::Btn_Ok.
const char* keyName(Key key);
// The built-in text as stored, mark included.
QString storedText(Key key);
// The text to show: the installed translation's for the key if it has one, else the built-in.
QString lookup(Key key);

#define VITRINE_LOCALIZATION_ACCESSOR(name)                                                        \
    inline QString name() {                                                                        \
        return lookup(Key::name);                                                                  \
    }
VITRINE_LOCALIZATION_CATALOGUE(VITRINE_LOCALIZATION_ACCESSOR)
#undef VITRINE_LOCALIZATION_ACCESSOR

// clang-format off
// The program's other texts, in the order of their ids in Localization.cpp. Their built-in text
// is French where the program speaks French to its user, and has no mark.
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

enum class ProgramKey {
#define VITRINE_PROGRAM_TEXT_KEY(name) name,
    VITRINE_PROGRAM_TEXTS(VITRINE_PROGRAM_TEXT_KEY)
#undef VITRINE_PROGRAM_TEXT_KEY
};

inline constexpr int programKeyCount = 0
#define VITRINE_PROGRAM_TEXT_COUNT(name) +1
    VITRINE_PROGRAM_TEXTS(VITRINE_PROGRAM_TEXT_COUNT)
#undef VITRINE_PROGRAM_TEXT_COUNT
    ;

// "Vitrine.MainTitle" for ProgramKey::MainTitle.
const char* keyName(ProgramKey key);
// The built-in text.
QString storedText(ProgramKey key);
QString lookup(ProgramKey key);

namespace Program {
#define VITRINE_PROGRAM_TEXT_ACCESSOR(name)                                                        \
    inline QString name() {                                                                        \
        return lookup(ProgramKey::name);                                                           \
    }
VITRINE_PROGRAM_TEXTS(VITRINE_PROGRAM_TEXT_ACCESSOR)
#undef VITRINE_PROGRAM_TEXT_ACCESSOR
} // namespace Program

} // namespace vitrine::Localization
