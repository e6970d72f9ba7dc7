<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-FileCopyrightText: 2026 The formkern authors -->
<!-- SPDX-License-Identifier: LGPL-2.1-or-later -->
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Serve</name>
    <message>
        <source>No such resource</source>
        <translation>Keine solche Ressource</translation>
    </message>
    <message>
        <source>Method not allowed</source>
        <translation>Methode nicht erlaubt</translation>
    </message>
    <message>
        <source>Bad request</source>
        <translation>Fehlerhafte Anfrage</translation>
    </message>
    <message>
        <source>Unsupported media type</source>
        <translation>Medientyp nicht unterstützt</translation>
    </message>
    <message>
        <source>Body too large</source>
        <translation>Inhalt zu groß</translation>
    </message>
    <message>
        <source>Header fields too large</source>
        <translation>Kopfzeilen zu groß</translation>
    </message>
    <message>
        <source>Not a return</source>
        <translation>Keine Erklärung</translation>
    </message>
    <message>
        <source>Return not taken over completely</source>
        <translation>Erklärung nicht vollständig übernommen</translation>
    </message>
    <message>
        <source>Return breaks limits</source>
        <translation>Erklärung verletzt Grenzen</translation>
    </message>
    <message>
        <source>Too many requests at once</source>
        <translation>Zu viele Anfragen zugleich</translation>
    </message>
    <message>
        <source>Service stopping</source>
        <translation>Dienst wird beendet</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>The parameter &quot;%1&quot; is given twice</source>
        <translation>Der Parameter „%1“ ist zweimal angegeben</translation>
    </message>
    <message>
        <source>The parameter &quot;operation&quot; (xml, json or check) is missing</source>
        <translation>Der Parameter „operation“ (xml, json oder check) fehlt</translation>
    </message>
    <message>
        <source>The parameter &quot;operation&quot; takes xml, json or check, not &quot;%1&quot;</source>
        <translation>Der Parameter „operation“ nimmt xml, json oder check, nicht „%1“</translation>
    </message>
    <message>
        <source>The operation %1 has no parameter &quot;%2&quot;</source>
        <translation>Die Operation %1 hat keinen Parameter „%2“</translation>
    </message>
    <message>
        <source>%1 has no parameter &quot;%2&quot;</source>
        <translation>%1 hat keinen Parameter „%2“</translation>
    </message>
    <message>
        <source>The parameter &quot;%1&quot; takes 1, true, 0 or false, not &quot;%2&quot;</source>
        <translation>Der Parameter „%1“ nimmt 1, true, 0 oder false, nicht „%2“</translation>
    </message>
    <message>
        <source>%1 more warnings of the library</source>
        <translation>%1 weitere Warnungen der Bibliothek</translation>
    </message>
    <message>
        <source> (line %1, column %2)</source>
        <translation> (Zeile %1, Spalte %2)</translation>
    </message>
    <message>
        <source>The request&apos;s body %1</source>
        <translation>Der Inhalt der Anfrage %1</translation>
    </message>
    <message>
        <source>The return cannot be taken over completely; nothing was converted</source>
        <translation>Die Erklärung kann nicht vollständig übernommen werden; nichts wurde umgewandelt</translation>
    </message>
    <message>
        <source>The return breaks limits of its ELSTER types; no document was written (unchecked=1 writes it anyway)</source>
        <translation>Die Erklärung verletzt Grenzen ihrer ELSTER-Typen; es wurde kein Dokument geschrieben (unchecked=1 schreibt es trotzdem)</translation>
    </message>
    <message>
        <source>The body gives the key &quot;%1&quot; twice in one object (line %2, column %3)</source>
        <translation>Der Inhalt gibt den Schlüssel „%1“ zweimal in einem Objekt an (Zeile %2, Spalte %3)</translation>
    </message>
    <message>
        <source>The body is not JSON: %1 (at byte %2)</source>
        <translation>Der Inhalt ist kein JSON: %1 (bei Byte %2)</translation>
    </message>
    <message>
        <source>The body must be an object with one member, the array &quot;returns&quot;</source>
        <translation>Der Inhalt muss ein Objekt mit einem Element sein, dem Array „returns“</translation>
    </message>
    <message>
        <source>A batch holds at most %1 returns, not %2</source>
        <translation>Ein Stapel fasst höchstens %1 Erklärungen, nicht %2</translation>
    </message>
    <message>
        <source>Entry %1 of &quot;returns&quot; is neither a text nor an object {&quot;base64&quot;: text}</source>
        <translation>Eintrag %1 von „returns“ ist weder ein Text noch ein Objekt {&quot;base64&quot;: Text}</translation>
    </message>
    <message>
        <source>There is nothing at this path; GET /openapi.json describes the service</source>
        <translation>Unter diesem Pfad gibt es nichts; GET /openapi.json beschreibt den Dienst</translation>
    </message>
    <message>
        <source>%1 answers %2 only</source>
        <translation>%1 beantwortet nur %2</translation>
    </message>
    <message>
        <source>not &quot;%1&quot;</source>
        <translation>nicht „%1“</translation>
    </message>
    <message>
        <source>no Content-Type was given</source>
        <translation>es wurde kein Content-Type angegeben</translation>
    </message>
    <message>
        <source>POST %1 takes %2; %3</source>
        <translation>POST %1 nimmt %2; %3</translation>
    </message>
    <message>
        <source>The body is larger than any return: at most %1 bytes are read</source>
        <translation>Der Inhalt ist größer als jede Erklärung: höchstens %1 Bytes werden gelesen</translation>
    </message>
    <message>
        <source>The request has more than %1 header fields or more than %2 bytes of them</source>
        <translation>Die Anfrage hat mehr als %1 Kopfzeilen oder mehr als %2 Bytes davon</translation>
    </message>
    <message>
        <source>The body&apos;s length is given twice (Content-Length twice, or beside Transfer-Encoding)</source>
        <translation>Die Länge des Inhalts ist zweimal angegeben (Content-Length zweimal, oder neben Transfer-Encoding)</translation>
    </message>
    <message>
        <source>Too many requests are in flight; try again after Retry-After seconds</source>
        <translation>Zu viele Anfragen sind in Arbeit; nach Retry-After Sekunden erneut versuchen</translation>
    </message>
    <message>
        <source>The service is stopping and takes no new requests</source>
        <translation>Der Dienst wird beendet und nimmt keine neuen Anfragen an</translation>
    </message>
    <message>
        <source>The request could not be answered</source>
        <translation>Die Anfrage konnte nicht beantwortet werden</translation>
    </message>
    <message>
        <source>The parameter &quot;by&quot; takes position or number, not &quot;%1&quot;</source>
        <translation>Der Parameter „by“ nimmt position oder number, nicht „%1“</translation>
    </message>
    <message>
        <source>The parameter &quot;format&quot; takes json, xsd or report, not &quot;%1&quot;</source>
        <translation>Der Parameter „format“ nimmt json, xsd oder report, nicht „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the request&apos;s body %2</source>
        <translation>„%1“ im Inhalt der Anfrage %2</translation>
    </message>
    <message>
        <source>The return &quot;%1&quot; cannot be taken over completely; nothing was compared</source>
        <translation>Die Erklärung „%1“ kann nicht vollständig übernommen werden; nichts wurde verglichen</translation>
    </message>
    <message>
        <source>The body must be an object with two members, the returns &quot;before&quot; and &quot;after&quot;</source>
        <translation>Der Inhalt muss ein Objekt mit zwei Elementen sein, den Erklärungen „before“ und „after“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a text nor an object {&quot;base64&quot;: text}</source>
        <translation>„%1“ ist weder ein Text noch ein Objekt {&quot;base64&quot;: Text}</translation>
    </message>
</context>
</TS>
