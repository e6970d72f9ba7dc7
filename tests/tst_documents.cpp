// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Whole returns against the reference documents of the data folder: every
// saved return "<name>.json" stands beside "<name>.xml", the ELSTER document
// that it must produce.

#include "testsupport.h"

#include <e34a/v2021/groups.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QXmlStreamReader>

using Formkern::EXML::E34A::V2021::E34a_CType;

namespace {

const QString formNamespace = QStringLiteral("http://finkonsens.de/elster/elstererklaerung/e34a/v2021");

// The children of every ELSTER element of the form, in the order of the
// members in groups.h and group_types.h. Elements not listed are leaves.
const QHash<QString, QStringList> &childOrder()
{
    static const QHash<QString, QStringList> order = {
        {QStringLiteral("E34a"), {"Anl_34a", "Anl_34a_StB", "Vorsatz"}},
        {QStringLiteral("Anl_34a"), {"Person", "Betr"}},
        {QStringLiteral("Betr"),
            {"Betrieb", "E2910001", "E2910002", "Ek_Art", "Betriebsbez", "Festgest_Nachverst", "Beg_Betr", "Nachverst",
                "Uebernahme"}},
        {QStringLiteral("Ek_Art"), {"E2910041"}},
        {QStringLiteral("Betriebsbez"), {"Bezeichnung"}},
        {QStringLiteral("Festgest_Nachverst"), {"Betrag"}},
        {QStringLiteral("Beg_Betr"),
            {"E2910061", "E2910071", "E2910081", "E2910091", "E2910101", "E2910111", "E2910121", "E2910131"}},
        {QStringLiteral("Nachverst"), {"Entn_BW", "Uebertragung", "Weit_Ang"}},
        {QStringLiteral("Entn_BW"), {"E2910141", "E2910151", "E2910161"}},
        {QStringLiteral("Uebertragung"), {"Art", "Uebern_Pers"}},
        {QStringLiteral("Art"), {"E2910171", "Datum"}},
        {QStringLiteral("Uebern_Pers"), {"Name", "IdNr"}},
        {QStringLiteral("Weit_Ang"),
            {"Veraeusserung_Aufgabe", "Einbringung_Umwandlung", "Wechsel_Gewinnermittlung", "Antrag_Nachverst",
                "Betrag_Stundung", "Betrag_Nachverst"}},
        {QStringLiteral("Uebernahme"), {"Betrag_Uebernommen", "Betrag_Verbleibend"}},
        {QStringLiteral("Anl_34a_StB"), {"Erlaeuterungen"}},
        {QStringLiteral("Vorsatz"),
            {"Unterfallart", "Vorgang", "StNr", "Ordnungsbegriff", "ID", "IDEhefrau", "Zeitraum", "AbsName", "AbsStr",
                "AbsPlz", "AbsOrt", "Copyright", "TeleNummer", "OrdNrArt", "Rueckuebermittlung"}},
        {QStringLiteral("Rueckuebermittlung"),
            {"Bescheid", "ArtRueckuebermittlung", "SchluesselRueckuebermittlung", "AdresseRueckuebermittlung"}},
    };
    return order;
}

// Elements that may follow each other as a run of siblings.
bool isRepeated(const QString &element)
{
    return element == QLatin1String("Anl_34a") || element == QLatin1String("Betr")
        || element == QLatin1String("Uebern_Pers");
}

QString dataPath(const QString &name) { return QStringLiteral(FORMKERN_TEST_DATA "/") + name; }

E34a_CType formFromFile(const QString &jsonFile)
{
    E34a_CType form;
    form.readJSON(Formkern::Test::readJsonFile(dataPath(jsonFile)));
    return form;
}

// Compares two texts line by line; on a difference `report` names the first
// differing line with both versions.
bool sameLines(const QByteArray &actual, const QByteArray &expected, QByteArray &report)
{
    const QList<QByteArray> actualLines = actual.split('\n');
    const QList<QByteArray> expectedLines = expected.split('\n');
    const int count = qMax(actualLines.size(), expectedLines.size());
    for (int i = 0; i < count; ++i) {
        const QByteArray a = i < actualLines.size() ? actualLines.at(i) : QByteArray("<end of text>");
        const QByteArray e = i < expectedLines.size() ? expectedLines.at(i) : QByteArray("<end of text>");
        if (a != e) {
            report
                = "first difference in line " + QByteArray::number(i + 1) + ":\n   actual: " + a + "\n expected: " + e;
            return false;
        }
    }
    return true;
}

// One open element while reading: its name and the position, in its
// parent's order list, of the last child seen.
struct OpenElement
{
    QString name;
    int lastChild = -1;
    QString lastChildName;
};

// Reads the document and checks every element's children against the
// order list of its parent. Returns an empty text when all is well.
QString orderViolation(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    QVector<OpenElement> stack;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            if (reader.namespaceUri() != formNamespace)
                return QStringLiteral("element %1 is in namespace '%2'").arg(name, reader.namespaceUri().toString());
            if (stack.isEmpty()) {
                if (name != QLatin1String("E34a"))
                    return QStringLiteral("root element is %1").arg(name);
            } else {
                OpenElement &parent = stack.last();
                const auto it = childOrder().constFind(parent.name);
                if (it == childOrder().constEnd())
                    return QStringLiteral("leaf %1 holds the element %2").arg(parent.name, name);
                const int position = it->indexOf(name);
                if (position < 0)
                    return QStringLiteral("%1 holds the unknown element %2").arg(parent.name, name);
                if (position < parent.lastChild || (position == parent.lastChild && !isRepeated(name)))
                    return QStringLiteral("in %1, %2 follows %3").arg(parent.name, name, parent.lastChildName);
                parent.lastChild = position;
                parent.lastChildName = name;
            }
            stack.append({name, -1, QString()});
        } else if (reader.isEndElement()) {
            stack.removeLast();
        }
    }
    if (reader.hasError())
        return QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    return QString();
}

} // namespace

