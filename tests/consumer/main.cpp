// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// A host of the installed libraries: builds a return with one annex and one
// business, writes its ELSTER document, saves and restores it, walks it,
// compares the versions of header, library and package, and exits non-zero
// when anything is not as expected. FORMKERN_PACKAGE_VERSION is the version
// that CMake or pkg-config found.

#include <e34a/v2021/fieldvisitor.h>
#include <e34a/v2021/groups.h>
#include <formkern_version.h>

#include <QBuffer>
#include <QJsonObject>
#include <QXmlStreamWriter>

#include <cstdio>
#include <cstring>

#ifndef FORMKERN_PACKAGE_VERSION
#error "FORMKERN_PACKAGE_VERSION: the version of the package the host is built with"
#endif

using namespace Formkern::EXML::E34A::V2021;

namespace {

// Counts the leaves that have content, through both libraries' walks.
class FilledLeaves : public Formkern::EXML::FieldVisitor
{
public:
    int count = 0;
    void visitText(const QString &, const QString &value, const QVariant &, int, int) override
    {
        count += value.isEmpty() ? 0 : 1;
    }
    void visitWholeNumber(const QString &, int value, bool druckNull, const QVariant &, qint64, qint64) override
    {
        count += value != 0 || druckNull ? 1 : 0;
    }
    void visitFixedDigits(const QString &, int value, bool druckNull, const QVariant &, int) override
    {
        count += value != 0 || druckNull ? 1 : 0;
    }
    void visitEnumeration(const QString &, const QMetaEnum &, int value, const QVariant &) override
    {
        count += value != 0 ? 1 : 0;
    }
    void visitDate(const QString &, const QDate &value, const QVariant &) override { count += value.isNull() ? 0 : 1; }
    void visitIdNumber(const QString &, quint64 value, const QVariant &) override { count += value != 0 ? 1 : 0; }
};

int failures = 0;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "consumer: FAILED: %s\n", what);
        ++failures;
    }
}

} // namespace

int main()
{
    E34a_CType form;
    Anl_34a_2106330_CType annex;
    annex.Person.setValue(QStringLiteral("PersonA"));
    Betr_m656925732_CType business;
    business.Betrieb.setValue(1);
    business.Beg_Betr.E2910061.setValue(148500);
    annex.Betr.append(business);
    form.Anl_34a.append(annex);
    form.Vorsatz.Vorgang.setValue(Enum_Vorsatz_Vorgang_CType::Type::Veranlagung);

    QByteArray document;
    QBuffer device(&document);
    device.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    form.writeXML(writer);
    writer.writeEndDocument();
    std::fwrite(document.constData(), 1, size_t(document.size()), stdout);

    check(!writer.hasError(), "the document is written");
    check(document.contains("<Vorgang>01</Vorgang>"), "the document holds <Vorgang>01</Vorgang>");
    check(document.contains("<E2910061>148500</E2910061>"), "the document holds the business's amount");

    QJsonObject saved;
    form.writeJSON(saved, false);
    E34a_CType restored;
    restored.readJSON(saved);
    check(restored == form, "the saved return restores equal");

    FilledLeaves visitor;
    visitFields(form, visitor);
    check(visitor.count == 4, "the visitor finds the four filled leaves");

    // Limits exported as data from formkern_34a, taken by reference.
    const unsigned int &maxAnnexes = E34a_CType::Anl_34a_maxIndex;
    const unsigned int &idDigits = Formkern::SteuerIdNr::Length;
    const unsigned int &nameLength = Formkern::EXML::String_MinL1_MaxL45_CType::m_maxLength;
    check(maxAnnexes == 2 && idDigits == 11 && nameLength == 45, "the limit constants");

    check(std::strcmp(Formkern::versionString(), FORMKERN_VERSION_STR) == 0, "the library is of the header's version");
    check(std::strcmp(FORMKERN_PACKAGE_VERSION, FORMKERN_VERSION_STR) == 0, "the package is of the header's version");
    check(FORMKERN_VERSION >= FORMKERN_VERSION_CHECK(0, 1, 0), "FORMKERN_VERSION_CHECK");

    if (failures != 0)
        return 1;
    std::printf("consumer: ok (Qt %s, formkern %s)\n", qVersion(), Formkern::versionString());
    return 0;
}
