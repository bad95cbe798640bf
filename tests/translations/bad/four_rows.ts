<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Localization.PopUpMenu_1">
        <source>Je suis un Menu local sur choix 1&#xd;Je suis un Menu local sur choix 2&#xd;Je suis un Menu local sur choix 3</source>
        <translation>Row 1&#xd;Row 2&#xd;Row 3&#xd;Row 4</translation>
    </message>
</context>
</TS>
