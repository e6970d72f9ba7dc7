// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The README's code as it stands, compiled from the README itself and run: what a host copies has to work.
#include "testsupport.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/groups.h>

#include <QCoreApplication>
#include <QTranslator>

using namespace Formkern::EXML::E34A::V2021;

class Test_readme : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void germanMessages();
};

// Under the C locale (CTest runs this test with LC_ALL=C), where the
// user's locale names no German: the snippet loads German all the same, or
// warns, which fails the test.
void Test_readme::germanMessages()
{
    E34a_CType form;
    Anl_34a_2106330_CType annex;
    annex.Betr.append(Betr_m656925732_CType());
    form.Anl_34a.append(annex);
    form.Anl_34a[0].Betr[0].Betrieb.setValue(0, QVariant(), true);
    {
#include "readme_translator.inc"
        const QVector<Finding> findings = checkFields(form);
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().message(), QStringLiteral("0 ist keine Betriebsnummer von 1 bis 999"));
        QCoreApplication::removeTranslator(&translator);
    }
    QCOMPARE(checkFields(form).first().message(), QStringLiteral("0 is not a business number from 1 to 999"));
}

FORMKERN_TEST_MAIN(Test_readme)
#include "tst_readme.moc"
