// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// A host that links formkern_34a alone, not formkern_common: the helpers of
// core/ (EnumType, SafeArray, SteuerIdNr) must need nothing else.

#include <core/enumtype.h>
#include <core/safearray.h>
#include <core/steueridnr.h>
#include <e34a/v2021/leaves.h>

#include <QtTest>

using Procedure = Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType;
using ProcedureValue = Formkern::EnumType<Procedure::Type>;

class Test_linkalone : public QObject
{
    Q_OBJECT

private slots:
    // A name and a number, the ways EnumType reads a value.
    void enumTypeReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Procedure::Type>("value");
        QTest::addRow("name") << QStringLiteral("Veranlagung") << Procedure::Type::Veranlagung;
        QTest::addRow("number") << QStringLiteral(" +01 ") << Procedure::Type::Veranlagung;
        QTest::addRow("number and NUL") << QStringLiteral("1\u0000") << Procedure::Type::None;
    }

    void enumTypeReads()
    {
        QFETCH(QString, text);
        QFETCH(Procedure::Type, value);
        QCOMPARE(ProcedureValue::fromString(text).getValue(), value);
        QCOMPARE(ProcedureValue::fromInt(int(value)).getValue(), value);
    }

    // The form's own leaf, and the list and the number of core/.
    void coreHelpers()
    {
        Procedure procedure;
        procedure.setValue(QStringLiteral("1"));
        QCOMPARE(procedure.toString(), QStringLiteral("Veranlagung"));

        Formkern::SafeArray<Procedure, 2> list;
        list.append(procedure);
        QCOMPARE(list.size(), 1);
        QVERIFY(list.at(0) == procedure);

        const Formkern::SteuerIdNr id(4452397610u);
        QCOMPARE(id.getValue(), quint64(4452397610u));
        QCOMPARE(int(Formkern::SteuerIdNr::Length), 11);
    }
};

QTEST_GUILESS_MAIN(Test_linkalone)
#include "tst_linkalone.moc"
