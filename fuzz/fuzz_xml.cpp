// libFuzzer target: any bytes as an ELSTER document. Reading must not crash
// or hang, and what the library writes of the form it read must read back
// completely into a form that writes the same bytes again.
#include <e34a/v2021/xmlreader.h>

#include <QBuffer>
#include <QXmlStreamWriter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Formkern::EXML::E34A::V2021;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

void require(bool condition, const char *what, const QByteArray &document)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_xml: %s\n%s\n", what, document.constData());
        std::abort();
    }
}

QByteArray documentOf(const E34a_CType &form)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    form.writeXML(writer);
    writer.writeEndDocument();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    E34a_CType first;
    readXML(input, first);

    // XML -> tree -> XML -> tree: the second and third stages agree.
    const QByteArray written = documentOf(first);
    E34a_CType second;
    const QVector<Finding> findings = readXML(written, second);
    for (const Finding &f : findings)
        require(f.isTakenOver(),
            qPrintable(QStringLiteral("a written document reads back with a loss: ") + f.pathText()
                + QStringLiteral(": ") + f.message()),
            written);
    require(documentOf(second) == written, "a written document does not read back to the same bytes", written);
    return 0;
}
