// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reading an ELSTER document back into the tree, one more fold over the tables.
#include <e34a/v2021/xmlreader.h>

#include <e34a/v2021/findings_p.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

#include <QRegularExpression>

#include <cstring>

using namespace Formkern::EXML::E34A::V2021;

namespace Formkern {
namespace Detail {
namespace {

// The most characters one leaf's text may have: far more than any field
// allows, so that every text the library writes reads back, while a text of
// megabytes is refused with a finding instead of being kept.
constexpr int maxLeafText = 1 << 16;

// Elements nested deeper than this outside the form's own groups (in an
// envelope or below an unknown element) end the reading.
constexpr int maxForeignDepth = 64;

// Equality without the ordering work of QString's comparison.
inline bool sameText(QStringView a, const QString &b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.constData(), size_t(b.size()) * sizeof(QChar)) == 0;
}

template <class Owner, class M>
const QString &elementOf(const Field<Owner, M> &f)
{
    return f.name;
}

template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
const QString &elementOf(const ListField<Owner, T, N, P> &f)
{
    return f.element;
}

// The ELSTER codes of an enumeration's values (None has none), for an exact
// match: the leaf's own fromXMLString() also takes names, numbers and codes
// in any case, which a strict reader must not.
template <class L>
int valueOfCode(QStringView code)
{
    using E = typename L::Type;
    static const QVector<QPair<QString, int>> codes = [] {
        QVector<QPair<QString, int>> table;
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        for (int i = 0; i < meta.keyCount(); ++i) {
            if (meta.value(i) == 0)
                continue;
            L leaf;
            leaf.setValue(EnumType<E>(E(meta.value(i))));
            table.append({leaf.toXMLString(), meta.value(i)});
        }
        return table;
    }();
    for (const auto &entry : codes) {
        if (sameText(code, entry.first))
            return entry.second;
    }
    return -1;
}

// One reading of a document: the walk down the form's tables, with the path
// of the element it is in.
class XmlRead
{
public:
    explicit XmlRead(QXmlStreamReader &reader)
        : m_reader(reader)
        , m_namespace(namespaceName())
    {
        m_path.reserve(8);
    }

    QVector<Finding> takeFindings() { return std::move(m_findings); }

    void readDocument(E34a_CType &form)
    {
        // A host may hand over a reader that stands at the form's element.
        if (m_reader.isStartElement() && m_reader.name() == rootElement()
            && m_reader.namespaceUri() == namespaceName()) {
            readRoot(form);
            return;
        }
        int depth = 0;
        while (!m_reader.atEnd()) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            if (token == QXmlStreamReader::DTD) {
                reportAt({}, Finding::Code::XmlDtdRefused);
                return;
            }
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (m_reader.name() == rootElement()) {
                    if (m_reader.namespaceUri() == namespaceName()) {
                        readRoot(form);
                        return;
                    }
                    reportAt({{rootElement(), -1}}, Finding::Code::XmlWrongNamespace).text
                        = m_reader.namespaceUri().toString();
                }
                if (++depth > maxForeignDepth) {
                    reportAt({}, Finding::Code::XmlTooDeep);
                    return;
                }
            }
        }
        reportReaderError();
        if (!m_reader.hasError())
            reportAt({}, Finding::Code::XmlNoForm).text = namespaceName();
    }

private:
    Finding &reportAt(const QVector<PathStep> &path, Finding::Code code, const QString &below = QString())
    {
        Finding &f = addFinding(m_findings, code, path, below);
        f.line = m_reader.lineNumber();
        f.column = m_reader.columnNumber();
        return f;
    }

    // A finding on the value of the leaf whose start tag ended at `line`, `column`.
    Finding &reportValue(Finding::Code code)
    {
        Finding &f = report(code);
        f.line = m_leafLine;
        f.column = m_leafColumn;
        return f;
    }

    // The path where the reader stands, made only for a finding.
    QVector<PathStep> path() const
    {
        QVector<PathStep> steps;
        steps.reserve(m_path.size());
        for (const Step &step : m_path)
            steps.append({*step.element, step.index});
        return steps;
    }

    Finding &report(Finding::Code code) { return reportAt(path(), code); }

    Finding &reportBelow(const QString &element, Finding::Code code) { return reportAt(path(), code, element); }

