<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Localization.TxtAr_WinMain1">
        <source>‡Ce genre de fenêtre peut être la fenêtre principale d&apos;un programme contenant tous les boutons relatifs à l&apos;utilisation de ce programme.<byte value="xd"/>Fermer une fenêtre principale revient souvent à quitter ce programme, mais pas toujours. On réalise qu&apos;on a quitté le programme quand le nom du programme qui était affiché dans la barre des menus, juste à droite de la , a disparu. Si le nom du programme est toujours là, c&apos;est que ce dernier est toujours actif, mais sans fenêtre ouverte.<byte value="xd"/> <byte value="xd"/>Ce genre de fenêtre peut aussi être une fenêtre dans laquelle l&apos;utilisateur va créer son œuvre, écrire du texte, dessiner, modifier une photo, etc.</source>
        <translation>A window like this one can be a program&apos;s main window, holding all the buttons you need to use the program.<byte value="xd"/>Closing a main window often quits the program, but not always. You can tell the program has quit when its name, shown in the menu bar just to the right of the Apple logo, is gone. If the name is still there, the program is still running, just with no window open.<byte value="xd"/> <byte value="xd"/>A window like this one can also be where you create your own work: write text, draw, edit a photo, and so on.</translation>
    </message>
    <message id="Localization.Btn_OuvSheet">
        <source>‡Je suis le plus banal des boutons</source>
        <translation>I am the plainest of buttons</translation>
    </message>
    <message id="Localization.Btn_OuvFloat">
        <source>‡Moi aussi</source>
        <translation>Me too</translation>
    </message>
    <message id="Localization.StTxt_BtnAct">
        <source>‡Nous sommes des boutons d&apos;action</source>
        <translation>We are action buttons</translation>
    </message>
    <message id="Localization.StTxt_Slider">
        <source>‡Je suis un Slider servant à régler une valeur</source>
        <translation>I am a slider for setting a value</translation>
    </message>
    <message id="Localization.StTxt_ProgBar">
        <source>‡Je suis une barre de progression</source>
        <translation>I am a progress bar</translation>
    </message>
    <message id="Localization.StTxt_ProgBar2">
        <source>‡Normalement je donne une indication du déroulement d&apos;une longue opération (savoir quel % de cette opération a été réalisé).</source>
        <translation>Normally I show how far a long operation has got (what % of it is done).</translation>
    </message>
    <message id="Localization.StTxt_TabPanel">
        <source>‡Je suis un Tableau d&apos;onglets, comme les intercalaires d&apos;un classeur</source>
        <translation>I am a tab panel, like the dividers in a binder</translation>
    </message>
    <message id="Localization.StTxt_TabPanel1">
        <source>‡Ce genre d&apos;interface est utilisé pour gagner de la place dans une fenêtre. Souvent dans des préférences où il y a de très nombreux paramètres.<byte value="xd"/>Ca revient au même que d&apos;avoir une liste de chapitres dans une colonne sur la gauche dont chacun affiche un différent panneau.</source>
        <translation>This kind of interface saves room in a window, often in preferences that have a great many settings.<byte value="xd"/>It works like a list of chapters in a column on the left, each one showing a different panel.</translation>
    </message>
    <message id="Localization.TxtAr_TabPanel0">
        <source>‡Il faut cliquer pour pivoter le Triangle afin de déployer cette cellule et voir la fin du texte.<byte value="xd"/>Ou s&apos;il s&apos;agissait d&apos;un dossier, pour voir son contenu, soit les fichiers/dossiers qu&apos;il contient.</source>
        <translation>Click the triangle to turn it, unfold this cell and see the rest of the text.<byte value="xd"/>Or, if this were a folder, to see what it holds: the files and folders inside it.</translation>
    </message>
    <message id="Localization.StTxt_BtnRemplList1">
        <source>‡Cliquez les entêtes de colonnes pour trier</source>
        <translation>Click the column headings to sort</translation>
    </message>
    <message id="Localization.StTxt_BtnRemplList2">
        <source>‡La barre de défilement verticale apparaît automatiquement dès que la liste se remplit.</source>
        <translation>The vertical scroll bar appears by itself as soon as the list fills up.</translation>
    </message>
    <message id="Localization.Btn_CrerNouvDoc">
        <source>‡Créer un Nouveau document</source>
        <translation>Create a new document</translation>
    </message>
    <message id="Localization.StTxt_NouvDoc">
        <source>‡Et sélectionnez-les via le menu Fenêtre.</source>
        <translation>And pick them from the Window menu.</translation>
    </message>
    <message id="Localization.BevBtn_OnOff">
        <source>‡Bevel Bouton On/Off</source>
        <translation>On/Off Bevel Button</translation>
    </message>
    <message id="Localization.PopUpMenu_1">
        <source>‡Je suis un Menu local sur choix 1<byte value="xd"/>Je suis un Menu local sur choix 2<byte value="xd"/>Je suis un Menu local sur choix 3</source>
        <translation>I am a pop-up menu on choice 1<byte value="xd"/>I am a pop-up menu on choice 2<byte value="xd"/>I am a pop-up menu on choice 3</translation>
    </message>
    <message id="Localization.StTxt_ChBox">
        <source>‡Nous sommes des cases à cocher, et au contraire des boutons radio, on peut en sélectionner plusieurs à la fois.</source>
        <translation>We are check boxes: unlike radio buttons, you can select several of us at once.</translation>
    </message>
    <message id="Localization.ChBox1">
        <source>‡Je suis la Case à cocher 1</source>
        <translation>I am check box 1</translation>
    </message>
    <message id="Localization.ChBox3">
        <source>‡Je suis la Case à cocher 3</source>
        <translation>I am check box 3</translation>
    </message>
    <message id="Localization.ChBox2">
        <source>‡Je suis la Case à cocher 2</source>
        <translation>I am check box 2</translation>
    </message>
    <message id="Localization.StTxt_RdButt">
        <source>‡Je regroupe des éléments d&apos;interface.<byte value="xd"/> <byte value="xd"/>Ci-dessous ce sont des boutons radio, on ne peut en sélectionner qu&apos;un à la fois. C&apos;est quasiment la même chose qu&apos;un Menu local, sauf que là on peut lire les 3 choix. Alors que pour le Menu local, il faut cliquer dessus pour voir apparaître la liste des différents choix.</source>
        <translation>I group interface elements together.<byte value="xd"/> <byte value="xd"/>Below are radio buttons: you can select only one at a time. They do almost the same as a pop-up menu, except that here you can read all 3 choices, whereas a pop-up menu has to be clicked before it shows its list of choices.</translation>
    </message>
    <message id="Localization.RdButt1">
        <source>‡Je suis le Bouton radio 1</source>
        <translation>I am radio button 1</translation>
    </message>
    <message id="Localization.RdButt3">
        <source>‡Je suis le Bouton radio 3</source>
        <translation>I am radio button 3</translation>
    </message>
    <message id="Localization.RdButt2">
        <source>‡Je suis le Bouton radio 2</source>
        <translation>I am radio button 2</translation>
    </message>
    <message id="Localization.Btn_Arreter">
        <source>‡Arrêter</source>
        <translation>Stop</translation>
    </message>
    <message id="Localization.Btn_RempListe">
        <source>‡Remplir la liste ci-dessous</source>
        <translation>Fill the list below</translation>
    </message>
    <message id="Localization.GrBoxRdButt">
        <source>‡Je suis une GroupBox</source>
        <translation>I am a group box</translation>
    </message>
    <message id="Localization.Titre_ListBox">
        <source>‡Col 1	Col 2	Col 3</source>
        <translation>Col 1	Col 2	Col 3</translation>
    </message>
    <message id="Localization.StTxt_UpDown">
        <source>‡JCi-contre des flèches UpDown </source>
        <translation>Up/down arrows to my right </translation>
    </message>
    <message id="Localization.TabPanel1_0">
        <source>‡Onglet 0</source>
        <translation>Tab 0</translation>
    </message>
    <message id="Localization.TabPanel1_1">
        <source>‡Onglet 1</source>
        <translation>Tab 1</translation>
    </message>
    <message id="Localization.TxtAr_WinDraw1">
        <source>‡Je suis une fenêtre tiroir. Le Bevel bouton avec lequel vous m&apos;avez ouvert est généralement utilisé comme bouton On/Off, mais ce n&apos;est pas toujours le cas. Ce type de bouton peut être utilisé comme petit bouton classique ou comme petit Menu local.</source>
        <translation>I am a drawer window. The bevel button you opened me with is usually used as an On/Off button, but not always. A button of this kind can also serve as a small ordinary button or as a small pop-up menu.</translation>
    </message>
    <message id="Localization.StTxt_WinSheet1">
        <source>‡Je suis une Sheet window. Généralement utilisé comme fenêtre de dialogue à laquelle on doit forcément répondre avant de poursuive.<byte value="xd"/> <byte value="xd"/>Ci-dessous se trouvent 2 boutons:<byte value="xd"/>• Le bleu est le bouton par défaut, qui s&apos;actionne également si on frappe la touche Return ↵ (ou Entrée du pavé numérique).<byte value="xd"/>• L&apos;autre, qui est normal, contient le texte &quot;Annuler&quot;, en  général ces boutons sont couplés avec la touche Esc (Escape, située en haut à gauche du clavier).</source>
        <translation>I am a sheet window, usually used as a dialog that must be answered before you can go on.<byte value="xd"/> <byte value="xd"/>Below are 2 buttons:<byte value="xd"/>• The blue one is the default button; it also responds to the Return key ↵ (or Enter on the numeric keypad).<byte value="xd"/>• The other, an ordinary one, reads &quot;Cancel&quot;; such buttons usually go with the Esc key (Escape, at the top left of the keyboard).</translation>
    </message>
    <message id="Localization.Btn_Annuler">
        <source>‡Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message id="Localization.Btn_Ok">
        <source>‡Ok</source>
        <translation>OK</translation>
    </message>
    <message id="Localization.Btn_Fermer">
        <source>‡Fermer</source>
        <translation>Close</translation>
    </message>
    <message id="Localization.TxtAr_WinDoc">
        <source>‡Vous pouvez saisir ce que vous voulez dans ce cadre, exactement comme dans un document Word.</source>
        <translation>You can type whatever you like in this box, just as in a Word document.</translation>
    </message>
    <message id="Localization.Menu_Fichier">
        <source>‡Fichier</source>
        <translation>File</translation>
    </message>
    <message id="Localization.Menu_FichNouv">
        <source>‡Nouveau document</source>
        <translation>New Document</translation>
    </message>
    <message id="Localization.Menu_FichierCloseWin">
        <source>‡Fermer</source>
        <translation>Close</translation>
    </message>
    <message id="Localization.Menu_Preferences">
        <source>‡Préférences…</source>
        <translation>Preferences…</translation>
    </message>
    <message id="Localization.Menu_Edit">
        <source>‡Édition</source>
        <translation>Edit</translation>
    </message>
    <message id="Localization.Menu_EditCut">
        <source>‡Couper</source>
        <translation>Cut</translation>
    </message>
    <message id="Localization.Menu_EditCopy">
        <source>‡Copier</source>
        <translation>Copy</translation>
    </message>
    <message id="Localization.Menu_EditPaste">
        <source>‡Coller</source>
        <translation>Paste</translation>
    </message>
    <message id="Localization.Menu_EditClear">
        <source>‡Effacer</source>
        <translation>Delete</translation>
    </message>
    <message id="Localization.Menu_EditSelectAll">
        <source>‡Tout sélectionner</source>
        <translation>Select All</translation>
    </message>
    <message id="Localization.Menu_Window">
        <source>‡Fenêtre</source>
        <translation>Window</translation>
    </message>
    <message id="Localization.Menu_WinMain">
        <source>‡Fenêtre principale</source>
        <translation>Main Window</translation>
    </message>
    <message id="Localization.Txt_Quit">
        <source>‡Moi je demande avant de quitter !&quot;<byte value="xd"/> <byte value="xd"/>Voulez-vous quitter ?</source>
        <translation>I ask before quitting!<byte value="xd"/> <byte value="xd"/>Do you want to quit?</translation>
    </message>
    <message id="Localization.Txt_Quit2">
        <source>‡Cliquez le bon bouton.</source>
        <translation>Click the right button.</translation>
    </message>
    <message id="Localization.Btn_Quitter">
        <source>‡Quitter</source>
        <translation>Quit</translation>
    </message>
    <message id="Localization.Btn_NePasQuitter">
        <source>‡Ne pas quitter</source>
        <translation>Don&apos;t Quit</translation>
    </message>
    <message id="Localization.Txt_Doc">
        <source>‡Document </source>
        <translation>Document </translation>
    </message>
    <message id="Vitrine.MainTitle">
        <source>Je suis une fenêtre classique</source>
        <translation>I am a standard window</translation>
    </message>
    <message id="Vitrine.FloatTitle">
        <source>Fenêtre flottante</source>
        <translation>Floating window</translation>
    </message>
    <message id="Vitrine.Untitled">
        <source>Sans_titre</source>
        <translation>Untitled</translation>
    </message>
    <message id="Vitrine.MenuQuit">
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message id="Vitrine.ForgotSomething">
        <source>Tu as oublié un truc Vok !</source>
        <translation>You forgot something, Vok!</translation>
    </message>
    <message id="Vitrine.DialogOk">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="Vitrine.DialogError">
        <source>Error !</source>
        <translation>Error!</translation>
    </message>
    <message id="Vitrine.DialogContactAuthors">
        <source>Please contact the authors.</source>
        <translation>Please contact the authors.</translation>
    </message>
    <message id="Vitrine.SortAscending">
        <source>croissant</source>
        <translation>ascending</translation>
    </message>
    <message id="Vitrine.SortDescending">
        <source>décroissant</source>
        <translation>descending</translation>
    </message>
    <message id="Vitrine.PercentValue">
        <source>Valeur en %</source>
        <translation>Value in %</translation>
    </message>
    <message id="Vitrine.ColourRed">
        <source>rouge</source>
        <translation>red</translation>
    </message>
    <message id="Vitrine.ColourGreen">
        <source>vert</source>
        <translation>green</translation>
    </message>
    <message id="Vitrine.ColourBlue">
        <source>bleu</source>
        <translation>blue</translation>
    </message>
    <message id="Vitrine.ColourYellow">
        <source>jaune</source>
        <translation>yellow</translation>
    </message>
    <message id="Vitrine.ColourMagenta">
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message id="Vitrine.ColourCyan">
        <source>cyan</source>
        <translation>cyan</translation>
    </message>
    <message id="Vitrine.ColourWhite">
        <source>blanc</source>
        <translation>white</translation>
    </message>
    <message id="Vitrine.ColourBlack">
        <source>noir</source>
        <translation>black</translation>
    </message>
</context>
</TS>
