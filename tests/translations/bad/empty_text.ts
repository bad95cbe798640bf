<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Localization.Btn_Ok">
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message id="Localization.Btn_Arreter">
        <source>Arrêter</source>
        <translation></translation>
    </message>
    <message id="Vitrine.MainTitle">
        <source>Je suis une fenêtre classique</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
