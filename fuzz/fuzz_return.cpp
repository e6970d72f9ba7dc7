// libFuzzer target: any bytes as a saved return. Reading must not crash,
// every document written must parse, and saving must settle: reading a
// saved return and saving it again gives the same JSON once the entries
// that were saved empty have been read back as defaults (at most one round
// per level of the tree).
#include <e34a/v2021/groups.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Formkern::EXML::E34A::V2021;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_return: %s\n", what);
        std::abort();
    }
}

template <class T>
QByteArray documentOf(const T &value, bool ownElement)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    if (!ownElement)
        writer.writeStartElement(QStringLiteral("Betr"));
    value.writeXML(writer);
    if (!ownElement)
        writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

bool parses(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

template <class T>
QJsonObject saved(const T &value)
{
    QJsonObject obj;
    value.writeJSON(obj, false);
    return obj;
}

template <class T>
void checkSaving(const T &value)
{
    QJsonObject previous = saved(value);
    for (int round = 0; round < 8; ++round) {
        T fresh;
        fresh.readJSON(previous);
        const QJsonObject next = saved(fresh);
        if (next == previous)
            return;
        previous = next;
    }
    require(false, "saving does not settle");
}

template <class T>
void checkComplete(const T &value, bool ownElement)
{
    T copy = value;
    QJsonObject complete;
    copy.writeJSON(complete, true);
    T restored;
    restored.readJSON(complete);
    require(parses(documentOf(restored, ownElement)), "the complete structure writes an ill-formed document");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Qt 5.15's parser leaks the object of a key that is given twice (a
    // two-line program shows it); the leak checker looks away while Qt
    // parses and watches everything the library does.
    __lsan_disable();
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)));
    __lsan_enable();
    if (!document.isObject())
        return 0;
    const QJsonObject object = document.object();

    E34a_CType form;
    form.readJSON(object);
    require(parses(documentOf(form, true)), "the form writes an ill-formed document");
    checkSaving(form);
    checkComplete(form, true);

    // The same object read as one business, and the first business of the
    // first annex, if the document has one.
    Betr_m656925732_CType business;
    business.readJSON(object);
    if (!form.Anl_34a.isEmpty() && !form.Anl_34a.at(0).Betr.isEmpty())
        business = form.Anl_34a.at(0).Betr.at(0);
    require(parses(documentOf(business, false)), "a business writes an ill-formed document");
    checkSaving(business);
    checkComplete(business, false);
    return 0;
}
