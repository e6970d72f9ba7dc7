// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The schemas of the saved return and of the ELSTER document, one more fold over the field tables.
#include <e34a/v2021/schema.h>

#include <e34a/v2021/check.h>
#include <e34a/v2021/differences.h>
#include <e34a/v2021/finding.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

#include <QBuffer>
#include <QJsonArray>
#include <QSet>
#include <QXmlStreamWriter>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

using namespace Formkern::EXML::E34A::V2021;

namespace Formkern {
namespace Detail {
namespace {

// ---- characters and digits as the library reads them ----------------------

using CodeRanges = std::vector<std::pair<uint, uint>>;

// The code points up to `last` for which `takes` holds, as ranges.
template <class P>
CodeRanges rangesOf(uint last, P takes)
{
    CodeRanges ranges;
    for (uint c = 0; c <= last; ++c) {
        if (!takes(c))
            continue;
        if (!ranges.empty() && ranges.back().second + 1 == c)
            ranges.back().second = c;
        else
            ranges.push_back({c, c});
    }
    return ranges;
}

// How a pattern is written: for the JSON Schema (ECMA-262 and Python's
// `re`, characters as \uXXXX, groups that capture nothing) or for the XML
// Schema (its own regular expressions: characters as they are, plain groups).
enum class Dialect { Json, Xsd };

QString patternCharacter(uint c, Dialect dialect)
{
    if (dialect == Dialect::Json) {
        if (c >= 0x21 && c <= 0x7E && !QByteArrayLiteral("\\^-[]").contains(char(c)))
            return QString(QChar(ushort(c)));
        return QStringLiteral("\\u") + QStringLiteral("%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
    }
    if (c < 0x80 && QByteArrayLiteral("\\|.-^?*+{}()[]").contains(char(c)))
        return QLatin1Char('\\') + QString(QChar(ushort(c)));
    return QString(QChar(ushort(c)));
}

// A character class of the ranges (all within the BMP, as the library's
// rules are), or its complement.
QString characterClass(const CodeRanges &ranges, Dialect dialect, bool complement = false)
{
    QString text = complement ? QStringLiteral("[^") : QStringLiteral("[");
    for (const auto &[first, last] : ranges) {
        text += patternCharacter(first, dialect);
        if (last > first)
            text += (last > first + 1 ? QStringLiteral("-") : QString()) + patternCharacter(last, dialect);
    }
    return text + QLatin1Char(']');
}

// The characters ELSTER takes in a text (elsterAllows()).
const CodeRanges &elsterCharacters()
{
    static const CodeRanges ranges = rangesOf(0x10FFFF, [](uint c) { return elsterAllows(c); });
    return ranges;
}

// The white space that the library's number reading skips around a number
// (QChar::isSpace(), one UTF-16 unit at a time).
const CodeRanges &numberSpace()
{
    static const CodeRanges ranges = rangesOf(0xFFFF, [](uint c) { return QChar(ushort(c)).isSpace(); });
    return ranges;
}

// The digits of any script that the library reads in a date (readDate():
// one UTF-16 unit of category Nd), of the values in `values`.
QString dateDigit(const QString &values, Dialect dialect)
{
    QSet<int> wanted;
    for (int i = 0; i < values.size(); ++i) {
        if (i + 2 < values.size() && values.at(i + 1) == QLatin1Char('-')) {
            for (int v = values.at(i).digitValue(); v <= values.at(i + 2).digitValue(); ++v)
                wanted.insert(v);
            i += 2;
        } else {
            wanted.insert(values.at(i).digitValue());
        }
    }
    if (dialect == Dialect::Xsd)
        return values.size() == 1 ? values : QLatin1Char('[') + values + QLatin1Char(']');
    return characterClass(rangesOf(0xFFFF,
                              [&](uint c) {
                                  const QChar unit = QChar(ushort(c));
                                  return unit.category() == QChar::Number_DecimalDigit
                                      && wanted.contains(unit.digitValue());
                              }),
        dialect);
}

QString group(const QStringList &alternatives, Dialect dialect)
{
    return (dialect == Dialect::Json ? QStringLiteral("(?:") : QStringLiteral("("))
        + alternatives.join(QLatin1Char('|')) + QLatin1Char(')');
}

// TT.MM.JJJJ of a date that exists (QDate's proleptic Gregorian calendar,
// the years 1 to 9999), digit by digit: what readDate() reads.
QString datePattern(Dialect dialect)
{
    const auto d = [&](const char *values) { return dateDigit(QString::fromLatin1(values), dialect); };
    const QString dot = QStringLiteral("\\.");
    const QString any = d("0-9");
    const QString year = group({d("1-9") + any + any + any, d("0") + d("1-9") + any + any,
                                   d("0") + d("0") + d("1-9") + any, d("0") + d("0") + d("0") + d("1-9")},
        dialect);
    // Two digits of a multiple of 4 but 00: the leap years' ends, and their centuries.
    const QString byFour = group({d("0") + d("48"), d("2468") + d("048"), d("13579") + d("26")}, dialect);
    const QString leapYear = group({any + any + byFour, byFour + d("0") + d("0")}, dialect);
    const QString dayAndMonth = group(
        {
            group({d("0") + d("1-9"), d("1") + any, d("2") + d("0-8")}, dialect) + dot
                + group({d("0") + d("1-9"), d("1") + d("0-2")}, dialect),
            group({d("2") + d("9"), d("3") + d("0")}, dialect) + dot
                + group({d("0") + d("13-9"), d("1") + d("0-2")}, dialect),
            d("3") + d("1") + dot + group({d("0") + d("13578"), d("1") + d("02")}, dialect),
        },
        dialect);
    return group({dayAndMonth + dot + year, d("2") + d("9") + dot + d("0") + d("2") + dot + leapYear}, dialect);
}

// The decimal numbers from `least` to `greatest` (0 <= least <= greatest),
// without leading zeros, as alternatives of ASCII digits.
void sameLengthNumbers(const QString &least, const QString &greatest, const QString &prefix, QStringList &out)
{
    const int n = least.size();
    if (least == greatest) {
        out.append(prefix + least);
        return;
    }
    if (least.at(0) == greatest.at(0)) {
        sameLengthNumbers(least.mid(1), greatest.mid(1), prefix + least.at(0), out);
        return;
    }
    const QString zeros(n - 1, QLatin1Char('0'));
    const QString nines(n - 1, QLatin1Char('9'));
    const QString rest = n == 1 ? QString() : n == 2 ? QStringLiteral("[0-9]") : QStringLiteral("[0-9]{%1}").arg(n - 1);
    QChar first = least.at(0);
    QChar last = greatest.at(0);
    if (least.mid(1) != zeros) {
        sameLengthNumbers(least.mid(1), nines, prefix + first, out);
        first = QChar(first.unicode() + 1);
    }
    const bool upToNines = greatest.mid(1) == nines;
    if (!upToNines)
        last = QChar(last.unicode() - 1);
    if (first == last)
        out.append(prefix + first + rest);
    else if (first < last)
        out.append(prefix + QLatin1Char('[') + first + QLatin1Char('-') + last + QLatin1Char(']') + rest);
    if (!upToNines)
        sameLengthNumbers(zeros, greatest.mid(1), prefix + greatest.at(0), out);
}

QString decimalRange(quint64 least, quint64 greatest)
{
    QStringList alternatives;
    quint64 lower = 1;
    for (int digits = 1; digits <= 20 && lower / 10 <= greatest; ++digits, lower *= 10) {
        const quint64 from = qMax(least, digits == 1 ? 0 : lower);
        const quint64 to = digits >= 20 ? greatest : qMin(greatest, lower * 10 - 1);
        if (from <= to)
            sameLengthNumbers(QString::number(from), QString::number(to), QString(), alternatives);
    }
    return group(alternatives, Dialect::Json);
}

// A minus sign as the library's number reading takes one: '-' or U+2212.
QString minusSign() { return QStringLiteral("[\\-\\u2212]"); }

// A text that the library's number reading (readDecimal()) takes as one of
// `forms`: any white space (QChar::isSpace()) around it, nothing else.
QString numberText(const QStringList &forms)
{
    const QString space = characterClass(numberSpace(), Dialect::Json) + QLatin1Char('*');
    return QLatin1Char('^') + space + group(forms, Dialect::Json) + space + QLatin1Char('$');
}

// A text that the library reads as a whole number from `minimum` to
// `maximum` (readInteger(): white space around it, a sign, ASCII digits,
// leading zeros).
QString wholeNumberPattern(qint64 minimum, qint64 maximum)
{
    QStringList forms;
    if (maximum >= 0)
        forms.append(QStringLiteral("\\+?0*") + decimalRange(quint64(qMax<qint64>(minimum, 0)), quint64(maximum)));
    if (minimum < 0)
        forms.append(
            minusSign() + QStringLiteral("0*") + decimalRange(quint64(qMax<qint64>(-maximum, 1)), quint64(-minimum)));
    if (minimum <= 0 && maximum >= 0)
        forms.append(minusSign() + QStringLiteral("0+"));
    return numberText(forms);
}

// ---- the names of the schemas' types -------------------------------------------

// The ELSTER name of a type: its C++ name without the namespaces.
template <class T>
QString typeName()
{
    const QString qualified = QString::fromLatin1(qualifiedTypeName<T>());
    const int scope = qualified.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? qualified : qualified.mid(scope + 2);
}

// The simple type of a leaf's value: "..._CType" becomes "..._SType".
QString valueTypeName(const QString &leafType)
{
    return leafType.endsWith(QLatin1String("CType")) ? leafType.left(leafType.size() - 5) + QLatin1String("SType")
                                                     : leafType + QLatin1String("_SType");
}

// The values a whole-number leaf holds and the schema allows: its range,
// within the 32 bits of an int.
template <class L>
qint64 leastValue()
{
    return qMax<qint64>(WholeNumberRange<L>::minimum, std::numeric_limits<int>::min());
}

template <class L>
qint64 greatestValue()
{
    return qMin<qint64>(WholeNumberRange<L>::maximum, std::numeric_limits<int>::max());
}

// Each value of an enumeration but None, with its ELSTER code, in the meta
// enum's order.
template <class L>
QVector<QPair<QString, QString>> enumerationValues()
{
    using E = typename L::Type;
    QVector<QPair<QString, QString>> values;
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (meta.value(i) == 0)
            continue;
        L leaf;
        leaf.setValue(EnumType<E>(E(meta.value(i))));
        values.append({QString::fromLatin1(meta.key(i)), leaf.toXMLString()});
    }
    return values;
}

// ---- the JSON Schema of a saved return -------------------------------------------

QString definitionRef(const QString &name) { return QStringLiteral("#/$defs/") + name; }

QJsonObject stringOr(const QJsonArray &alternatives, const QString &description)
{
    return {{QStringLiteral("type"), QStringLiteral("string")}, {QStringLiteral("anyOf"), alternatives},
        {QStringLiteral("description"), description}};
}

QJsonObject notFilledIn() { return {{QStringLiteral("const"), QString()}}; }

// The schema of a leaf's "value": what readDocument() reads without a
// finding. "" is not filled in, for every leaf.
template <class L>
QJsonObject jsonValueSchema()
{
    constexpr LeafLayout layout = layoutOf<L>();
    if constexpr (layout == LeafLayout::Text) {
        const int least = minLength<L>();
        const int most = int(L::m_maxLength);
        QJsonObject schema{{QStringLiteral("type"), QStringLiteral("string")}, {QStringLiteral("maxLength"), most},
            {QStringLiteral("not"),
                QJsonObject{{QStringLiteral("pattern"), characterClass(elsterCharacters(), Dialect::Json, true)}}},
            {QStringLiteral("description"),
                QStringLiteral("text of %1 to %2 characters of ELSTER's set; \"\" is not filled in")
                    .arg(qMax(1, least))
                    .arg(most)}};
        if (least > 1)
            schema.insert(QStringLiteral("anyOf"),
                QJsonArray{
                    QJsonObject{{QStringLiteral("maxLength"), 0}}, QJsonObject{{QStringLiteral("minLength"), least}}});
        return schema;
    } else if constexpr (layout == LeafLayout::WholeNumber && fixedWidth<L>() > 0) {
        // Digits are counted, not characters: white space and a plus sign
        // around them are read, a minus sign only before zeros (a negative
        // number is a finding).
        constexpr int width = fixedWidth<L>();
        static_assert(width <= std::numeric_limits<int>::digits10, "any of its digits fit the int it is held in");
        return stringOr({notFilledIn(),
                            QJsonObject{{QStringLiteral("pattern"),
                                numberText({QStringLiteral("\\+?[0-9]{%1}").arg(width),
                                    minusSign() + QStringLiteral("0{%1}").arg(width)})}}},
            QStringLiteral("%1 digits, a number not below 0 zero-padded to them; \"\" is not filled in").arg(width));
    } else if constexpr (layout == LeafLayout::WholeNumber) {
        return stringOr(
            {notFilledIn(),
                QJsonObject{{QStringLiteral("pattern"), wholeNumberPattern(leastValue<L>(), greatestValue<L>())}}},
            QStringLiteral("a whole number from %1 to %2; \"\" is not filled in, \"0\" is a printed zero")
                .arg(leastValue<L>())
                .arg(greatestValue<L>()));
    } else if constexpr (layout == LeafLayout::Enumeration) {
        // A name, also qualified once by the class that declares the
        // enumeration (EnumType::fromString(), as QMetaEnum reads it).
        QJsonArray names{QString()};
        QStringList numbers;
        const QMetaEnum meta = QMetaEnum::fromType<typename L::Type>();
        const QString scope = QString::fromLatin1(meta.scope());
        for (int i = 0; i < meta.keyCount(); ++i) {
            names.append(QString::fromLatin1(meta.key(i)));
            if (!scope.isEmpty())
                names.append(scope + QLatin1String("::") + QString::fromLatin1(meta.key(i)));
            if (meta.value(i) != 0)
                numbers.append(QString::number(meta.value(i)));
        }
        return stringOr({QJsonObject{{QStringLiteral("enum"), names}},
                            QJsonObject{{QStringLiteral("pattern"),
                                numberText({QStringLiteral("\\+?0*") + group(numbers, Dialect::Json)})}}},
            QStringLiteral("the name of a value, or its number; \"\" and \"None\" are no value"));
    } else if constexpr (layout == LeafLayout::Date) {
        return stringOr(
            {notFilledIn(),
                QJsonObject{{QStringLiteral("maxLength"), 10},
                    {QStringLiteral("pattern"), QLatin1Char('^') + datePattern(Dialect::Json) + QLatin1Char('$')}}},
            QStringLiteral("a date TT.MM.JJJJ that exists, its digits of any script; \"\" is not filled in"));
    } else {
        // Digits are counted, as for fixed digits; no minus sign. 0, in any
        // number of digits, is no number: nothing to print.
        const int digits = int(SteuerIdNr::Length);
        return stringOr({notFilledIn(),
                            QJsonObject{{QStringLiteral("pattern"),
                                numberText({QStringLiteral("\\+?[0-9]{%1}").arg(digits), QStringLiteral("\\+?0+")})}}},
            QStringLiteral("an identification number of %1 digits; \"\" and 0 are no number").arg(digits));
    }
}

class JsonSchemaFold
{
public:
    QJsonObject definitions;

