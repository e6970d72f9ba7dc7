// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// libFuzzer target with a structure-aware mutator (mutator.h): the input is
// the JSON tree of a saved return, and every input is held to what it
// means, each property a bug when it breaks (docs/reliability.md):
//
// 1. agreement: the check (checkSaved) finds exactly what the model of the
//    JSON format (model.h) finds not taken over, and the form saves exactly
//    what the model keeps; readJSONChecked finds what the two checks find;
// 2. fixed point: saving again gives the same; for a return the check calls
//    clean, the save restores and saves to what the JSON format keeps of it
//    (an empty alias is not kept), the saves settle, and the check calls the
//    save clean;
// 3. XML: the form's document is well-formed and the same after a save and
//    restore (fuzz_return checks the complete structure's);
// 4. XML round trip: the XML reader reads the form's document back into a
//    form that writes the same bytes.
#include "fuzzsupport.h"
#include "model.h"
#include "mutator.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/groups.h>
#include <e34a/v2021/xmlreader.h>

#include <QMap>

#include <algorithm>

using namespace Formkern::EXML::E34A::V2021;
using namespace FuzzSupport;

namespace {

QString both(const char *left, const QByteArray &a, const char *right, const QByteArray &b)
{
    return QStringLiteral("%1:\n%2\n%3:\n%4")
        .arg(QLatin1String(left), QString::fromUtf8(a), QLatin1String(right), QString::fromUtf8(b));
}

// The lines of each list that the other lacks.
QString difference(const QStringList &expected, const QStringList &actual)
{
    QString text;
    for (const QString &line : expected) {
        if (!actual.contains(line))
            text += QStringLiteral("  only expected: ") + line + QLatin1Char('\n');
    }
    for (const QString &line : actual) {
        if (!expected.contains(line))
            text += QStringLiteral("  only found:    ") + line + QLatin1Char('\n');
    }
    return text;
}

QStringList distinct(QStringList lines)
{
    lines.removeDuplicates();
    lines.sort();
    return lines;
}

// The check lists at most a thousand findings of one code; MoreFindings
// counts the rest of them. The model's findings of such a code are as many
// as those listed and counted, and each listed is one of them; the findings
// of every other code are the model's exactly.
QString capDifference(const QStringList &expected, const QVector<Finding> &lost)
{
    QMap<QString, qint64> counted; // code name -> findings left out
    for (const Finding &f : lost) {
        if (f.code == Finding::Code::MoreFindings)
            counted.insert(f.text, f.count);
    }
    const auto codeOf = [](const QString &line) { return line.section(QLatin1Char(' '), 0, 0); };
    QStringList exact;
    QMap<QString, qint64> modelled;
    for (const QString &line : expected) {
        if (counted.contains(codeOf(line)))
            ++modelled[codeOf(line)];
        else
            exact.append(line);
    }
    QStringList listedExactly;
    QString text;
    for (const Finding &f : lost) {
        if (f.code == Finding::Code::MoreFindings)
            continue;
        const QString line = FuzzModel::describe(f);
        if (!counted.contains(codeOf(line)))
            listedExactly.append(line);
        else if (!expected.contains(line))
            text += QStringLiteral("  listed, not expected: ") + line + QLatin1Char('\n');
    }
    listedExactly.sort();
    if (listedExactly != exact)
        text += difference(exact, listedExactly);
    for (auto it = counted.constBegin(); it != counted.constEnd(); ++it) {
        const qint64 listed = std::count_if(lost.cbegin(), lost.cend(), [&](const Finding &f) {
            return f.code != Finding::Code::MoreFindings && codeOf(FuzzModel::describe(f)) == it.key();
        });
        if (listed + it.value() != modelled.value(it.key()))
            text += QStringLiteral("  %1: %2 listed and %3 counted, %4 expected\n")
                        .arg(it.key())
                        .arg(listed)
                        .arg(it.value())
                        .arg(modelled.value(it.key()));
    }
    return text;
}

void agreement(
    const QJsonObject &document, const QVector<Finding> &lost, const E34a_CType &form, const QJsonObject &first)
{
    const FuzzModel::Expectation expected = FuzzModel::expect(document);
    const QStringList found = FuzzModel::describeAll(lost);
    const QString differs = capDifference(expected.lost, lost);
    require(differs.isEmpty(), "agreement: the check finds what is not taken over",
        differs + QStringLiteral("input: ") + QString::fromUtf8(compact(document)));
    require(first == expected.saved, "agreement: the form saves what the JSON format keeps",
        both("input", compact(document), "expected", compact(expected.saved)) + QStringLiteral("\nsaved:\n")
            + QString::fromUtf8(compact(first)));

    // One walk finds what the two checks find (once per field and rule).
    E34a_CType checked;
    const QVector<Finding> all = readJSONChecked(checked, document);
    require(checked == form, "agreement: readJSONChecked reads the form readJSON reads");
    // A whole number whose saved text did not read has that finding only:
    // what checkFields says of the value left in its place is not repeated.
    // The model names them all, also those the check counts in MoreFindings.
    QStringList unread;
    for (const QString &line : expected.lost) {
        const QString code = line.section(QLatin1Char(' '), 0, 0);
        if (code == QLatin1String("NotAWholeNumber") || code == QLatin1String("TooManyDigits")
            || code == QLatin1String("NotStorable"))
            unread.append(line.section(QLatin1Char(' '), 1, 1));
    }
    QStringList separate = found;
    for (const Finding &f : checkFields(form)) {
        if (!unread.contains(f.pathText()))
            separate.append(FuzzModel::describe(f));
    }
    separate = distinct(separate);
    const QStringList together = distinct(FuzzModel::describeAll(all));
    require(together == separate, "agreement: readJSONChecked finds what checkSaved and checkFields find",
        difference(separate, together));
}

// The save of a clean return restores and saves to itself, but for what
// the JSON format does not keep of it: an empty alias ("alias": "" is read
// as an alias, yet not written) and, once that is gone, an entry or an
// enumeration that it alone kept; and an entry saved as {} because it held
// only default entries of a list, which reads back as a default entry.
// Those go one level at a time, so the saves settle within as many rounds
// as the tree is deep.
void fixedPoint(const QJsonObject &first, const E34a_CType &restored)
{
    const QJsonObject second = saved(restored);
    require(second == FuzzModel::expect(first).saved,
        "fixed point: a clean return's save restores and saves to what the JSON format keeps of it",
        both("first save", compact(first), "second save", compact(second)));
    QJsonObject last = second;
    require(second == first || savesSettle<E34a_CType>(second, 4, last),
        "fixed point: the saves of a clean return settle within four rounds",
        both("first save", compact(first), "last save", compact(last)));
    const QStringList clean = FuzzModel::describeAll(checkSaved(first));
    require(clean.isEmpty(), "fixed point: the save of a clean return is clean", clean.join(QLatin1Char('\n')));
}

// XML -> tree -> XML, byte for byte: the XML reader takes over all of the
// form's document, and the form it reads writes the same bytes.
void xmlRoundTrip(const QByteArray &document)
{
    E34a_CType read;
    const QVector<Finding> findings = readXML(document, read);
    QStringList lost;
    for (const Finding &f : findings) {
        if (!f.isTakenOver())
            lost.append(FuzzModel::describe(f));
    }
    require(lost.isEmpty(), "XML round trip: the reader takes over the whole document",
        lost.join(QLatin1Char('\n')) + QStringLiteral("\ndocument:\n") + QString::fromUtf8(document));
    const QByteArray again = documentOf(read);
    require(again == document, "XML round trip: the form read from the document writes it again",
        both("written", document, "read and written again", again));
}

void xml(const E34a_CType &form, const E34a_CType &restored)
{
    const QByteArray document = documentOf(form);
    require(wellFormed(document), "XML: the form writes a well-formed document", QString::fromUtf8(document));
    const QByteArray again = documentOf(restored);
    require(again == document, "XML: the document is the same after a save and restore",
        both("before", document, "after", again));
    xmlRoundTrip(document);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceMessages();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    return FuzzMutator::mutate(data, size, maxSize, seed);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t *data1, size_t size1, const uint8_t *data2, size_t size2,
    uint8_t *out, size_t maxOutSize, unsigned int seed)
{
    return FuzzMutator::crossOver(data1, size1, data2, size2, out, maxOutSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QJsonObject document;
    if (!readDocument(data, size, document))
        return 0;

    const QVector<Finding> lost = checkSaved(document);
    E34a_CType form;
    form.readJSON(document);
    const QJsonObject first = saved(form);
    require(saved(form) == first, "fixed point: saving the form again gives the same");
    E34a_CType restored;
    restored.readJSON(first);

    agreement(document, lost, form, first);
    if (lost.isEmpty())
        fixedPoint(first, restored);
    xml(form, restored);
    return 0;
}
