// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Debug output: every leaf and group in one line, the filled leaves with
// their paths, values and aliases, alike under Qt 5 and Qt 6.

#include "testsupport.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/debug.h>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

template <class T>
QString logged(const T &value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

} // namespace

class Test_debug : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void leaves_data()
    {
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("expected");

        GanzzahlPosOhneFuehrNull_MaxVK12_CType amount;
        QTest::addRow("default") << logged(amount) << "GanzzahlPosOhneFuehrNull_MaxVK12_CType() ";
        amount.setValue(148500, QVariant(QStringLiteral("row-7")), false);
        QTest::addRow("number and alias")
            << logged(amount) << "GanzzahlPosOhneFuehrNull_MaxVK12_CType(148500 alias=\"row-7\") ";
        String_MinL4_MaxL4_Musterm1643987249_CType year;
        year.setDruckNull(true);
        QTest::addRow("printed zero") << logged(year) << "String_MinL4_MaxL4_Musterm1643987249_CType(0 (printed)) ";
        String_MinL1_MaxL29_CType town;
        town.setValue(QStringLiteral("M\u00fcnchen \"Mitte\"\n"));
        QTest::addRow("text, quoted and escaped")
            << logged(town) << "String_MinL1_MaxL29_CType(\"M\u00fcnchen \\\"Mitte\\\"\\n\") ";
        Enum_Vorsatz_Vorgang_CType procedure;
        procedure.setValue(1, QVariant(2));
        QTest::addRow("enumeration by name, alias of a number")
            << logged(procedure) << "Enum_Vorsatz_Vorgang_CType(Veranlagung alias=\"2\") ";
        DatumTTpMMpJJJJBekanntBaseCType date;
        date.setValue(QDate(2021, 7, 1));
        QTest::addRow("date") << logged(date) << "DatumTTpMMpJJJJBekanntBaseCType(01.07.2021) ";
        IDNrBaseCType id;
        id.setValue(quint64(4452397610));
        QTest::addRow("identification number") << logged(id) << "IDNrBaseCType(04452397610) ";
        Ja1BaseCType flag;
        flag.setAlias(QVariant(QStringLiteral("")));
        QTest::addRow("alias only, and empty") << logged(flag) << "Ja1BaseCType(alias=\"\") ";
    }

    void leaves()
    {
        QFETCH(QString, logged);
        QFETCH(QString, expected);
        QCOMPARE(logged, expected);
    }

    // A business in one line, and the whole return with its list entries.
    void groups()
    {
        E34a_CType form;
        form.readJSON(Formkern::Test::readJsonFile(QStringLiteral(FORMKERN_EXAMPLES "/return.json")));
        QCOMPARE(logged(form.Anl_34a.at(0).Betr.at(0)),
            QStringLiteral(
                "Betr_m656925732_CType(Betrieb=1, E2910001=\"Schreinerei Erika Mustermann\", "
                "E2910002=\"Musterstra\u00dfe 12, 80331 M\u00fcnchen\", Ek_Art/E2910041=Gewerbebetrieb, "
                "Betriebsbez/Bezeichnung=\"Schreinerei\", Beg_Betr/E2910061=148500, Beg_Betr/E2910071=12000, "
                "Beg_Betr/E2910081=60000, Beg_Betr/E2910091=60000, Beg_Betr/E2910101=0 (printed), "
                "Beg_Betr/E2910121=60000) "));
        const QString whole = logged(form);
        QVERIFY(!whole.contains(QLatin1Char('\n')));
        QVERIFY2(whole.contains(QStringLiteral(", Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Uebern_Pers[1]/Name="
                                               "\"Max Mustermann\", ")),
            qPrintable(whole));
        QVERIFY(
            whole.startsWith(QStringLiteral("E34a_CType(Anl_34a[1]/Person=PersonA, Anl_34a[1]/Betr[1]/Betrieb=1, ")));
        QVERIFY(whole.endsWith(QStringLiteral("Vorsatz/Rueckuebermittlung/Bescheid=Ja) ")));
        QCOMPARE(logged(Entn_BW_1341750065_CType()), QStringLiteral("Entn_BW_1341750065_CType() "));
        QCOMPARE(logged(Weit_Ang_1341750065_CType()), QStringLiteral("Weit_Ang_1341750065_CType() "));
    }

    // A list: its type, its size (default entries show no leaf), then the
    // filled leaves of its entries, the paths counted from 1 as in a group.
    void lists_data()
    {
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("expected");

        E34a_CType form;
        form.readJSON(Formkern::Test::readJsonFile(QStringLiteral(FORMKERN_EXAMPLES "/return.json")));
        Anl_34a_2106330_CType annex;
        QTest::addRow("empty") << logged(annex.Betr) << "SafeArray<Betr_m656925732_CType,999>(size=0) ";
        annex.Betr.append(Betr_m656925732_CType());
        Betr_m656925732_CType second;
        second.Betrieb.setValue(2, QVariant(QStringLiteral("b")), false);
        second.Beg_Betr.E2910101.setDruckNull(true);
        annex.Betr.append(second);
        QTest::addRow("default entry, then a filled one")
            << logged(annex.Betr)
            << "SafeArray<Betr_m656925732_CType,999>(size=2, [2]/Betrieb=2 alias=\"b\", [2]/Beg_Betr/E2910101=0 "
               "(printed)) ";
        QTest::addRow("annexes")
            << logged(form.Anl_34a).left(90)
            << "SafeArray<Anl_34a_2106330_CType,2>(size=1, [1]/Person=PersonA, [1]/Betr[1]/Betrieb=1, [1]/";
        const Formkern::EXML::Uebertragung_1341750065_CType &transfer
            = form.Anl_34a.at(0).Betr.at(1).Nachverst.Uebertragung;
        QTest::addRow("transferees")
            << logged(transfer.Uebern_Pers)
            << "SafeArray<Uebern_Pers_m792047270_CType,20>(size=1, [1]/Name=\"Max Mustermann\", "
               "[1]/IdNr=57549285017) ";
    }

    void lists()
    {
        QFETCH(QString, logged);
        QFETCH(QString, expected);
        QCOMPARE(logged, expected);
        QVERIFY(!logged.contains(QLatin1Char('\n')));
    }

    // A finding: its code, then the members that are set.
    void findings_data()
    {
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("expected");

        Finding bare;
        bare.code = Finding::Code::NoReturn;
        QTest::addRow("code only") << logged(bare) << "Finding(code=NoReturn) ";

        E34a_CType form;
        form.Vorsatz.AbsOrt.setValue(QString::fromUtf8("M\u00fcnchen\u00a0\u20ac"));
        Anl_34a_2106330_CType annex;
        annex.Betr.append(Betr_m656925732_CType());
        annex.Betr[0].Betrieb.setValue(1000);
        form.Anl_34a.append(annex);
        const QVector<Finding> checked = checkFields(form);
        QCOMPARE(checked.size(), 2);
        QTest::addRow("business number") << logged(checked.at(0))
                                         << "Finding(code=NotBusinessNumber, path=E34a/Anl_34a[1]/Betr[1]/Betrieb, "
                                            "text=\"1000\", limit=999) ";
        QTest::addRow("bad character")
            << logged(checked.at(1))
            << QString::fromUtf8(
                   "Finding(code=BadCharacter, path=E34a/Vorsatz/AbsOrt, text=\"M\u00fcnchen\u00a0\u20ac\", "
                   "count=1, position=7, character=U+00A0) ");

        Finding all;
        all.code = Finding::Code::NotAString;
        all.path = {{QStringLiteral("E34a"), -1}, {QStringLiteral("Vorsatz"), -1}, {QStringLiteral("AbsOrt"), -1}};
        all.key = QStringLiteral("alias");
        all.jsonType = QJsonValue::Double;
        all.line = 3;
        all.column = 14;
        QTest::addRow("saved, with a place in a document")
            << logged(all)
            << "Finding(code=NotAString, path=E34a/Vorsatz/AbsOrt, key=\"alias\", jsonType=number, line=3, column=14) ";
    }

    void findings()
    {
        QFETCH(QString, logged);
        QFETCH(QString, expected);
        QCOMPARE(logged, expected);
    }
};

FORMKERN_TEST_MAIN(Test_debug)
#include "tst_debug.moc"