    // The reader's own error, once.
    void reportReaderError()
    {
        if (m_reader.hasError() && !m_readerErrorReported) {
            m_readerErrorReported = true;
            report(Finding::Code::XmlNotWellFormed).text = m_reader.errorString();
        }
    }

    bool stopped() const { return m_stopped || m_reader.hasError(); }

    void readRoot(E34a_CType &form)
    {
        m_path = {{&m_root, -1}};
        bool hasVersion = false;
        for (const QXmlStreamAttribute &attribute : m_reader.attributes()) {
            if (attribute.name() == versionAttribute() && attribute.namespaceUri().isEmpty()) {
                hasVersion = true;
                if (attribute.value() != versionText()) {
                    Finding &f = report(Finding::Code::XmlOtherVersion);
                    f.text = attribute.value().toString();
                    f.limit = E34a_CType::Version;
                }
            } else {
                report(Finding::Code::XmlUnknownAttribute).key = attribute.qualifiedName().toString();
            }
        }
        if (!hasVersion)
            report(Finding::Code::XmlOtherVersion).limit = E34a_CType::Version;
        readContent(form);
        reportReaderError();
    }

    // Skips the element the reader stands at, however deep, within the bound.
    void skipElement()
    {
        int depth = 1;
        while (depth > 0 && !stopped()) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            if (token == QXmlStreamReader::StartElement && ++depth > maxForeignDepth) {
                report(Finding::Code::XmlTooDeep);
                m_stopped = true;
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
    }

    // The fields of a group, in any order the schema allows, up to the end
    // of its element; what does not fit is reported and skipped.
    template <class G>
    void readContent(G &group)
    {
        constexpr std::size_t fields = std::tuple_size_v<SchemaTable<G>>;
        int counts[fields] = {};
        int position = 0;
        while (!stopped()) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token == QXmlStreamReader::StartElement)
                readChild(group, counts, position);
            else if ((token == QXmlStreamReader::Characters && !m_reader.isWhitespace())
                || token == QXmlStreamReader::EntityReference)
                report(Finding::Code::XmlUnexpectedText);
        }
        reportReaderError();
    }

    template <class G>
    void readChild(G &group, int *counts, int &position)
    {
        const QStringView name = m_reader.name();
        if (!sameText(m_reader.namespaceUri(), m_namespace)) {
            reportBelow(name.toString(), Finding::Code::XmlWrongNamespace).text = m_reader.namespaceUri().toString();
            skipElement();
            return;
        }
        // The field of that name; mostly the one at the position or the next.
        int index = -1;
        int i = 0;
        forEachField<G>([&](const auto &d) {
            if (index < 0 && i >= position && sameText(name, elementOf(d)))
                index = i;
            ++i;
        });
        if (index < 0) {
            i = 0;
            forEachField<G>([&](const auto &d) {
                if (index < 0 && i < position && sameText(name, elementOf(d)))
                    index = i;
                ++i;
            });
        }
        if (index < 0) {
            reportBelow(name.toString(), Finding::Code::XmlUnknownElement);
            skipElement();
            return;
        }
        if (index < position) {
            reportBelow(name.toString(), Finding::Code::XmlOutOfOrder);
            skipElement();
            return;
        }
        position = index;
        i = 0;
        forEachField<G>([&](const auto &d) {
            if (i++ == index)
                readField(group, d, counts[index]);
        });
    }

    template <class Owner, class M>
    void readField(Owner &owner, const Field<Owner, M> &f, int &count)
    {
        if (count++ > 0) {
            reportBelow(f.name, Finding::Code::XmlRepeated).limit = 1;
            skipElement();
            return;
        }
        m_path.append({&f.name, -1});
        if constexpr (isLeaf<M>()) {
            readLeaf(owner.*f.member);
        } else {
            refuseAttributes();
            readContent(owner.*f.member);
        }
        m_path.removeLast();
    }

    // An entry of a list is read where it stays, as readJSON reads one.
    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    void readField(Owner &owner, const ListField<Owner, T, N, P> &f, int &count)
    {
        if (count >= int(N)) {
            Finding &finding = report(Finding::Code::XmlRepeated);
            finding.path.append({f.element, count});
            finding.limit = N;
            ++count;
            skipElement();
            return;
        }
        m_path.append({&f.element, count++});
        QVector<T> &items = ListAccess::items(owner.*f.member);
        // Room for the limit at once: growing would copy every entry read so far.
        if (items.isEmpty())
            items.reserve(int(N));
        items.resize(items.size() + 1);
        refuseAttributes();
        readContent(items.last());
        m_path.removeLast();
    }

    void refuseAttributes()
    {
        const QXmlStreamAttributes attributes = m_reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes)
            report(Finding::Code::XmlUnknownAttribute).key = attribute.qualifiedName().toString();
    }

    // A leaf: its alias attribute, then its text, read by the leaf's layout.
    template <class L>
    void readLeaf(L &leaf)
    {
        m_leafLine = m_reader.lineNumber();
        m_leafColumn = m_reader.columnNumber();
        const QXmlStreamAttributes attributes = m_reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (attribute.name() == aliasKey() && attribute.namespaceUri().isEmpty())
                leaf.setAlias(QVariant(attribute.value().toString()));
            else
                report(Finding::Code::XmlUnknownAttribute).key = attribute.qualifiedName().toString();
        }
        // A text leaf's text becomes its value; every other leaf reads its
        // number, code or date from one buffer kept for all of them.
        QString own;
        QString &text = layoutOf<L>() == LeafLayout::Text ? own : m_text;
        text.resize(0); // keeps its capacity
        bool tooLong = false;
        while (!stopped()) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::Characters) {
                if (tooLong || text.size() + m_reader.text().size() > maxLeafText) {
                    tooLong = true;
                    text.resize(0);
                } else if (layoutOf<L>() == LeafLayout::Text && text.isEmpty()) {
                    text = m_reader.text().toString();
                } else {
                    text.append(m_reader.text());
                }
            } else if (token == QXmlStreamReader::StartElement) {
                reportBelow(m_reader.name().toString(), Finding::Code::XmlUnknownElement);
                skipElement();
            } else if (token == QXmlStreamReader::EntityReference) {
                report(Finding::Code::XmlUnexpectedText);
            }
        }
        if (stopped())
            return;
        if (tooLong) {
            reportValue(Finding::Code::XmlTooLong).limit = maxLeafText;
            return;
        }
        takeText(leaf, text);
    }

    template <class L>
    void takeText(L &leaf, const QString &text)
    {
        constexpr LeafLayout layout = layoutOf<L>();
        if constexpr (layout == LeafLayout::Text) {
            // Every text of the schema has at least one character, the tax
            // number too, which publishes no minimum.
            if (text.isEmpty())
                reportValue(Finding::Code::TooShort).limit = qMax(1, minLength<L>());
            leaf.setValue(text);
        } else if constexpr (layout == LeafLayout::WholeNumber) {
            takeWholeNumber(leaf, text);
        } else if constexpr (layout == LeafLayout::Enumeration) {
            const int value = valueOfCode<L>(text);
            if (value < 0)
                reportValue(Finding::Code::XmlUnknownCode).text = text;
            else
                leaf.setValue(EnumType<typename L::Type>(typename L::Type(value)));
        } else if constexpr (layout == LeafLayout::Date) {
            QDate date;
            if (readDate(text, date) == TextRead::Read)
                leaf.setValue(date);
            else
                reportValue(Finding::Code::NotADate).text = text;
        } else if constexpr (layout == LeafLayout::IdNumber) {
            quint64 number = 0;
            if (readIdNumber(text, number) != TextRead::Read) {
                reportValue(Finding::Code::NotAnIdNumber).text = text;
                return;
            }
            leaf.setValue(SteuerIdNr(number));
            reportDigitCount(text, int(SteuerIdNr::Length));
        } else {
            FORMKERN_NO_LAYOUT_BRANCH(L);
        }
    }

    // A printed whole number: a zero was printed, so it keeps DruckNull.
    template <class L>
    void takeWholeNumber(L &leaf, const QString &text)
    {
        int value = 0;
        if (readInteger(text, value) != TextRead::Read) {
            Finding &f = reportValue(Finding::Code::NotAWholeNumber);
            f.text = text;
            return;
        }
        leaf.setValue(value);
        leaf.setDruckNull(value == 0);
        if constexpr (fixedWidth<L>() > 0)
            reportDigitCount(text, fixedWidth<L>());
    }

    // Digits of another count than the field's are taken, but the document
    // written again carries other digits.
    void reportDigitCount(const QString &text, int digits)
    {
        if (text.size() != digits) {
            Finding &f = reportValue(Finding::Code::WrongDigitCount);
            f.text = text;
            f.limit = digits;
        }
    }

    QXmlStreamReader &m_reader;
    const QString m_namespace;
    QString m_text;
    // The elements of the path are the tables' own names, which live as
    // long as the library.
    struct Step
    {
        const QString *element;
        int index;
    };
    const QString m_root = rootElement();
    QVector<Step> m_path;
    QVector<Finding> m_findings;
    bool m_stopped = false;
    bool m_readerErrorReported = false;
    qint64 m_leafLine = 0;
    qint64 m_leafColumn = 0;
};

