// The program's translatable texts: the catalogue, and the other texts it shows.

#pragma once

#include <QString>

// The catalogue of translatable texts. Each constant is read through its accessor, which looks
// the text up at every read under the key "Localization." + its name; nothing is cached.
namespace vitrine::Localization {

// clang-format off
// One line per constant: its name and its stored built-in text, which starts with the mark
// U+2021 that tells the lookup where the built-in text begins.
#define VITRINE_LOCALIZATION_CATALOGUE(X) \
    X(TxtAr_WinMain1, "\u2021" "Ce genre de fenêtre peut être la fenêtre principale d'un programme contenant tous les boutons relatifs à l'utilisation de ce programme.\rFermer une fenêtre principale revient souvent à quitter ce programme, mais pas toujours. On réalise qu'on a quitté le programme quand le nom du programme qui était affiché dans la barre des menus, juste à droite de la \uF8FF, a disparu. Si le nom du programme est toujours là, c'est que ce dernier est toujours actif, mais sans fenêtre ouverte.\r \rCe genre de fenêtre peut aussi être une fenêtre dans laquelle l'utilisateur va créer son \u0153uvre, écrire du texte, dessiner, modifier une photo, etc.") \
    X(Btn_OuvSheet, "\u2021" "Je suis le plus banal des boutons") \
    X(Btn_OuvFloat, "\u2021" "Moi aussi") \
    X(StTxt_BtnAct, "\u2021" "Nous sommes des boutons d'action") \
    X(StTxt_Slider, "\u2021" "Je suis un Slider servant à régler une valeur") \
    X(StTxt_ProgBar, "\u2021" "Je suis une barre de progression") \
    X(StTxt_ProgBar2, "\u2021" "Normalement je donne une indication du déroulement d'une longue opération (savoir quel % de cette opération a été réalisé).") \
    X(StTxt_TabPanel, "\u2021" "Je suis un Tableau d'onglets, comme les intercalaires d'un classeur") \
    X(StTxt_TabPanel1, "\u2021" "Ce genre d'interface est utilisé pour gagner de la place dans une fenêtre. Souvent dans des préférences où il y a de très nombreux paramètres.\rCa revient au même que d'avoir une liste de chapitres dans une colonne sur la gauche dont chacun affiche un différent panneau.") \
    X(TxtAr_TabPanel0, "\u2021" "Il faut cliquer pour pivoter le Triangle afin de déployer cette cellule et voir la fin du texte.\rOu s'il s'agissait d'un dossier, pour voir son contenu, soit les fichiers/dossiers qu'il contient.") \
    X(StTxt_BtnRemplList1, "\u2021" "Cliquez les entêtes de colonnes pour trier") \
    X(StTxt_BtnRemplList2, "\u2021" "La barre de défilement verticale apparaît automatiquement dès que la liste se remplit.") \
    X(Btn_CrerNouvDoc, "\u2021" "Créer un Nouveau document") \
    X(StTxt_NouvDoc, "\u2021" "Et sélectionnez-les via le menu Fenêtre.") \
    X(BevBtn_OnOff, "\u2021" "Bevel Bouton On/Off") \
    X(PopUpMenu_1, "\u2021" "Je suis un Menu local sur choix 1\rJe suis un Menu local sur choix 2\rJe suis un Menu local sur choix 3") \
    X(StTxt_ChBox, "\u2021" "Nous sommes des cases à cocher, et au contraire des boutons radio, on peut en sélectionner plusieurs à la fois.") \
    X(ChBox1, "\u2021" "Je suis la Case à cocher 1") \
    X(ChBox3, "\u2021" "Je suis la Case à cocher 3") \
    X(ChBox2, "\u2021" "Je suis la Case à cocher 2") \
    X(StTxt_RdButt, "\u2021" "Je regroupe des éléments d'interface.\r \rCi-dessous ce sont des boutons radio, on ne peut en sélectionner qu'un à la fois. C'est quasiment la même chose qu'un Menu local, sauf que là on peut lire les 3 choix. Alors que pour le Menu local, il faut cliquer dessus pour voir apparaître la liste des différents choix.") \
    X(RdButt1, "\u2021" "Je suis le Bouton radio 1") \
    X(RdButt3, "\u2021" "Je suis le Bouton radio 3") \
    X(RdButt2, "\u2021" "Je suis le Bouton radio 2") \
    X(Btn_Arreter, "\u2021" "Arrêter") \
    X(Btn_RempListe, "\u2021" "Remplir la liste ci-dessous") \
    X(GrBoxRdButt, "\u2021" "Je suis une GroupBox") \
    X(Titre_ListBox, "\u2021" "Col 1\tCol 2\tCol 3") \
    X(StTxt_UpDown, "\u2021" "JCi-contre des flèches UpDown ") \
    X(TabPanel1_0, "\u2021" "Onglet 0") \
    X(TabPanel1_1, "\u2021" "Onglet 1") \
    X(TxtAr_WinDraw1, "\u2021" "Je suis une fenêtre tiroir. Le Bevel bouton avec lequel vous m'avez ouvert est généralement utilisé comme bouton On/Off, mais ce n'est pas toujours le cas. Ce type de bouton peut être utilisé comme petit bouton classique ou comme petit Menu local.") \
    X(StTxt_WinSheet1, "\u2021" "Je suis une Sheet window. Généralement utilisé comme fenêtre de dialogue à laquelle on doit forcément répondre avant de poursuive.\r \rCi-dessous se trouvent 2 boutons:\r\u2022 Le bleu est le bouton par défaut, qui s'actionne également si on frappe la touche Return \u21B5 (ou Entrée du pavé numérique).\r\u2022 L'autre, qui est normal, contient le texte \"Annuler\", en  général ces boutons sont couplés avec la touche Esc (Escape, située en haut à gauche du clavier).") \
    X(Btn_Annuler, "\u2021" "Annuler") \
    X(Btn_Ok, "\u2021" "Ok") \
    X(Btn_Fermer, "\u2021" "Fermer") \
    X(TxtAr_WinDoc, "\u2021" "Vous pouvez saisir ce que vous voulez dans ce cadre, exactement comme dans un document Word.") \
    X(Menu_Fichier, "\u2021" "Fichier") \
    X(Menu_FichNouv, "\u2021" "Nouveau document") \
    X(Menu_FichierCloseWin, "\u2021" "Fermer") \
    X(Menu_Preferences, "\u2021" "Préférences\u2026") \
    X(Menu_Edit, "\u2021" "Édition") \
    X(Menu_EditCut, "\u2021" "Couper") \
    X(Menu_EditCopy, "\u2021" "Copier") \
    X(Menu_EditPaste, "\u2021" "Coller") \
    X(Menu_EditClear, "\u2021" "Effacer") \
    X(Menu_EditSelectAll, "\u2021" "Tout sélectionner") \
    X(Menu_Window, "\u2021" "Fenêtre") \
    X(Menu_WinMain, "\u2021" "Fenêtre principale") \
    X(Txt_Quit, "\u2021" "Moi je demande avant de quitter !\"\r \rVoulez-vous quitter ?") \
    X(Txt_Quit2, "\u2021" "Cliquez le bon bouton.") \
    X(Btn_Quitter, "\u2021" "Quitter") \
    X(Btn_NePasQuitter, "\u2021" "Ne pas quitter") \
    X(Txt_Doc, "\u2021" "Document ")
// clang-format on

enum class Key {
#define VITRINE_LOCALIZATION_KEY(name, stored) name,
    VITRINE_LOCALIZATION_CATALOGUE(VITRINE_LOCALIZATION_KEY)
#undef VITRINE_LOCALIZATION_KEY
};

inline constexpr int keyCount = 0
#define VITRINE_LOCALIZATION_COUNT(name, stored) +1
    VITRINE_LOCALIZATION_CATALOGUE(VITRINE_LOCALIZATION_COUNT)
#undef VITRINE_LOCALIZATION_COUNT
    ;

// "Localization.Btn_Ok" for Key::Btn_Ok.
const char* keyName(Key key);
// The stored built-in text, mark included.
const char* storedText(Key key);
// The text to show: the installed translation's for the key if it has one, else the built-in.
QString lookup(Key key);

#define VITRINE_LOCALIZATION_ACCESSOR(name, stored)                                                \
    inline QString name() {                                                                        \
        return lookup(Key::name);                                                                  \
    }
VITRINE_LOCALIZATION_CATALOGUE(VITRINE_LOCALIZATION_ACCESSOR)
#undef VITRINE_LOCALIZATION_ACCESSOR

// clang-format off
// The program's other texts, looked up the same way under "Vitrine." + their name. Their
// built-in text is French where the program speaks French to its user.
#define VITRINE_PROGRAM_TEXTS(X) \
    X(MainTitle, "Je suis une fenêtre classique") \
    X(FloatTitle, "Fenêtre flottante") \
    X(Untitled, "Sans_titre") \
    X(MenuQuit, "Quitter") \
    X(ForgotSomething, "Tu as oublié un truc Vok !") \
    X(DialogOk, "OK") \
    X(DialogError, "Error !") \
    X(DialogContactAuthors, "Please contact the authors.") \
    X(SortAscending, "croissant") \
    X(SortDescending, "décroissant") \
    X(PercentValue, "Valeur en %")
// clang-format on

enum class ProgramKey {
#define VITRINE_PROGRAM_TEXT_KEY(name, builtIn) name,
    VITRINE_PROGRAM_TEXTS(VITRINE_PROGRAM_TEXT_KEY)
#undef VITRINE_PROGRAM_TEXT_KEY
};

inline constexpr int programKeyCount = 0
#define VITRINE_PROGRAM_TEXT_COUNT(name, builtIn) +1
    VITRINE_PROGRAM_TEXTS(VITRINE_PROGRAM_TEXT_COUNT)
#undef VITRINE_PROGRAM_TEXT_COUNT
    ;

// "Vitrine.MainTitle" for ProgramKey::MainTitle.
const char* keyName(ProgramKey key);
// The built-in text; these have no mark.
const char* storedText(ProgramKey key);
QString lookup(ProgramKey key);

namespace Program {
#define VITRINE_PROGRAM_TEXT_ACCESSOR(name, builtIn)                                               \
    inline QString name() {                                                                        \
        return lookup(ProgramKey::name);                                                           \
    }
VITRINE_PROGRAM_TEXTS(VITRINE_PROGRAM_TEXT_ACCESSOR)
#undef VITRINE_PROGRAM_TEXT_ACCESSOR
} // namespace Program

} // namespace vitrine::Localization
