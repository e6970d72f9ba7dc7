// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reading an ELSTER document back into the tree, one more fold over the tables.
#include <e34a/v2021/xmlreader.h>

#include <e34a/v2021/findings_p.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>
#include <e34a/v2021/xmlinput_p.h>

#include <array>
#include <cstring>
#include <utility>

using namespace Formkern::EXML::E34A::V2021;

namespace Formkern {
namespace Detail {
namespace {

// The most characters one leaf's text or alias may have: far more than any
// field allows, so that every text the library writes reads back, while a
// text of megabytes is refused with a finding instead of being kept.
constexpr int maxLeafText = 1 << 16;

// Elements nested deeper than this outside the form's own groups (in an
// envelope or below an unknown element) end the reading.
constexpr int maxForeignDepth = 64;

// Equality without the ordering work of QString's comparison.
inline bool sameText(QStringView a, const QString &b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.constData(), size_t(b.size()) * sizeof(QChar)) == 0;
}

// An exact copy: QStringRef::toString() (Qt 5) hands out the reader's whole
// buffer when the text fills it, which a leaf would then keep.
inline QString copied(QStringView text) { return QString(text.data(), int(text.size())); }

// XML Schema's whitespace rule "collapse" for a value that holds no space of
// its own (numbers, digits, dates): the text without the spaces, tabs and
// line ends around it.
inline QStringView collapsed(QStringView text)
{
    const auto isXmlSpace = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isXmlSpace(text.at(begin)))
        ++begin;
    while (end > begin && isXmlSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// A whole number as XML Schema writes one: an optional sign, then ASCII
// digits; readInteger() alone would also take other spaces and U+2212.
inline bool isXmlNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return (first == QLatin1Char('+') || first == QLatin1Char('-') || first.isDigit())
        && text.back() >= QLatin1Char('0') && text.back() <= QLatin1Char('9');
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

template <class G>
constexpr std::size_t fieldCount()
{
    return std::tuple_size_v<std::decay_t<decltype(Schema<G>::fields())>>;
}

// The element names of a group's table by position, made once.
template <class G>
const std::array<const QString *, fieldCount<G>()> &elementNames()
{
    static const auto names = [] {
        std::array<const QString *, fieldCount<G>()> table{};
        std::size_t i = 0;
        forEachField<G>([&](const auto &d) { table[i++] = &elementOf(d); });
        return table;
    }();
    return names;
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
    }

    QVector<Finding> takeFindings() { return m_findings.take(); }

    // Finds the form and reads it; with `toTheEnd`, reads the rest of the
    // document too, which must be well-formed and hold no second form.
    void readDocument(E34a_CType &form, bool toTheEnd)
    {
        // A host may hand over a reader that stands at the form's element.
        if (!toTheEnd && m_reader.isStartElement() && m_reader.name() == rootElement()
            && m_reader.namespaceUri() == namespaceName()) {
            readRoot(form);
            return;
        }
        int depth = 0;
        int forms = 0;
        while (!m_stopped) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                break;
            if (token == QXmlStreamReader::DTD) {
                reportAt({}, Finding::Code::XmlDtdRefused);
                return;
            }
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (m_reader.name() == rootElement()) {
                    if (sameText(m_reader.namespaceUri(), m_namespace)) {
                        if (forms++ == 0) {
                            readRoot(form);
                            if (!toTheEnd)
                                return;
                        } else {
                            reportAt({{rootElement(), forms - 1}}, Finding::Code::XmlSecondForm);
                            skipElement();
                        }
                        continue;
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
        const bool stopped = m_stopped;
        reportReaderError();
        if (forms == 0 && !m_reader.hasError() && !stopped)
            reportAt({}, Finding::Code::XmlNoForm).text = namespaceName();
    }

private:
    // A finding at `path` (and `below` it), where the reader stands.
    Finding &reportAt(const QVector<PathStep> &path, Finding::Code code, const QString &below = QString())
    {
        Finding &f = m_findings.add(code, path, below);
        f.line = m_reader.lineNumber();
        f.column = m_reader.columnNumber();
        return f;
    }

    // A finding at the element the reader is in (the leaf, while one is
    // read), or at an element below it.
    Finding &report(Finding::Code code, const QString &below = QString())
    {
        return m_findings.add(
            code, [&] { return stepsOf(m_path, m_leaf, below); }, m_reader.lineNumber(), m_reader.columnNumber());
    }

    // A finding on the value of the leaf whose start tag ended at m_leafLine, m_leafColumn.
    Finding &reportValue(Finding::Code code)
    {
        return m_findings.add(
            code, [&] { return stepsOf(m_path, m_leaf); }, m_leafLine, m_leafColumn);
    }

    // The reader's own error, once, at the group the reader is in; it ends
    // the reading.
    void reportReaderError()
    {
        m_stopped = true;
        if (m_reader.hasError() && !m_readerErrorReported) {
            m_readerErrorReported = true;
            m_findings
                .add(
                    Finding::Code::XmlNotWellFormed, [&] { return stepsOf(m_path); }, m_reader.lineNumber(),
                    m_reader.columnNumber())
                .text
                = m_reader.errorString();
        }
    }

    // The next token; an error ends the reading.
    QXmlStreamReader::TokenType next()
    {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::Invalid)
            reportReaderError();
        return token;
    }

    void readRoot(E34a_CType &form)
    {
        m_path.push(m_root);
        bool hasVersion = false;
        {
            const QXmlStreamAttributes attributes = m_reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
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
        }
        if (!hasVersion)
            report(Finding::Code::XmlOtherVersion).limit = E34a_CType::Version;
        readContent(form);
        m_path.pop();
    }

    // Skips the element the reader stands at, however deep, within the bound.
    void skipElement()
    {
        int depth = 1;
        while (depth > 0 && !m_stopped) {
            const QXmlStreamReader::TokenType token = next();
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
        int counts[fieldCount<G>()] = {};
        int position = 0;
        while (!m_stopped) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::StartElement)
                readChild(group, counts, position);
            else if ((token == QXmlStreamReader::Characters && !m_reader.isWhitespace())
                || token == QXmlStreamReader::EntityReference)
                report(Finding::Code::XmlUnexpectedText);
        }
        forEachField<G>([&](const auto &d) { fitList(group, d); });
    }

    template <class G>
    void readChild(G &group, int *counts, int &position)
    {
        const QStringView name = m_reader.name();
        if (!sameText(m_reader.namespaceUri(), m_namespace)) {
            report(Finding::Code::XmlWrongNamespace, name.toString()).text = m_reader.namespaceUri().toString();
            skipElement();
            return;
        }
        // The field of that name: mostly the one at the position or the next.
        constexpr int fields = int(fieldCount<G>());
        const auto &names = elementNames<G>();
        int index = -1;
        for (int i = position; i < fields && index < 0; ++i) {
            if (sameText(name, *names[std::size_t(i)]))
                index = i;
        }
        for (int i = 0; i < position && index < 0; ++i) {
            if (sameText(name, *names[std::size_t(i)]))
                index = i;
        }
        if (index < 0 || index < position) {
            report(index < 0 ? Finding::Code::XmlUnknownElement : Finding::Code::XmlOutOfOrder, name.toString());
            skipElement();
            return;
        }
        position = index;
        readFieldAt(group, std::size_t(index), counts[index], std::make_index_sequence<fieldCount<G>()>());
    }

    template <class G, std::size_t... I>
    void readFieldAt(G &group, std::size_t index, int &count, std::index_sequence<I...>)
    {
        const auto &table = Schema<G>::fields();
        (void)((index == I && (readField(group, std::get<I>(table), count), true)) || ...);
    }

    template <class Owner, class M>
    void readField(Owner &owner, const Field<Owner, M> &f, int &count)
    {
        if (count++ > 0) {
            report(Finding::Code::XmlRepeated, f.name).limit = 1;
            skipElement();
            return;
        }
        if constexpr (isLeaf<M>()) {
            m_leaf = &f.name;
            readLeaf(owner.*f.member);
            m_leaf = nullptr;
        } else {
            m_path.push(f.name);
            refuseAttributes();
            readContent(owner.*f.member);
            m_path.pop();
        }
    }

    // An entry of a list is read where it stays, as readJSON reads one.
    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    void readField(Owner &owner, const ListField<Owner, T, N, P> &f, int &count)
    {
        if (count >= int(N)) {
            m_path.push(f.element, count++);
            report(Finding::Code::XmlRepeated).limit = N;
            m_path.pop();
            skipElement();
            return;
        }
        m_path.push(f.element, count++);
        QVector<T> &items = ListAccess::items(owner.*f.member);
        // Room for the limit at once (growing would copy every entry read
        // so far); fitList() gives back what the list does not use.
        if (items.isEmpty())
            items.reserve(int(N));
        items.resize(items.size() + 1);
        refuseAttributes();
        readContent(items.last());
        m_path.pop();
    }

    // A list once its group is read holds no more room than it uses, as
    // one restored from JSON.
    template <class Owner, class M>
    static void fitList(Owner &, const Field<Owner, M> &)
    {
    }

    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    static void fitList(Owner &owner, const ListField<Owner, T, N, P> &f)
    {
        QVector<T> &items = ListAccess::items(owner.*f.member);
        if (items.capacity() > items.size())
            items.squeeze();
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
        {
            // Scoped: a copy of the attributes held across readNext() makes
            // Qt reallocate its own at the next element.
            const QXmlStreamAttributes attributes = m_reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.name() == aliasKey() && attribute.namespaceUri().isEmpty()) {
                    if (attribute.value().size() > maxLeafText) {
                        Finding &f = reportValue(Finding::Code::XmlTooLong);
                        f.key = aliasKey();
                        f.limit = maxLeafText;
                    } else {
                        leaf.setAlias(QVariant(copied(attribute.value())));
                    }
                } else {
                    report(Finding::Code::XmlUnknownAttribute).key = attribute.qualifiedName().toString();
                }
            }
        }
        // A text leaf's text becomes its value; every other leaf reads its
        // number, code or date from one buffer kept for all of them.
        QString own;
        QString &text = layoutOf<L>() == LeafLayout::Text ? own : m_text;
        text.resize(0); // keeps its capacity
        bool tooLong = false;
        bool pieces = false;
        while (!m_stopped) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::Characters) {
                const QStringView piece = m_reader.text();
                if (tooLong || text.size() + piece.size() > maxLeafText) {
                    tooLong = true;
                    text.resize(0);
                } else if (layoutOf<L>() == LeafLayout::Text && text.isEmpty()) {
                    text = copied(piece);
                } else {
                    text.append(piece);
                    pieces = true;
                }
            } else if (token == QXmlStreamReader::StartElement) {
                report(Finding::Code::XmlUnknownElement, m_reader.name().toString());
                skipElement();
            } else if (token == QXmlStreamReader::EntityReference) {
                report(Finding::Code::XmlUnexpectedText);
            }
        }
        if (m_stopped)
            return;
        if (tooLong) {
            reportValue(Finding::Code::XmlTooLong).limit = maxLeafText;
            return;
        }
        if (layoutOf<L>() == LeafLayout::Text && pieces)
            text.squeeze();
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
            takeWholeNumber(leaf, collapsed(text));
        } else if constexpr (layout == LeafLayout::Enumeration) {
            const int value = valueOfCode<L>(text);
            if (value < 0)
                reportValue(Finding::Code::XmlUnknownCode).text = text;
            else
                leaf.setValue(EnumType<typename L::Type>(typename L::Type(value)));
        } else if constexpr (layout == LeafLayout::Date) {
            const QStringView value = collapsed(text);
            QDate date;
            if (readDate(value, date) == TextRead::Read)
                leaf.setValue(date);
            else
                reportValue(Finding::Code::NotADate).text = value.toString();
        } else if constexpr (layout == LeafLayout::IdNumber) {
            const QStringView value = collapsed(text);
            quint64 number = 0;
            if (!isXmlNumber(value) || readIdNumber(value, number) != TextRead::Read) {
                reportValue(Finding::Code::NotAnIdNumber).text = value.toString();
                return;
            }
            leaf.setValue(SteuerIdNr(number));
            reportDigitCount(value, false, int(SteuerIdNr::Length));
        } else {
            FORMKERN_NO_LAYOUT_BRANCH(L);
        }
    }

    // A printed whole number: a zero was printed, so it keeps DruckNull.
    template <class L>
    void takeWholeNumber(L &leaf, QStringView text)
    {
        int value = 0;
        if (!isXmlNumber(text) || readInteger(text, value) != TextRead::Read) {
            reportValue(Finding::Code::NotAWholeNumber).text = text.toString();
            return;
        }
        leaf.setValue(value);
        leaf.setDruckNull(value == 0);
        if constexpr (fixedWidth<L>() > 0)
            reportDigitCount(text, value < 0, fixedWidth<L>());
    }

    // Digits of another count than the field's (digits, not characters: a
    // sign does not count), or a negative number there, are taken, but the
    // document written again carries other digits.
    void reportDigitCount(QStringView text, bool negative, int digits)
    {
        if (negative || asciiDigitCount(text) != digits) {
            Finding &f = reportValue(Finding::Code::WrongDigitCount);
            f.text = text.toString();
            f.limit = digits;
        }
    }

    QXmlStreamReader &m_reader;
    const QString m_namespace;
    const QString m_root = rootElement();
    QString m_text;
    FieldPath m_path;
    const QString *m_leaf = nullptr; // the leaf being read
    Findings m_findings;
    bool m_stopped = false;
    bool m_readerErrorReported = false;
    qint64 m_leafLine = 0;
    qint64 m_leafColumn = 0;
};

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
    list beyond its limit, a text or alias of more than 65,536 characters)
    is not taken over and comes back as a Finding with its line, column and
    path; the rest is read. Whether to use a form read with findings is the
    host's choice. A document type declaration ends the reading (\c
    XmlDtdRefused), and the entity expansion limit of \a reader is set to 0:
    no entity is ever expanded.

    \a reader parses each token whole before the library sees it, so the
    bounds that readXML(const QByteArray &, E34a_CType &) sets before Qt
    reads a byte do not hold here: a document type declaration, and a start
    tag with many thousands of attributes or namespace declarations, take Qt
    time quadratic in their size. Hand over a reader only for documents of a
    known source; read any other document with the QByteArray overload.