    // The reference to the definition of a group or leaf type, defining it
    // on first use.
    template <class M>
    QJsonObject reference()
    {
        const QString name = typeName<M>();
        if (!definitions.contains(name)) {
            definitions.insert(name, QJsonObject()); // taken, should a type hold itself
            if constexpr (isLeaf<M>())
                definitions.insert(name, leaf<M>());
            else
                definitions.insert(name, group<M>({}, {}));
        }
        return {{QStringLiteral("$ref"), definitionRef(name)}};
    }

    // A group's object: its fields' keys and nothing else (UnknownKey);
    // `properties` and `required` hold the root's own key.
    template <class G>
    QJsonObject group(QJsonObject properties, const QJsonArray &required)
    {
        forEachField<G>([&](const auto &d) { field(properties, d); });
        QJsonObject schema{{QStringLiteral("type"), QStringLiteral("object")},
            {QStringLiteral("properties"), properties}, {QStringLiteral("additionalProperties"), false}};
        if (!required.isEmpty())
            schema.insert(QStringLiteral("required"), required);
        return schema;
    }

private:
    template <class Owner, class M>
    void field(QJsonObject &properties, const Field<Owner, M> &f)
    {
        properties.insert(f.name, reference<M>());
    }

    // A list: an array of at most N entries (ListBeyondLimit).
    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    void field(QJsonObject &properties, const ListField<Owner, T, N, P> &f)
    {
        properties.insert(f.key,
            QJsonObject{{QStringLiteral("type"), QStringLiteral("array")}, {QStringLiteral("maxItems"), int(N)},
                {QStringLiteral("items"), reference<T>()}});
    }

