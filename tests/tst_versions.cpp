// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Two version folders in one program: the library's 2021 and the test's
// small 2099 (tests/v2099/), whose names of the document and field tables
// stand beside 2021's in this one translation unit and whose group
// operations link beside formkern_34a's. Each root writes its own version.

#include "testsupport.h"

#include <e34a/v2021/format_p.h>
#include <e34a/v2021/groups.h>
#include <e34a/v2021/tables_p.h>
#include <e34a/v2099/format_p.h>
#include <e34a/v2099/groups.h>
#include <e34a/v2099/tables_p.h>

#include <QJsonDocument>

namespace V2021 = Formkern::EXML::E34A::V2021;
namespace V2099 = Formkern::EXML::E34A::V2099;

namespace {

V2099::E34a_CType form2099()
{
    V2099::E34a_CType form;
    form.Entn_BW.E2910141.setValue(8000);
    form.Entn_BW.E2910161.setValue(QStringLiteral("Hausbau"));
    return form;
}

V2021::E34a_CType form2021()
{
    V2021::E34a_CType form;
    form.Vorsatz.Zeitraum.setValue(2021);
    return form;
}

QByteArray compact(const QJsonObject &obj) { return QJsonDocument(obj).toJson(QJsonDocument::Compact); }

} // namespace

class Test_versions : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // Each version's names, under the same function names.
    void documentNames()
    {
        QCOMPARE(V2021::Format::rootElement(), V2099::Format::rootElement());
        QCOMPARE(V2021::Format::versionText(), QStringLiteral("2021"));
        QCOMPARE(V2099::Format::versionText(), QStringLiteral("2099"));
        QCOMPARE(
            V2021::Format::namespaceName(), QStringLiteral("http://finkonsens.de/elster/elstererklaerung/e34a/v2021"));
        QCOMPARE(
            V2099::Format::namespaceName(), QStringLiteral("http://finkonsens.de/elster/elstererklaerung/e34a/v2099"));
    }

    // Each root writes its element with its own version and namespace.
    void eachRootWritesItsOwnDocument()
    {
        QCOMPARE(Formkern::Test::xmlOf(form2099()),
            QStringLiteral(
                "<w><E34a version=\"2099\" xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2099\">"
                "<Entn_BW><E2910141>8000</E2910141><E2910161>Hausbau</E2910161></Entn_BW></E34a></w>"));
        QCOMPARE(Formkern::Test::xmlOf(form2021()),
            QStringLiteral(
                "<w><E34a version=\"2021\" xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2021\">"
                "<Vorsatz><Zeitraum>2021</Zeitraum></Vorsatz></E34a></w>"));
        QCOMPARE(compact(Formkern::Test::jsonOf(form2099(), false)),
            QByteArray(R"({"E34a":{"Entn_BW":{"E2910141":{"value":"8000"},"E2910161":{"value":"Hausbau"}},)"
                       R"("Version":2099}})"));
        QCOMPARE(compact(Formkern::Test::jsonOf(V2099::E34a_CType(), true)),
            QByteArray(R"({"E34a":{"Entn_BW":{"E2910141":{"alias":"","value":"0"},"E2910151":{"alias":"","value":"0"},)"
                       R"("E2910161":{"alias":"","value":""}},"Version":2099}})"));
    }

    // Each reads its own saved return only, and the 2099 group's fold works
    // as 2021's does.
    void eachRootReadsItsOwnVersion()
    {
        const QJsonObject saved2099 = Formkern::Test::jsonOf(form2099(), false);
        const QJsonObject saved2021 = Formkern::Test::jsonOf(form2021(), false);

        V2099::E34a_CType read2099;
        read2099.readJSON(saved2099);
        QVERIFY(read2099 == form2099());
        QVERIFY(!read2099.isEmpty());
        V2099::E34a_CType notRead2099;
        notRead2099.readJSON(saved2021);
        QVERIFY(notRead2099.isEmpty());

        V2021::E34a_CType read2021;
        read2021.readJSON(saved2021);
        QVERIFY(read2021 == form2021());
        V2021::E34a_CType notRead2021;
        notRead2021.readJSON(saved2099);
        QVERIFY(notRead2021.isEmpty());

        read2099.clear();
        QVERIFY(read2099 == V2099::E34a_CType());
        QVERIFY(read2099.isEmptyXML());
        QVERIFY(Formkern::Detail::tableFollowsDeclarationOrder<V2099::Entn_BW_1341750065_CType>());
        QVERIFY(Formkern::Detail::tableFollowsDeclarationOrder<V2099::E34a_CType>());
    }
};

FORMKERN_TEST_MAIN(Test_versions)
#include "tst_versions.moc"