// ISO-8859-15 ("Latin-9") to text: Latin-1 but for eight characters.
QString fromLatin9(const QByteArray &bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0xA4:
            c = QChar(0x20AC);
            break;
        case 0xA6:
            c = QChar(0x0160);
            break;
        case 0xA8:
            c = QChar(0x0161);
            break;
        case 0xB4:
            c = QChar(0x017D);
            break;
        case 0xB8:
            c = QChar(0x017E);
            break;
        case 0xBC:
            c = QChar(0x0152);
            break;
        case 0xBD:
            c = QChar(0x0153);
            break;
        case 0xBE:
            c = QChar(0x0178);
            break;
        default:
            break;
        }
    }
    return text;
}

// Whether the XML declaration names ISO-8859-15, which Qt 6 decodes only
// where it is built with ICU.
bool declaresLatin9(const QByteArray &document)
{
    if (!document.startsWith("<?xml"))
        return false;
    const int end = document.indexOf("?>");
    if (end < 0 || end > 512)
        return false;
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch match = encoding.match(QString::fromLatin1(document.left(end)));
    if (!match.hasMatch())
        return false;
    const QString name = match.captured(1).toUpper().remove(QLatin1Char('_')).remove(QLatin1Char('-'));
    return name == QLatin1String("ISO885915") || name == QLatin1String("LATIN9");
}

} // namespace
} // namespace Detail
} // namespace Formkern

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