    // A leaf's object: "value" and "alias", both strings, nothing else.
    template <class L>
    QJsonObject leaf()
    {
        return {{QStringLiteral("type"), QStringLiteral("object")},
            {QStringLiteral("properties"),
                QJsonObject{{valueKey(), jsonValueSchema<L>()},
                    {aliasKey(),
                        QJsonObject{{QStringLiteral("type"), QStringLiteral("string")},
                            {QStringLiteral("description"), QStringLiteral("the host's own name of the field")}}}}},
            {QStringLiteral("additionalProperties"), false}};
    }
};

QJsonObject makeSavedReturnSchema()
{
    JsonSchemaFold fold;
    const QString root = typeName<E34a_CType>();
    fold.definitions.insert(root, QJsonObject());
    fold.definitions.insert(root,
        fold.group<E34a_CType>(
            {{versionKey(),
                QJsonObject{{QStringLiteral("const"), int(E34a_CType::Version)},
                    {QStringLiteral("description"),
                        QStringLiteral("the schema version, the JSON number %1").arg(E34a_CType::Version)}}}},
            {versionKey()}));
    return {{QStringLiteral("$schema"), QStringLiteral("https://json-schema.org/draft/2020-12/schema")},
        {QStringLiteral("title"), QStringLiteral("E34A %1: saved return").arg(E34a_CType::Version)},
        {QStringLiteral("description"),
            QStringLiteral("A return of the ELSTER form E34A (Anlage 34a), schema version %1, as formkern saves "
                           "it; valid exactly when it reads without a finding.")
                .arg(E34a_CType::Version)},
        {QStringLiteral("type"), QStringLiteral("object")},
        {QStringLiteral("properties"),
            QJsonObject{{Format::rootElement(), QJsonObject{{QStringLiteral("$ref"), definitionRef(root)}}}}},
        {QStringLiteral("required"), QJsonArray{Format::rootElement()}}, {QStringLiteral("additionalProperties"), false},
        {QStringLiteral("$defs"), fold.definitions}};
}

// ---- the XML Schema of the document ------------------------------------------

QString xsdNamespace() { return QStringLiteral("http://www.w3.org/2001/XMLSchema"); }
QString prefixed(const QString &name) { return QStringLiteral("e34a:") + name; }

class XsdFold
{
public:
    using Definition = std::function<void(QXmlStreamWriter &)>;

