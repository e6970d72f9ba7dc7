// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Input a host may be handed from anywhere: absurd nesting, far too many
// entries, every JSON type under every key, huge texts, duplicate and unknown
// keys. Each ends in the documented result, without a crash.
#include "testsupport.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/groups.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamReader>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

const QString businessLimit
    = Formkern::Test::listLimitWarning("Formkern::EXML::E34A::V2021::Betr_m656925732_CType", 999);
const QString annexLimit = Formkern::Test::listLimitWarning("Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType", 2);

QJsonObject saved(const QJsonObject &form)
{
    QJsonObject withVersion = form;
    withVersion.insert(QStringLiteral("Version"), 2021);
    return QJsonObject{{QStringLiteral("E34a"), withVersion}};
}

E34a_CType read(const QJsonObject &document)
{
    E34a_CType form;
    form.readJSON(document);
    return form;
}

bool wellFormed(const E34a_CType &form)
{
    QXmlStreamReader reader(elsterDocument(form, false));
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// `depth` levels of objects (or arrays) around a small core.
QJsonValue nested(int depth, bool arrays, const QString &key)
{
    QJsonValue value = QJsonObject{{QStringLiteral("value"), QStringLiteral("x")}};
    for (int i = 0; i < depth; ++i) {
        if (arrays)
            value = QJsonArray{value};
        else
            value = QJsonObject{{key, value}};
    }
    return value;
}

// The value at `path` replaced; a path step is a key or an array index.
QJsonValue replaced(const QJsonValue &tree, const QStringList &path, int at, const QJsonValue &value)
{
    if (at == path.size())
        return value;
    if (tree.isArray()) {
        QJsonArray array = tree.toArray();
        const int index = path.at(at).toInt();
        array[index] = replaced(array.at(index), path, at + 1, value);
        return array;
    }
    QJsonObject object = tree.toObject();
    object[path.at(at)] = replaced(object.value(path.at(at)), path, at + 1, value);
    return object;
}

void collectPaths(const QJsonValue &tree, const QStringList &prefix, QList<QStringList> &paths)
{
    if (tree.isArray()) {
        const QJsonArray array = tree.toArray();
        for (int i = 0; i < array.size(); ++i) {
            const QStringList path = prefix + QStringList{QString::number(i)};
            paths.append(path);
            collectPaths(array.at(i), path, paths);
        }
    } else if (tree.isObject()) {
        const QJsonObject object = tree.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QStringList path = prefix + QStringList{it.key()};
            paths.append(path);
            collectPaths(it.value(), path, paths);
        }
    }
}

// What the library makes of `value` where the saved form expects the kind of
// value that stands at the end of `path`: leaf texts are strings, lists are
// arrays, their entries and every other key objects.
QJsonValue asRead(const QStringList &path, const QJsonValue &value)
{
    const QString last = path.last();
    if (last == QLatin1String("value") || last == QLatin1String("alias"))
        return value.toString();
    if (last.endsWith(QLatin1String("_Array")))
        return value.toArray();
    return value.toObject();
}

} // namespace

class Test_adversarial : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void deepNesting_data();
    void deepNesting();
    void tooManyEntries_data();
    void tooManyEntries();
    void everyKeyEveryType();
    void wrongVersionTypes_data();
    void wrongVersionTypes();
    void hugeTexts();
    void hugeNumberText();
    void duplicateKeys();
    void unknownKeysEverywhere();
};

void Test_adversarial::deepNesting_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("arrays");
    QTest::addColumn<int>("annexes");

    // Below a key the form does not know, inside a group that repeats its
    // own name, and as nested arrays where the list of annexes stands.
    QTest::addRow("unknown key") << QStringLiteral("Anhang") << false << 0;
    QTest::addRow("header in header") << QStringLiteral("Vorsatz") << false << 0;
    QTest::addRow("arrays as annexes") << QStringLiteral("Anl_34a_Array") << true << 1;
}

void Test_adversarial::deepNesting()
{
    QFETCH(QString, key);
    QFETCH(bool, arrays);
    QFETCH(int, annexes);

    QJsonObject form;
    form.insert(key, nested(10000, arrays, key));
    const E34a_CType result = read(saved(form));

    // Nothing below the first level names a field: the form holds at most a
    // default annex, made of the first array entry.
    E34a_CType expected;
    for (int i = 0; i < annexes; ++i)
        expected.Anl_34a.append(Anl_34a_2106330_CType());
    QVERIFY(result == expected);
    QVERIFY(wellFormed(result));
}

void Test_adversarial::tooManyEntries_data()
{
    QTest::addColumn<bool>("annexes");
    QTest::addRow("100000 businesses") << false;
    QTest::addRow("100000 annexes") << true;
}