/*!
    Reads the ELSTER XML of the form from \a reader into \a form: the inverse
    of E34a_CType::writeXML(). It clears \a form, finds the element \c E34a
    of the form's namespace wherever it stands (alone, or inside an
    envelope; or starts at it, if \a reader stands there), reads it and
    leaves \a reader after its end element.

    Whatever does not fit the form (an unknown, misplaced or repeated
    element, an attribute other than \c alias, text that is no value of its
    field, an enumeration code that is not exactly one of the field's, a
    list beyond its limit, a text of more than 65,536 characters) is not
    taken over and comes back as a Finding with its line, column and path;
    the rest is read. Whether to use a form read with findings is the
    host's choice. A document type declaration ends the reading before
    anything is read (\c XmlDtdRefused), and the entity expansion limit of
    \a reader is set to 0: no entity is ever expanded.
*/
QVector<Finding> readXML(QXmlStreamReader &reader, E34a_CType &form)
{
    form.clear();
    // A declared entity is never expanded, even should a host's reader have
    // passed the document type declaration already.
    reader.setEntityExpansionLimit(0);
    Detail::XmlRead read(reader);
    read.readDocument(form);
    return read.takeFindings();
}

/*!
    Reads the whole ELSTER document \a document into \a form, as
    readXML(QXmlStreamReader &, E34a_CType &) does. Whatever QXmlStreamReader
    decodes is read (UTF-8, UTF-16, ...), and a document that declares
    ISO-8859-15 is decoded by the library, so that it reads under Qt 5 and
    Qt 6 alike.
*/
QVector<Finding> readXML(const QByteArray &document, E34a_CType &form)
{
    if (Detail::declaresLatin9(document)) {
        QXmlStreamReader reader(Detail::fromLatin9(document));
        return readXML(reader, form);
    }
    QXmlStreamReader reader(document);
    return readXML(reader, form);
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