    // The definitions in the order of first use: groups, then leaves.
    std::vector<Definition> groups;
    std::vector<Definition> leaves;

    template <class M>
    QString type()
    {
        const QString name = typeName<M>();
        if (!m_defined.contains(name)) {
            m_defined.insert(name);
            if constexpr (isLeaf<M>()) {
                leaves.push_back([name](QXmlStreamWriter &w) { writeLeaf<M>(w, name); });
            } else {
                // The group before the groups it holds.
                const size_t slot = groups.size();
                groups.emplace_back();
                std::vector<Definition> elements;
                forEachField<M>([&](const auto &d) { elements.push_back(element(d)); });
                groups[slot] = [name, elements](QXmlStreamWriter &w) {
                    w.writeStartElement(xsdNamespace(), QStringLiteral("complexType"));
                    w.writeAttribute(QStringLiteral("name"), name);
                    w.writeStartElement(xsdNamespace(), QStringLiteral("sequence"));
                    for (const auto &e : elements)
                        e(w);
                    w.writeEndElement();
                    if (std::is_same_v<M, E34a_CType>) {
                        w.writeEmptyElement(xsdNamespace(), QStringLiteral("attribute"));
                        w.writeAttribute(QStringLiteral("name"), versionAttribute());
                        w.writeAttribute(QStringLiteral("type"), QStringLiteral("xs:string"));
                        w.writeAttribute(QStringLiteral("use"), QStringLiteral("required"));
                        w.writeAttribute(QStringLiteral("fixed"), Format::versionText());
                    }
                    w.writeEndElement();
                };
            }
        }
        return prefixed(name);
    }

private:
    // Every field may be missing: the library writes only what has content.
    template <class Owner, class M>
    Definition element(const Field<Owner, M> &f)
    {
        const QString name = f.name;
        const QString t = type<M>();
        return [name, t](QXmlStreamWriter &w) { writeElement(w, name, t, 1); };
    }

    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    Definition element(const ListField<Owner, T, N, P> &f)
    {
        const QString name = f.element;
        const QString t = type<T>();
        return [name, t](QXmlStreamWriter &w) { writeElement(w, name, t, int(N)); };
    }

