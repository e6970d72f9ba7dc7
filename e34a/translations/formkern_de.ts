<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-FileCopyrightText: 2026 The formkern authors -->
<!-- SPDX-License-Identifier: LGPL-2.1-or-later -->
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Formkern::Finding</name>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>a JSON boolean</source>
        <translation>ein JSON-Wahrheitswert</translation>
    </message>
    <message>
        <source>a JSON number</source>
        <translation>eine JSON-Zahl</translation>
    </message>
    <message>
        <source>a JSON string</source>
        <translation>ein JSON-Text</translation>
    </message>
    <message>
        <source>a JSON array</source>
        <translation>ein JSON-Array</translation>
    </message>
    <message>
        <source>a JSON object</source>
        <translation>ein JSON-Objekt</translation>
    </message>
    <message>
        <source>the text &quot;%1&quot;</source>
        <translation>der Text „%1“</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>ein Array</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>contains a character ELSTER does not accept: %1 at character %2</source>
        <translation>enthält ein Zeichen, das ELSTER nicht annimmt: %1 an Stelle %2</translation>
    </message>
    <message>
        <source>contains %1 characters ELSTER does not accept, the first %2 at character %3</source>
        <translation>enthält %1 Zeichen, die ELSTER nicht annimmt, das erste %2 an Stelle %3</translation>
    </message>
    <message>
        <source>%1 is not a positive whole number</source>
        <translation>%1 ist keine positive ganze Zahl</translation>
    </message>
    <message>
        <source>%1 is negative</source>
        <translation>%1 ist negativ</translation>
    </message>
    <message>
        <source>%1 is not a business number from 1 to %2</source>
        <translation>%1 ist keine Betriebsnummer von 1 bis %2</translation>
    </message>
    <message>
        <source>%1 is negative; %2 digits are required</source>
        <translation>%1 ist negativ; nötig sind %2 Ziffern</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not have %2 digits</source>
        <translation>„%1“ hat nicht %2 Ziffern</translation>
    </message>
    <message>
        <source>%1 is not a defined value</source>
        <translation>%1 ist kein festgelegter Wert</translation>
    </message>
    <message>
        <source>the year %1 does not have four digits</source>
        <translation>das Jahr %1 hat nicht vier Ziffern</translation>
    </message>
    <message>
        <source>holds no E34A return: the key &quot;E34a&quot; is missing</source>
        <translation>enthält keine Erklärung E34A: der Schlüssel „E34a“ fehlt</translation>
    </message>
    <message>
        <source>holds no E34A return: &quot;E34a&quot; is %1, not an object</source>
        <translation>enthält keine Erklärung E34A: „E34a“ ist %1, kein Objekt</translation>
    </message>
    <message>
        <source>is not a return of version %1: it has no &quot;Version&quot;</source>
        <translation>ist keine Erklärung der Version %1: „Version“ fehlt</translation>
    </message>
    <message>
        <source>is not a return of version %1: its &quot;Version&quot; is %2 (the version must be a JSON number)</source>
        <translation>ist keine Erklärung der Version %1: „Version“ ist %2 (die Version muss eine JSON-Zahl sein)</translation>
    </message>
    <message>
        <source>is not a return of version %1: its &quot;Version&quot; is %2</source>
        <translation>ist keine Erklärung der Version %1: „Version“ ist %2</translation>
    </message>
    <message>
        <source>unknown key: not taken over</source>
        <translation>unbekannter Schlüssel: nicht übernommen</translation>
    </message>
    <message>
        <source>is %1, not an object: not taken over</source>
        <translation>ist %1, kein Objekt: nicht übernommen</translation>
    </message>
    <message>
        <source>is %1, not an array: not taken over</source>
        <translation>ist %1, kein Array: nicht übernommen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not a string: not taken over</source>
        <translation>„%1“ ist %2, kein Text: nicht übernommen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number: not taken over</source>
        <translation>„%1“ ist keine ganze Zahl: nicht übernommen</translation>
    </message>
    <message>
        <source>%1 has more than %2 digits: not taken over</source>
        <translation>%1 hat mehr als %2 Ziffern: nicht übernommen</translation>
    </message>
    <message>
        <source>%1 is beyond the range of the field: not taken over</source>
        <translation>%1 liegt außerhalb des Bereichs des Feldes: nicht übernommen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date of the form TT.MM.JJJJ: not taken over</source>
        <translation>„%1“ ist kein Datum der Form TT.MM.JJJJ: nicht übernommen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number: not taken over</source>
        <translation>„%1“ ist keine Zahl: nicht übernommen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a value of this field: not taken over</source>
        <translation>„%1“ ist kein Wert dieses Feldes: nicht übernommen</translation>
    </message>
    <message>
        <source>holds %1 entries; only the first %2 are taken over</source>
        <translation>enthält %1 Einträge; nur die ersten %2 werden übernommen</translation>
    </message>
    <message>
        <source>is not a well-formed XML document: %1</source>
        <translation>ist kein wohlgeformtes XML-Dokument: %1</translation>
    </message>
    <message>
        <source>has a document type declaration, which is refused</source>
        <translation>enthält eine Dokumenttyp-Deklaration, die abgelehnt wird</translation>
    </message>
    <message>
        <source>holds no element E34a of the namespace %1</source>
        <translation>enthält kein Element E34a des Namensraums %1</translation>
    </message>
    <message>
        <source>is of the namespace &quot;%1&quot;, not of the form&apos;s: not taken over</source>
        <translation>gehört zum Namensraum „%1“, nicht zu dem des Formulars: nicht übernommen</translation>
    </message>
    <message>
        <source>has no attribute &quot;version&quot;</source>
        <translation>hat kein Attribut „version“</translation>
    </message>
    <message>
        <source>has the version &quot;%1&quot;, not %2: not taken over</source>
        <translation>hat die Version „%1“, nicht %2: nicht übernommen</translation>
    </message>
    <message>
        <source>unknown element: not taken over</source>
        <translation>unbekanntes Element: nicht übernommen</translation>
    </message>
    <message>
        <source>stands after an element that follows it in the schema: not taken over</source>
        <translation>steht nach einem Element, das ihm im Schema folgt: nicht übernommen</translation>
    </message>
    <message>
        <source>is given more than %1 times: not taken over</source>
        <translation>steht öfter als %1-mal: nicht übernommen</translation>
    </message>
    <message>
        <source>is given again: not taken over</source>
        <translation>steht ein weiteres Mal: nicht übernommen</translation>
    </message>
    <message>
        <source>unknown attribute &quot;%1&quot;: not taken over</source>
        <translation>unbekanntes Attribut „%1“: nicht übernommen</translation>
    </message>
    <message>
        <source>holds text where only elements belong: not taken over</source>
        <translation>enthält Text, wo nur Elemente stehen dürfen: nicht übernommen</translation>
    </message>
    <message>
        <source>is nested deeper than the form: not taken over</source>
        <translation>ist tiefer verschachtelt als das Formular: nicht übernommen</translation>
    </message>
    <message>
        <source>holds a text of more than %1 characters: not taken over</source>
        <translation>enthält einen Text von mehr als %1 Zeichen: nicht übernommen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a code of this field: not taken over</source>
        <translation>„%1“ ist kein Schlüssel dieses Feldes: nicht übernommen</translation>
    </message>
    <message>
        <source>its alias holds more than %1 characters: not taken over</source>
        <translation>sein Alias enthält mehr als %1 Zeichen: nicht übernommen</translation>
    </message>
    <message>
        <source>is a second return in the document: not taken over</source>
        <translation>ist eine zweite Erklärung im Dokument: nicht übernommen</translation>
    </message>
    <message>
        <source>has a start tag of more than %1 bytes, which is refused: nothing is read</source>
        <translation>hat einen Start-Tag von mehr als %1 Bytes, der abgelehnt wird: nichts wird gelesen</translation>
    </message>
    <message>
        <source>declares more than %1 namespaces at once, which is refused: nothing is read</source>
        <translation>deklariert mehr als %1 Namensräume zugleich, was abgelehnt wird: nichts wird gelesen</translation>
    </message>
    <message>
        <source>has a start tag of more than %1 attributes, which is refused: nothing is read</source>
        <translation>hat einen Start-Tag mit mehr als %1 Attributen, der abgelehnt wird: nichts wird gelesen</translation>
    </message>
    <message>
        <source>holds bytes that its encoding %1 cannot hold, which is refused: nothing is read</source>
        <translation>enthält Bytes, die seine Kodierung %1 nicht fassen kann, was abgelehnt wird: nichts wird gelesen</translation>
    </message>
    <message>
        <source>%1 more findings &quot;%2&quot; from here on are not listed</source>
        <translation>%1 weitere Befunde „%2“ ab hier werden nicht aufgeführt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a length of %2, below the minimum of %3</source>
        <translation>„%1“ hat die Länge %2, unter dem Mindestmaß %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a length of %2, above the maximum of %3</source>
        <translation>„%1“ hat die Länge %2, über dem Höchstmaß %3</translation>
    </message>
    <message>
        <source>is not valid JSON: %1</source>
        <translation>ist kein gültiges JSON: %1</translation>
    </message>
    <message>
        <source>is given more than once in its object: only one value is read</source>
        <translation>steht mehrfach in seinem Objekt: nur ein Wert wird gelesen</translation>
    </message>
    <message>
        <source>does not hold a JSON object</source>
        <translation>enthält kein JSON-Objekt</translation>
    </message>
</context>
<context>
    <name>Formkern::EXML::E34A::V2021::FormModel</name>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
</context>
</TS>