class Test_documents : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // ---- each saved return beside its ELSTER document --------------------
    void jsonGivesReferenceXml_data() { addDocumentRows(); }
    void jsonGivesReferenceXml()
    {
        QFETCH(QString, jsonFile);
        QFETCH(QString, xmlFile);
        QVERIFY2(QFileInfo::exists(dataPath(xmlFile)), qPrintable(xmlFile + QStringLiteral(" is missing")));

        const QByteArray actual = elsterDocument(formFromFile(jsonFile), true);
        QByteArray report;
        QVERIFY2(sameLines(actual, Formkern::Test::readFile(dataPath(xmlFile)), report), report.constData());
    }

    void jsonSavesBackUnchanged_data() { addDocumentRows(); }
    void jsonSavesBackUnchanged()
    {
        QFETCH(QString, jsonFile);
        const QJsonObject reference = Formkern::Test::readJsonFile(dataPath(jsonFile));
        E34a_CType form;
        form.readJSON(reference);

        const QJsonDocument saved(Formkern::Test::jsonOf(form, false));
        const QJsonDocument expected(reference);
        QByteArray report;
        if (saved != expected)
            sameLines(saved.toJson(), expected.toJson(), report);
        QVERIFY2(saved == expected, report.constData());
    }

    void writtenXmlFollowsSchemaOrder_data() { addDocumentRows(); }
    void writtenXmlFollowsSchemaOrder()
    {
        QFETCH(QString, jsonFile);
        const QString violation = orderViolation(elsterDocument(formFromFile(jsonFile), true));
        QVERIFY2(violation.isEmpty(), qPrintable(violation));
    }

    void savedReturnRestoresEqualForm_data() { addDocumentRows(); }
    void savedReturnRestoresEqualForm()
    {
        QFETCH(QString, jsonFile);
        const E34a_CType original = formFromFile(jsonFile);
        QVERIFY(!original.isEmpty());

        E34a_CType restored;
        restored.readJSON(Formkern::Test::jsonOf(original, false));
        QVERIFY(restored == original);
    }

    // ---- the full return is a complete sample of the form ---------------
    // Every element of the form occurs in the full return at least once, and
    // the persons list holds two entries, so that the rows above reach every
    // field of every group.
    void fullReturnUsesEveryElement()
    {
        QXmlStreamReader reader(Formkern::Test::readFile(dataPath(QStringLiteral("full-return.xml"))));
        QHash<QString, QSet<QString>> seen;
        QStringList open;
        int persons = 0;
        int maxPersonsInOneList = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                const QString name = reader.name().toString();
                if (!open.isEmpty())
                    seen[open.last()].insert(name);
                if (name == QLatin1String("Uebertragung"))
                    persons = 0;
                if (name == QLatin1String("Uebern_Pers"))
                    maxPersonsInOneList = qMax(maxPersonsInOneList, ++persons);
                open.append(name);
            } else if (reader.isEndElement()) {
                open.removeLast();
            }
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));

        for (auto it = childOrder().constBegin(); it != childOrder().constEnd(); ++it) {
            for (const QString &child : it.value()) {
                QVERIFY2(seen.value(it.key()).contains(child),
                    qPrintable(QStringLiteral("%1 never holds %2").arg(it.key(), child)));
            }
        }
        QCOMPARE(maxPersonsInOneList, 2);
    }

private:
    static void addDocumentRows()
    {
        QTest::addColumn<QString>("jsonFile");
        QTest::addColumn<QString>("xmlFile");
        const QDir data(QStringLiteral(FORMKERN_TEST_DATA));
        const QStringList returns = data.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        QVERIFY2(!returns.isEmpty(), "no saved returns in the data folder");
        for (const QString &jsonFile : returns) {
            const QString name = QFileInfo(jsonFile).completeBaseName();
            QTest::addRow("%s", qPrintable(name)) << jsonFile << name + QStringLiteral(".xml");
        }
    }
};

FORMKERN_TEST_MAIN(Test_documents)
#include "tst_documents.moc"