    static void writeElement(QXmlStreamWriter &w, const QString &name, const QString &type, int most)
    {
        w.writeEmptyElement(xsdNamespace(), QStringLiteral("element"));
        w.writeAttribute(QStringLiteral("name"), name);
        w.writeAttribute(QStringLiteral("type"), type);
        w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        if (most > 1)
            w.writeAttribute(QStringLiteral("maxOccurs"), QString::number(most));
    }

    static void facet(QXmlStreamWriter &w, const char *name, const QString &value)
    {
        w.writeEmptyElement(xsdNamespace(), QString::fromLatin1(name));
        w.writeAttribute(QStringLiteral("value"), value);
    }

    // A leaf: its value's simple type, and the complex type that adds the
    // alias attribute.
    template <class L>
    static void writeLeaf(QXmlStreamWriter &w, const QString &name)
    {
        const QString valueType = valueTypeName(name);
        w.writeStartElement(xsdNamespace(), QStringLiteral("complexType"));
        w.writeAttribute(QStringLiteral("name"), name);
        w.writeStartElement(xsdNamespace(), QStringLiteral("simpleContent"));
        w.writeStartElement(xsdNamespace(), QStringLiteral("extension"));
        w.writeAttribute(QStringLiteral("base"), prefixed(valueType));
        w.writeEmptyElement(xsdNamespace(), QStringLiteral("attribute"));
        w.writeAttribute(QStringLiteral("name"), aliasKey());
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("xs:string"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();

        w.writeStartElement(xsdNamespace(), QStringLiteral("simpleType"));
        w.writeAttribute(QStringLiteral("name"), valueType);
        w.writeStartElement(xsdNamespace(), QStringLiteral("restriction"));
        writeFacets<L>(w);
        w.writeEndElement();
        w.writeEndElement();
    }

    // A string whose XML white space (spaces, tabs, line ends) around the
    // value is collapsed, as readXML() reads digits, dates and identification
    // numbers; texts and codes keep theirs.
    static void collapsedString(QXmlStreamWriter &w)
    {
        w.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:string"));
        facet(w, "whiteSpace", QStringLiteral("collapse"));
    }

    // What the library writes: texts of ELSTER's characters (never empty),
    // whole numbers in decimal without leading zeros (xs:integer collapses
    // white space), zero-padded digits, ELSTER codes, TT.MM.JJJJ in ASCII
    // digits, 11 digits; white space around a number, digits or a date
    // collapsed, as the reader takes them.
    template <class L>
    static void writeFacets(QXmlStreamWriter &w)
    {
        constexpr LeafLayout layout = layoutOf<L>();
        const QString string = QStringLiteral("xs:string");
        if constexpr (layout == LeafLayout::Text) {
            w.writeAttribute(QStringLiteral("base"), string);
            facet(w, "minLength", QString::number(qMax(1, minLength<L>())));
            facet(w, "maxLength", QString::number(L::m_maxLength));
            facet(w, "pattern", characterClass(elsterCharacters(), Dialect::Xsd) + QLatin1Char('*'));
        } else if constexpr (layout == LeafLayout::WholeNumber && fixedWidth<L>() > 0) {
            collapsedString(w);
            facet(w, "pattern", QStringLiteral("[0-9]{%1}").arg(fixedWidth<L>()));
        } else if constexpr (layout == LeafLayout::WholeNumber) {
            w.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:integer"));
            if constexpr (HasMaxDigits<L>::value)
                facet(w, "totalDigits", QString::number(L::m_maxDigits));
            facet(w, "pattern", QStringLiteral("0|-?[1-9][0-9]*"));
            facet(w, "minInclusive", QString::number(leastValue<L>()));
            facet(w, "maxInclusive", QString::number(greatestValue<L>()));
        } else if constexpr (layout == LeafLayout::Enumeration) {
            w.writeAttribute(QStringLiteral("base"), string);
            for (const auto &value : enumerationValues<L>())
                facet(w, "enumeration", value.second);
        } else if constexpr (layout == LeafLayout::Date) {
            collapsedString(w);
            facet(w, "pattern", datePattern(Dialect::Xsd));
        } else {
            collapsedString(w);
            facet(w, "pattern", QStringLiteral("[0-9]{%1}").arg(SteuerIdNr::Length));
        }
    }

    QSet<QString> m_defined;
};

QByteArray makeXsd()
{
    XsdFold fold;
    const QString root = fold.type<E34a_CType>();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeComment(QStringLiteral(" The ELSTER document of the form E34A, schema version %1, as formkern writes it; "
                                  "generated from its field tables. ")
                       .arg(E34a_CType::Version));
    w.writeNamespace(xsdNamespace(), QStringLiteral("xs"));
    w.writeStartElement(xsdNamespace(), QStringLiteral("schema"));
    w.writeNamespace(Format::namespaceName(), QStringLiteral("e34a"));
    w.writeAttribute(QStringLiteral("targetNamespace"), Format::namespaceName());
    w.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
    w.writeAttribute(QStringLiteral("version"), Format::versionText());
    w.writeEmptyElement(xsdNamespace(), QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("name"), Format::rootElement());
    w.writeAttribute(QStringLiteral("type"), root);
    for (const auto &definition : fold.groups)
        definition(w);
    for (const auto &definition : fold.leaves)
        definition(w);
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

// ---- the library's own JSON objects -----------------------------------------------

QJsonObject typed(const char *type) { return {{QStringLiteral("type"), QString::fromLatin1(type)}}; }

QJsonObject nullable(const char *type)
{
    return {{QStringLiteral("type"), QJsonArray{QString::fromLatin1(type), QStringLiteral("null")}}};
}

QJsonObject atLeast(qint64 minimum)
{
    return {{QStringLiteral("type"), QStringLiteral("integer")}, {QStringLiteral("minimum"), double(minimum)}};
}

template <class E>
QJsonArray enumeratorNames()
{
    QJsonArray names;
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i)
        names.append(QString::fromLatin1(meta.key(i)));
    return names;
}

// A path as steps, as Finding::toJson() and Difference::toJson() write it.
QJsonObject pathSchema()
{
    return {{QStringLiteral("type"), QStringLiteral("array")},
        {QStringLiteral("items"),
            QJsonObject{{QStringLiteral("type"), QStringLiteral("object")},
                {QStringLiteral("properties"),
                    QJsonObject{{QStringLiteral("element"), typed("string")}, {QStringLiteral("index"), atLeast(-1)}}},
                {QStringLiteral("required"), QJsonArray{QStringLiteral("element"), QStringLiteral("index")}},
                {QStringLiteral("additionalProperties"), false}}}};
}

// An object of exactly these keys, every one present.
QJsonObject closedObject(const QJsonObject &properties)
{
    return {{QStringLiteral("type"), QStringLiteral("object")}, {QStringLiteral("properties"), properties},
        {QStringLiteral("required"), QJsonArray::fromStringList(properties.keys())},
        {QStringLiteral("additionalProperties"), false}};
}

} // namespace
} // namespace Detail
} // namespace Formkern

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

/*!
    Returns the JSON Schema (draft 2020-12) of a saved return as
    readDocument() reads it, generated from the form's field tables: the
    object that holds \c "E34a" and nothing else, \c "Version" the number
    2021, every group's keys and no others (\c additionalProperties false,
    as the check reports an unknown key), each list under its \c _Array key
    with its limit as \c maxItems, each leaf an object of the strings
    \c "value" and \c "alias". A value's schema says what the library reads
    without a finding: the lengths and ELSTER's characters of a text, the
    range of a whole number (within the 32 bits the field holds; white
    space, a sign and leading zeros as the library reads them), the digits
    of a fixed-digit field and of an identification number (counted, not
    characters: white space and a plus sign around them), the names (also
    qualified by their class) or numbers of an enumeration's values, a
    date that exists; \c "" is not filled in.

    A saved return is valid exactly when readDocument() reads it without a
    finding, but for a key given twice (\c DuplicateKey), which a JSON
    Schema validator never sees.
*/
QJsonObject savedReturnJsonSchema()
{
    static const QJsonObject schema = Detail::makeSavedReturnSchema();
    return schema;
}

/*!
    Returns the XML Schema of the ELSTER document that elsterDocument()
    writes, generated from the form's field tables, in UTF-8: the element
    \c E34a of the form's namespace with its attribute \c version fixed to
    2021; each group a sequence of its elements in schema order, each
    optional, a list's element up to its limit (\c maxOccurs); each leaf its
    value's simple type with the attribute \c alias. The types are named
    after the library's types (a leaf's value type ends in \c SType).

    The facets are those of what the library writes: a text of 1 (or its
    type's least length) to its greatest length of ELSTER's characters
    (elsterAllows()); a whole number in decimal without leading zeros
    (\c xs:integer, which collapses white space), within its type's range
    and the 32 bits the field holds; the digits of a fixed-digit field,
    zero-padded; the ELSTER codes of an enumeration; a date TT.MM.JJJJ that
    exists, in ASCII digits; 11 digits of an identification number. XML's
    white space around numbers, digits and dates is collapsed, as readXML()
    reads them; texts and codes keep theirs. readXML() reads more than that
    (see the README).
*/
QByteArray elsterDocumentXsd()
{
    static const QByteArray xsd = Detail::makeXsd();
    return xsd;
}

/*!
    Returns the JSON Schema of the object that Finding::toJson() writes:
    every member always present, \c "code" one of the names of
    Finding::Code, \c "jsonType" a JSON type's name or \c null.
*/
QJsonObject findingJsonSchema()
{
    using namespace Formkern::Detail;
    QJsonArray jsonTypes{QStringLiteral("null"), QStringLiteral("boolean"), QStringLiteral("number"),
        QStringLiteral("string"), QStringLiteral("array"), QStringLiteral("object"), QJsonValue()};
    QJsonObject schema = closedObject({
        {QStringLiteral("code"), QJsonObject{{QStringLiteral("enum"), enumeratorNames<Finding::Code>()}}},
        {QStringLiteral("path"), pathSchema()},
        {QStringLiteral("pathText"), typed("string")},
        {QStringLiteral("message"), typed("string")},
        {QStringLiteral("takenOver"), typed("boolean")},
        {QStringLiteral("text"), nullable("string")},
        {QStringLiteral("key"), nullable("string")},
        {QStringLiteral("jsonType"), QJsonObject{{QStringLiteral("enum"), jsonTypes}}},
        {QStringLiteral("limit"), typed("integer")},
        {QStringLiteral("count"), atLeast(0)},
        {QStringLiteral("position"), atLeast(-1)},
        {QStringLiteral("character"), atLeast(0)},
        {QStringLiteral("line"), atLeast(0)},
        {QStringLiteral("column"), atLeast(0)},
    });
    schema.insert(QStringLiteral("title"), QStringLiteral("a finding"));
    return schema;
}

/*!
    Returns the JSON Schema of the object that Difference::toJson() writes:
    \c "kind" one of the names of Difference::Kind, the path as steps and
    as text, and \c "before" and \c "after" of the JSON type the kind
    gives them (see Difference::toJson()).
*/
QJsonObject differenceJsonSchema()
{
    using namespace Formkern::Detail;
    const auto sides = [](const QJsonObject &side) {
        return QJsonObject{{QStringLiteral("before"), side}, {QStringLiteral("after"), side}};
    };
    const auto kinds = [](std::initializer_list<Difference::Kind> list) {
        QJsonArray names;
        const QMetaEnum meta = QMetaEnum::fromType<Difference::Kind>();
        for (Difference::Kind kind : list)
            names.append(QString::fromLatin1(meta.valueToKey(int(kind))));
        return QJsonObject{{QStringLiteral("enum"), names}};
    };
    const auto variant = [&](std::initializer_list<Difference::Kind> list, const QJsonObject &side) {
        QJsonObject properties = sides(side);
        properties.insert(QStringLiteral("kind"), kinds(list));
        return QJsonObject{{QStringLiteral("properties"), properties}};
    };
    using K = Difference::Kind;
    QJsonObject schema = closedObject({
        {QStringLiteral("kind"), QJsonObject{{QStringLiteral("enum"), enumeratorNames<Difference::Kind>()}}},
        {QStringLiteral("path"), pathSchema()},
        {QStringLiteral("pathText"), typed("string")},
        {QStringLiteral("before"), QJsonObject()},
        {QStringLiteral("after"), QJsonObject()},
    });
    schema.insert(QStringLiteral("oneOf"),
        QJsonArray{variant({K::Set, K::Cleared, K::Changed, K::AliasChanged}, nullable("string")),
            variant({K::PrintZeroChanged}, typed("boolean")),
            variant({K::EntryAdded, K::EntryRemoved}, nullable("object")), variant({K::EntryMoved}, atLeast(0))});
    schema.insert(QStringLiteral("title"), QStringLiteral("a difference"));
    return schema;
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
