// The texts' ids beside their built-in French, and their look-up through the translations.

#include "Localization.h"

#include "toolkit/core/localizedstring.h"

#include <QtGlobal>
#include <array>
#include <string_view>

namespace vitrine::Localization {
namespace {

// clang-format off
// Each id with its built-in text in the //% comment above it, the form Qt's lupdate reads.
constexpr std::array<const char*, keyCount> catalogue{
    //% "‡Ce genre de fenêtre peut être la fenêtre principale d'un programme contenant tous "
    //% "les boutons relatifs à l'utilisation de ce programme.\rFermer une fenêtre "
    //% "principale revient souvent à quitter ce programme, mais pas toujours. On réalise "
    //% "qu'on a quitté le programme quand le nom du programme qui était affiché dans la "
    //% "barre des menus, juste à droite de la \uF8FF, a disparu. Si le nom du programme est "
    //% "toujours là, c'est que ce dernier est toujours actif, mais sans fenêtre ouverte.\r "
    //% "\rCe genre de fenêtre peut aussi être une fenêtre dans laquelle l'utilisateur va "
    //% "créer son œuvre, écrire du texte, dessiner, modifier une photo, etc."
    QT_TRID_NOOP("Localization.TxtAr_WinMain1"),
    //% "‡Je suis le plus banal des boutons"
    QT_TRID_NOOP("Localization.Btn_OuvSheet"),
    //% "‡Moi aussi"
    QT_TRID_NOOP("Localization.Btn_OuvFloat"),
    //% "‡Nous sommes des boutons d'action"
    QT_TRID_NOOP("Localization.StTxt_BtnAct"),
    //% "‡Je suis un Slider servant à régler une valeur"
    QT_TRID_NOOP("Localization.StTxt_Slider"),
    //% "‡Je suis une barre de progression"
    QT_TRID_NOOP("Localization.StTxt_ProgBar"),
    //% "‡Normalement je donne une indication du déroulement d'une longue opération (savoir "
    //% "quel % de cette opération a été réalisé)."
    QT_TRID_NOOP("Localization.StTxt_ProgBar2"),
    //% "‡Je suis un Tableau d'onglets, comme les intercalaires d'un classeur"
    QT_TRID_NOOP("Localization.StTxt_TabPanel"),
    //% "‡Ce genre d'interface est utilisé pour gagner de la place dans une fenêtre. Souvent "
    //% "dans des préférences où il y a de très nombreux paramètres.\rCa revient au même que "
    //% "d'avoir une liste de chapitres dans une colonne sur la gauche dont chacun affiche "
    //% "un différent panneau."
    QT_TRID_NOOP("Localization.StTxt_TabPanel1"),
    //% "‡Il faut cliquer pour pivoter le Triangle afin de déployer cette cellule et voir la "
    //% "fin du texte.\rOu s'il s'agissait d'un dossier, pour voir son contenu, soit les "
    //% "fichiers/dossiers qu'il contient."
    QT_TRID_NOOP("Localization.TxtAr_TabPanel0"),
    //% "‡Cliquez les entêtes de colonnes pour trier"
    QT_TRID_NOOP("Localization.StTxt_BtnRemplList1"),
    //% "‡La barre de défilement verticale apparaît automatiquement dès que la liste se "
    //% "remplit."
    QT_TRID_NOOP("Localization.StTxt_BtnRemplList2"),
    //% "‡Créer un Nouveau document"
    QT_TRID_NOOP("Localization.Btn_CrerNouvDoc"),
    //% "‡Et sélectionnez-les via le menu Fenêtre."
    QT_TRID_NOOP("Localization.StTxt_NouvDoc"),
    //% "‡Bevel Bouton On/Off"
    QT_TRID_NOOP("Localization.BevBtn_OnOff"),
    //% "‡Je suis un Menu local sur choix 1\rJe suis un Menu local sur choix 2\rJe suis un "
    //% "Menu local sur choix 3"
    QT_TRID_NOOP("Localization.PopUpMenu_1"),
    //% "‡Nous sommes des cases à cocher, et au contraire des boutons radio, on peut en "
    //% "sélectionner plusieurs à la fois."
    QT_TRID_NOOP("Localization.StTxt_ChBox"),
    //% "‡Je suis la Case à cocher 1"
    QT_TRID_NOOP("Localization.ChBox1"),
    //% "‡Je suis la Case à cocher 3"
    QT_TRID_NOOP("Localization.ChBox3"),
    //% "‡Je suis la Case à cocher 2"
    QT_TRID_NOOP("Localization.ChBox2"),
    //% "‡Je regroupe des éléments d'interface.\r \rCi-dessous ce sont des boutons radio, on "
    //% "ne peut en sélectionner qu'un à la fois. C'est quasiment la même chose qu'un Menu "
    //% "local, sauf que là on peut lire les 3 choix. Alors que pour le Menu local, il faut "
    //% "cliquer dessus pour voir apparaître la liste des différents choix."
    QT_TRID_NOOP("Localization.StTxt_RdButt"),
    //% "‡Je suis le Bouton radio 1"
    QT_TRID_NOOP("Localization.RdButt1"),
    //% "‡Je suis le Bouton radio 3"
    QT_TRID_NOOP("Localization.RdButt3"),
    //% "‡Je suis le Bouton radio 2"
    QT_TRID_NOOP("Localization.RdButt2"),
    //% "‡Arrêter"
    QT_TRID_NOOP("Localization.Btn_Arreter"),
    //% "‡Remplir la liste ci-dessous"
    QT_TRID_NOOP("Localization.Btn_RempListe"),
    //% "‡Je suis une GroupBox"
    QT_TRID_NOOP("Localization.GrBoxRdButt"),
    //% "‡Col 1\tCol 2\tCol 3"
    QT_TRID_NOOP("Localization.Titre_ListBox"),
    //% "‡JCi-contre des flèches UpDown "
    QT_TRID_NOOP("Localization.StTxt_UpDown"),
    //% "‡Onglet 0"
    QT_TRID_NOOP("Localization.TabPanel1_0"),
    //% "‡Onglet 1"
    QT_TRID_NOOP("Localization.TabPanel1_1"),
    //% "‡Je suis une fenêtre tiroir. Le Bevel bouton avec lequel vous m'avez ouvert est "
    //% "généralement utilisé comme bouton On/Off, mais ce n'est pas toujours le cas. Ce "
    //% "type de bouton peut être utilisé comme petit bouton classique ou comme petit Menu "
    //% "local."
    QT_TRID_NOOP("Localization.TxtAr_WinDraw1"),
    //% "‡Je suis une Sheet window. Généralement utilisé comme fenêtre de dialogue à "
    //% "laquelle on doit forcément répondre avant de poursuive.\r \rCi-dessous se trouvent "
    //% "2 boutons:\r• Le bleu est le bouton par défaut, qui s'actionne également si on "
    //% "frappe la touche Return ↵ (ou Entrée du pavé numérique).\r• L'autre, qui est "
    //% "normal, contient le texte \"Annuler\", en  général ces boutons sont couplés avec la "
    //% "touche Esc (Escape, située en haut à gauche du clavier)."
    QT_TRID_NOOP("Localization.StTxt_WinSheet1"),
    //% "‡Annuler"
    QT_TRID_NOOP("Localization.Btn_Annuler"),
    //% "‡Ok"
    QT_TRID_NOOP("Localization.Btn_Ok"),
    //% "‡Fermer"
    QT_TRID_NOOP("Localization.Btn_Fermer"),
    //% "‡Vous pouvez saisir ce que vous voulez dans ce cadre, exactement comme dans un "
    //% "document Word."
    QT_TRID_NOOP("Localization.TxtAr_WinDoc"),
    //% "‡Fichier"
    QT_TRID_NOOP("Localization.Menu_Fichier"),
    //% "‡Nouveau document"
    QT_TRID_NOOP("Localization.Menu_FichNouv"),
    //% "‡Fermer"
    QT_TRID_NOOP("Localization.Menu_FichierCloseWin"),
    //% "‡Préférences…"
    QT_TRID_NOOP("Localization.Menu_Preferences"),
    //% "‡Édition"
    QT_TRID_NOOP("Localization.Menu_Edit"),
    //% "‡Couper"
    QT_TRID_NOOP("Localization.Menu_EditCut"),
    //% "‡Copier"
    QT_TRID_NOOP("Localization.Menu_EditCopy"),
    //% "‡Coller"
    QT_TRID_NOOP("Localization.Menu_EditPaste"),
    //% "‡Effacer"
    QT_TRID_NOOP("Localization.Menu_EditClear"),
    //% "‡Tout sélectionner"
    QT_TRID_NOOP("Localization.Menu_EditSelectAll"),
    //% "‡Fenêtre"
    QT_TRID_NOOP("Localization.Menu_Window"),
    //% "‡Fenêtre principale"
    QT_TRID_NOOP("Localization.Menu_WinMain"),
    //% "‡Moi je demande avant de quitter !\"\r \rVoulez-vous quitter ?"
    QT_TRID_NOOP("Localization.Txt_Quit"),
    //% "‡Cliquez le bon bouton."
    QT_TRID_NOOP("Localization.Txt_Quit2"),
    //% "‡Quitter"
    QT_TRID_NOOP("Localization.Btn_Quitter"),
    //% "‡Ne pas quitter"
    QT_TRID_NOOP("Localization.Btn_NePasQuitter"),
    //% "‡Document "
    QT_TRID_NOOP("Localization.Txt_Doc"),
};

constexpr std::array<const char*, programKeyCount> programTexts{
    //% "Je suis une fenêtre classique"
    QT_TRID_NOOP("Vitrine.MainTitle"),
    //% "Fenêtre flottante"
    QT_TRID_NOOP("Vitrine.FloatTitle"),
    //% "Sans_titre"
    QT_TRID_NOOP("Vitrine.Untitled"),
    //% "Quitter"
    QT_TRID_NOOP("Vitrine.MenuQuit"),
    //% "Tu as oublié un truc Vok !"
    QT_TRID_NOOP("Vitrine.ForgotSomething"),
    //% "OK"
    QT_TRID_NOOP("Vitrine.DialogOk"),
    //% "Error !"
    QT_TRID_NOOP("Vitrine.DialogError"),
    //% "Please contact the authors."
    QT_TRID_NOOP("Vitrine.DialogContactAuthors"),
    //% "croissant"
    QT_TRID_NOOP("Vitrine.SortAscending"),
    //% "décroissant"
    QT_TRID_NOOP("Vitrine.SortDescending"),
    //% "Valeur en %"
    QT_TRID_NOOP("Vitrine.PercentValue"),
    // The colours a swatch shows, as its name for screen readers.
    //% "rouge"
    QT_TRID_NOOP("Vitrine.ColourRed"),
    //% "vert"
    QT_TRID_NOOP("Vitrine.ColourGreen"),
    //% "bleu"
    QT_TRID_NOOP("Vitrine.ColourBlue"),
    //% "jaune"
    QT_TRID_NOOP("Vitrine.ColourYellow"),
    //% "magenta"
    QT_TRID_NOOP("Vitrine.ColourMagenta"),
    //% "cyan"
    QT_TRID_NOOP("Vitrine.ColourCyan"),
    //% "blanc"
    QT_TRID_NOOP("Vitrine.ColourWhite"),
    //% "noir"
    QT_TRID_NOOP("Vitrine.ColourBlack"),
};
// clang-format on

// Each family's ids, and the prefix they share before its names.
template <TextKey K> struct Ids;
template <> struct Ids<Key> {
    static constexpr std::string_view prefix = "Localization.";
    static constexpr const auto& ids = catalogue;
};
template <> struct Ids<ProgramKey> {
    static constexpr std::string_view prefix = "Vitrine.";
    static constexpr const auto& ids = programTexts;
};

// The header's lists of names and these lists of ids cannot drift apart.
template <TextKey K> constexpr bool idsFollowNames() {
    constexpr auto names = namesOf(K{});
    constexpr std::string_view prefix = Ids<K>::prefix;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view id(Ids<K>::ids[i]);
        if (id.size() != prefix.size() + names[i].size() || !id.starts_with(prefix) ||
            !id.ends_with(names[i]))
            return false;
    }
    return true;
}
static_assert(idsFollowNames<Key>(), "the catalogue's ids and names differ");
static_assert(idsFollowNames<ProgramKey>(), "the program texts' ids and names differ");

} // namespace

template <TextKey K> const char* keyName(K key) {
    return Ids<K>::ids[static_cast<size_t>(key)];
}

template <TextKey K> QString storedText(K key) {
    return toolkit::builtInString(keyName(key));
}

template <TextKey K> QString lookup(K key) {
    return toolkit::localizedString(keyName(key));
}

template const char* keyName(Key);
template QString storedText(Key);
template QString lookup(Key);
template const char* keyName(ProgramKey);
template QString storedText(ProgramKey);
template QString lookup(ProgramKey);

} // namespace vitrine::Localization
