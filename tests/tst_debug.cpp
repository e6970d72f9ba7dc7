// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Debug output: every leaf and group in one line, the filled leaves with
// their paths, values and aliases, alike under Qt 5 and Qt 6.

#include "testsupport.h"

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
};

FORMKERN_TEST_MAIN(Test_debug)
#include "tst_debug.moc"