*/
QVector<Finding> readXML(QXmlStreamReader &reader, E34a_CType &form)
{
    form.clear();
    // A declared entity is never expanded, even should a host's reader have
    // passed the document type declaration already.
    reader.setEntityExpansionLimit(0);
    Detail::XmlRead read(reader);
    read.readDocument(form, false);
    return read.takeFindings();
}

/*!
    Reads the whole ELSTER document \a document into \a form, as
    readXML(QXmlStreamReader &, E34a_CType &) does, and the rest of the
    document after the form: it must be well-formed (\c XmlNotWellFormed)
    and hold no second form (\c XmlSecondForm).

    The encoding is the one the byte-order mark or the XML declaration at
    the very start names, UTF-8 without either. The library decodes every
    encoding but UTF-8 and ISO-8859-1 itself, ISO-8859-15 too, so that it
    reads under Qt 5 and Qt 6 alike; a byte the encoding cannot hold refuses
    the document (\c XmlBadEncoding). Before Qt reads a byte, a document
    type declaration (\c XmlDtdRefused), a start tag of more than 64
    attributes or 1,048,576 bytes, and more than 64 namespace declarations
    in force at once (\c XmlTagTooLarge) refuse the document, so that time
    stays linear in its size.
*/
QVector<Finding> readXML(const QByteArray &document, E34a_CType &form)
{
    form.clear();
    const Detail::XmlInput input = Detail::prepareXmlInput(document);
    if (input.refused)
        return {input.finding};
    const auto readWhole = [&form](QXmlStreamReader &reader) {
        reader.setEntityExpansionLimit(0);
        Detail::XmlRead read(reader);
        read.readDocument(form, true);
        return read.takeFindings();
    };
    if (input.decoded) {
        QXmlStreamReader reader(input.text);
        return readWhole(reader);
    }
    QXmlStreamReader reader(document);
    return readWhole(reader);
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
