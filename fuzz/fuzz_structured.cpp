// libFuzzer target with a structure-aware mutator (mutator.h): the input is
// the JSON tree of a saved return, and every input is held to what it
// means, each property a bug when it breaks (docs/reliability.md):
//
// 1. agreement: the check (checkSaved) finds exactly what the model of the
//    JSON format (model.h) finds not taken over, and the form saves exactly
//    what the model keeps; readJSONChecked finds what the two checks find;
// 2. fixed point: saving again gives the same; for a return the check calls
//    clean, the save restores and saves to itself, and the check calls it
//    clean;
// 3. XML: the form's document is well-formed and the same after a save and
//    restore (fuzz_return checks the complete structure's);
// 4. XML round trip (a hook, until the XML reader lands).
#include "fuzzsupport.h"
#include "knownfaults.h"
#include "model.h"
#include "mutator.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/groups.h>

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

void agreement(
    const QJsonObject &document, const QVector<Finding> &lost, const E34a_CType &form, const QJsonObject &first)
{
    const FuzzModel::Expectation expected = FuzzModel::expect(document);
    const QStringList found = FuzzModel::describeAll(lost);
    require(found == expected.lost, "agreement: the check finds what is not taken over",
        difference(expected.lost, found) + QStringLiteral("input: ") + QString::fromUtf8(compact(document)));
    require(first == expected.saved, "agreement: the form saves what the JSON format keeps",
        both("input", compact(document), "expected", compact(expected.saved)) + QStringLiteral("\nsaved:\n")
            + QString::fromUtf8(compact(first)));

    // One walk finds what the two checks find (once per field and rule).
    E34a_CType checked;
    const QVector<Finding> all = readJSONChecked(checked, document);
    require(checked == form, "agreement: readJSONChecked reads the form readJSON reads");
    const QVector<Finding> values = checkFields(form);
    QStringList separate = distinct(found + FuzzModel::describeAll(values));
    const QStringList together = distinct(FuzzModel::describeAll(all));
    if (together != separate && KnownFaults::allowed(KnownFaults::CombinedCheck)) {
        // Without what checkFields finds at numbers whose saved text did not read.
        QStringList unread;
        for (const Finding &f : lost) {
            if (f.code == Finding::Code::NotAWholeNumber || f.code == Finding::Code::TooManyDigits
                || f.code == Finding::Code::NotStorable)
                unread.append(f.pathText());
        }
        for (const Finding &f : values) {
            if (unread.contains(f.pathText()))
                separate.removeAll(FuzzModel::describe(f));
        }
        if (together == separate)
            KnownFaults::met(KnownFaults::CombinedCheck);
    }
    require(together == separate, "agreement: readJSONChecked finds what checkSaved and checkFields find",
        difference(separate, together));
}

void fixedPoint(const QJsonObject &first, const E34a_CType &restored)
{
    const QJsonObject second = saved(restored);
    if (second != first && KnownFaults::allowed(KnownFaults::EmptySave)) {
        // What the JSON format keeps of the first save, no more and no less.
        require(second == FuzzModel::expect(first).saved,
            "fixed point: a clean return's save restores and saves to itself",
            both("first save", compact(first), "second save", compact(second)));
        KnownFaults::met(KnownFaults::EmptySave);
    } else {
        require(second == first, "fixed point: a clean return's save restores and saves to itself",
            both("first save", compact(first), "second save", compact(second)));
    }
    const QStringList again = FuzzModel::describeAll(checkSaved(first));
    require(again.isEmpty(), "fixed point: the save of a clean return is clean", again.join(QLatin1Char('\n')));
}

// XML -> tree -> XML, byte for byte: read `xml` with the XML reader into a
// fresh form and require that form's document to be `xml` again.
#if __has_include(<e34a/v2021/xmlreader.h>)
#error "the XML reader has landed: write its round trip in xmlRoundTrip() of fuzz/fuzz_structured.cpp"
#endif
void xmlRoundTrip(const QByteArray &) { }

void xml(const E34a_CType &form, const E34a_CType &restored)
{
    const QByteArray document = documentOf(form, true);
    require(wellFormed(document), "XML: the form writes a well-formed document", QString::fromUtf8(document));
    const QByteArray again = documentOf(restored, true);
    require(again == document, "XML: the document is the same after a save and restore",
        both("before", document, "after", again));
    xmlRoundTrip(document);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceMessages();
    KnownFaults::reportAtExit();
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