void Test_adversarial::tooManyEntries()
{
    QFETCH(bool, annexes);
    const int entries = 100000;

    Betr_m656925732_CType business;
    business.Betrieb.setValue(7);
    QJsonObject businessObject;
    business.writeJSON(businessObject, false);

    QJsonArray list;
    for (int i = 0; i < entries; ++i)
        list.append(annexes ? QJsonValue(QJsonObject{{QStringLiteral("Betr_Array"), QJsonArray{businessObject}}})
                            : QJsonValue(businessObject));

    QJsonObject form;
    if (annexes)
        form.insert(QStringLiteral("Anl_34a_Array"), list);
    else
        form.insert(QStringLiteral("Anl_34a_Array"), QJsonArray{QJsonObject{{QStringLiteral("Betr_Array"), list}}});

    const int limit = annexes ? int(E34a_CType::Anl_34a_maxIndex) : int(Anl_34a_2106330_CType::Betr_maxIndex);
    E34a_CType result;
    {
        const Formkern::Test::CapturedWarnings warnings;
        result = read(saved(form));
        const QList<QPair<QString, int>> expected = {{annexes ? annexLimit : businessLimit, entries - limit}};
        QCOMPARE(warnings.counts(), expected);
    }
    {
        // The check names the list once, however long it is, and logs nothing.
        const Formkern::Test::CapturedWarnings warnings;
        const QVector<Finding> findings = checkSaved(saved(form));
        QCOMPARE(warnings.counts(), (QList<QPair<QString, int>>()));
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().code, Finding::Code::ListBeyondLimit);
        QCOMPARE(findings.first().count, qint64(entries));
        QCOMPARE(findings.first().limit, qint64(limit));
    }

    if (annexes) {
        QCOMPARE(result.Anl_34a.size(), limit);
        for (const Anl_34a_2106330_CType &annex : result.Anl_34a)
            QCOMPARE(annex.Betr.size(), 1);
    } else {
        QCOMPARE(result.Anl_34a.size(), 1);
        QCOMPARE(result.Anl_34a.at(0).Betr.size(), limit);
        QVERIFY(result.Anl_34a.at(0).Betr.at(limit - 1) == business);
    }
    QVERIFY(wellFormed(result));
}

// Every key of the complete structure, and every entry of its lists, given
// each JSON type in turn: the form must come out as if the value had been
// converted to what the key expects (an object, an array, a string).
void Test_adversarial::everyKeyEveryType()
{
    E34a_CType complete;
    QJsonObject document;
    complete.writeJSON(document, true);
    // One person too, so that the shared list is walked as well.
    QJsonObject &withPerson = document;
    const QStringList personPath = {QStringLiteral("E34a"), QStringLiteral("Anl_34a_Array"), QStringLiteral("0"),
        QStringLiteral("Betr_Array"), QStringLiteral("0"), QStringLiteral("Nachverst"), QStringLiteral("Uebertragung"),
        QStringLiteral("Uebern_Pers_Array")};
    Uebern_Pers_m792047270_CType person;
    QJsonObject personObject;
    person.writeJSON(personObject, true);
    withPerson = replaced(document, personPath, 0, QJsonArray{personObject}).toObject();

    QList<QStringList> paths;
    collectPaths(document, {}, paths);
    QVERIFY(paths.size() > 150);

    const QList<QJsonValue> values = {QJsonValue(QJsonValue::Null), QJsonValue(true), QJsonValue(0), QJsonValue(-2.5),
        QJsonValue(QString()), QJsonValue(QJsonArray()), QJsonValue(QJsonArray{QJsonObject()}),
        QJsonValue(QJsonObject()), QJsonValue(QJsonObject{{QStringLiteral("value"), QString()}})};
    int compared = 0;
    for (const QStringList &path : paths) {
        if (path == QStringList{QStringLiteral("E34a")}
            || path == QStringList{QStringLiteral("E34a"), QStringLiteral("Version")})
            continue;
        for (const QJsonValue &value : values) {
            const E34a_CType given = read(replaced(document, path, 0, value).toObject());
            const E34a_CType converted = read(replaced(document, path, 0, asRead(path, value)).toObject());
            const QString where = path.join(QLatin1Char('/')) + QStringLiteral(" = ")
                + QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
            QVERIFY2(given == converted, qPrintable(where));
            QVERIFY2(wellFormed(given), qPrintable(where));
            // What readJSON converted, the check reports.
            if (asRead(path, value) != value)
                QVERIFY2(!checkSaved(replaced(document, path, 0, value).toObject()).isEmpty(), qPrintable(where));
            ++compared;
        }
    }
    QVERIFY(compared > 1000);
}

void Test_adversarial::wrongVersionTypes_data()
{
    QTest::addColumn<QJsonValue>("version");
    QTest::addRow("null") << QJsonValue(QJsonValue::Null);
    QTest::addRow("true") << QJsonValue(true);
    QTest::addRow("text") << QJsonValue(QStringLiteral("2021"));
    QTest::addRow("not whole") << QJsonValue(2021.5);
    QTest::addRow("array") << QJsonValue(QJsonArray{2021});
    QTest::addRow("object") << QJsonValue(QJsonObject{{QStringLiteral("Version"), 2021}});
    QTest::addRow("huge") << QJsonValue(1e300);
}

void Test_adversarial::wrongVersionTypes()
{
    QFETCH(QJsonValue, version);
    QJsonObject form{{QStringLiteral("Version"), version},
        {QStringLiteral("Vorsatz"),
            QJsonObject{{QStringLiteral("AbsOrt"), QJsonObject{{QStringLiteral("value"), QStringLiteral("Ulm")}}}}}};
    QVERIFY(read(QJsonObject{{QStringLiteral("E34a"), form}}) == E34a_CType());
}

void Test_adversarial::hugeTexts()
{
    const QString text(16 * 1024 * 1024, QLatin1Char('x'));
    E34a_CType form;
    form.Vorsatz.AbsName.setValue(text, text);
    QVERIFY(wellFormed(form));
    QJsonObject document;
    form.writeJSON(document, false);
    const E34a_CType restored = read(document);
    QVERIFY(restored == form);
    QCOMPARE(restored.Vorsatz.AbsName.getValue().size(), text.size());
    // Taken over whole, and one finding for its length.
    QVERIFY(checkSaved(document).isEmpty());
    const QVector<Finding> findings = checkFields(restored);
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings.first().code, Finding::Code::TooLong);
    QCOMPARE(findings.first().count, qint64(text.size()));
}

// A long run of digits does not fit the 32 bits of a whole-number field: it
// is reported once, with the text, and the field stays unfilled.
void Test_adversarial::hugeNumberText()
{
    const QString digits(1024 * 1024, QLatin1Char('9'));
    QJsonObject form{{QStringLiteral("Vorsatz"),
        QJsonObject{{QStringLiteral("AbsPlz"), QJsonObject{{QStringLiteral("value"), digits}}}}}};
    Formkern::Test::expectWarning(Formkern::Test::parseWarning("QString::toInt()", digits));
    const E34a_CType result = read(saved(form));
    const QVector<Finding> findings = checkSaved(saved(form));
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings.first().code, Finding::Code::NotStorable);
    QCOMPARE(result.Vorsatz.AbsPlz.getValue(), 0);
    QVERIFY(!result.Vorsatz.AbsPlz.isDruckNull());
    QVERIFY(result.Vorsatz.AbsPlz.isEmptyXML());
}

// Qt's parser keeps the last of duplicate keys; the form reads what it kept.
void Test_adversarial::duplicateKeys()
{
    const QByteArray text = R"({"E34a": {"Version": 2020, "Version": 2021,
        "Vorsatz": {"AbsOrt": {"value": "Ulm"}, "AbsOrt": {"value": "Bonn", "value": "Köln"}},
        "Vorsatz": {"AbsName": {"value": "Erika"}}}})";
    // Qt 5.15's parser leaks the object of a key that is given twice; that is
    // Qt's, not the form's, so the leak checker looks away while it parses.
    const QJsonObject parsed = Formkern::Test::parseJson(text).object();
    const E34a_CType result = read(parsed);
    E34a_CType expected;
    expected.Vorsatz.AbsName.setValue(QStringLiteral("Erika"));
    QVERIFY(result == expected);
}

void Test_adversarial::unknownKeysEverywhere()
{
    E34a_CType complete;
    QJsonObject document;
    complete.writeJSON(document, true);
    const E34a_CType plain = read(document);

    // An unknown key beside every key of every object.
    std::function<QJsonValue(const QJsonValue &)> widen = [&](const QJsonValue &value) -> QJsonValue {
        if (value.isArray()) {
            QJsonArray array;
            for (const QJsonValue &entry : value.toArray())
                array.append(widen(entry));
            return array;
        }
        if (!value.isObject())
            return value;
        QJsonObject object;
        const QJsonObject original = value.toObject();
        for (auto it = original.begin(); it != original.end(); ++it)
            object.insert(it.key(), widen(it.value()));
        object.insert(QStringLiteral("Unbekannt"), QJsonArray{1, QStringLiteral("x"), QJsonObject()});
        object.insert(QStringLiteral("value_"), 1);
        return object;
    };
    const QJsonObject widened = widen(document).toObject();
    QVERIFY(widened != document);
    QVERIFY(read(widened) == plain);

    // The check names both keys of every object of the document.
    int objects = 0;
    std::function<void(const QJsonValue &)> count = [&](const QJsonValue &value) {
        if (value.isObject())
            ++objects;
        const QJsonArray entries = value.isArray() ? value.toArray() : QJsonArray();
        for (const QJsonValue &entry : entries)
            count(entry);
        const QJsonObject members = value.toObject();
        for (auto it = members.begin(); it != members.end(); ++it)
            count(it.value());
    };
    count(document);
    const QVector<Finding> findings = checkSaved(widened);
    QCOMPARE(findings.size(), 2 * objects);
    for (const Finding &f : findings)
        QCOMPARE(f.code, Finding::Code::UnknownKey);
}

FORMKERN_TEST_MAIN(Test_adversarial)
#include "tst_adversarial.moc"
