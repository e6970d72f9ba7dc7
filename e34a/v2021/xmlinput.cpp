// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// A whole document before Qt reads it: its encoding, and the bounds on what one start tag holds.
#include <e34a/v2021/xmlinput_p.h>

#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QStringDecoder>
#else
#include <QTextCodec>
#endif

#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstring>

using Formkern::EXML::E34A::V2021::Finding;

namespace Formkern {
namespace Detail {
namespace {

// ---- where a unit stands ------------------------------------------------------

// The line (from 1) and column (from 0) of units[at], as QXmlStreamReader
// counts them: a line feed, a carriage return and the pair of both end a
// line; columns count UTF-16 units, so that bytes of UTF-8 count by the
// characters they make (`utf8`).
template <class U>
void placeOf(const U *units, qsizetype at, bool utf8, qint64 &line, qint64 &column)
{
    line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < at; ++i) {
        if (units[i] == U('\n') || (units[i] == U('\r') && (i + 1 >= at || units[i + 1] != U('\n')))) {
            ++line;
            lineStart = i + 1;
        }
    }
    column = 0;
    for (qsizetype i = lineStart; i < at; ++i) {
        const uint u = uint(units[i]);
        if (!utf8)
            ++column;
        else if ((u & 0xC0) != 0x80)
            column += u >= 0xF0 ? 2 : 1;
    }
}

template <class U>
XmlInput refusal(Finding::Code code, const U *units, qsizetype at, bool utf8)
{
    XmlInput input;
    input.refused = true;
    input.finding.code = code;
    placeOf(units, at, utf8, input.finding.line, input.finding.column);
    return input;
}

// ---- the bounds on markup -----------------------------------------------------

template <class U>
qsizetype findUnit(const U *units, qsizetype size, qsizetype from, U unit)
{
    if constexpr (sizeof(U) == 1) {
        const void *found = from < size ? std::memchr(units + from, int(unit), size_t(size - from)) : nullptr;
        return found ? static_cast<const U *>(found) - units : -1;
    } else {
        for (qsizetype i = from; i < size; ++i) {
            if (units[i] == unit)
                return i;
        }
        return -1;
    }
}

// The next '<' at or after `from`: the one search made for every tag, so for
// bytes it is done inline, sixteen at a time, where the tags stand a few
// dozen bytes apart (memchr's call costs more there than its search).
template <class U>
qsizetype findMarkup(const U *units, qsizetype size, qsizetype from)
{
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
    if constexpr (sizeof(U) == 1) {
        const __m128i lessThan = _mm_set1_epi8('<');
        for (; from + 16 <= size; from += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + from));
            const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(block, lessThan));
            if (found != 0)
                return from + __builtin_ctz(unsigned(found));
        }
    }
#endif
    for (; from < size; ++from) {
        if (units[from] == U('<'))
            return from;
    }
    return -1;
}

// Past the tags that cannot break a bound: the next '<' at or after `from`
// that begins a comment, CDATA section, declaration or processing
// instruction, or that is not followed by another '<' within `window`
// characters; -1 when there is none. For bytes, sixteen at a time.
template <class U>
qsizetype findNotable(const U *units, qsizetype size, qsizetype from, qsizetype window)
{
    qsizetype last = -1; // the last '<' passed
    const auto notable = [&](qsizetype at) {
        const U next = at + 1 < size ? units[at + 1] : U(0);
        return next == U('!') || next == U('?');
    };
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
    if constexpr (sizeof(U) == 1) {
        const __m128i lessThan = _mm_set1_epi8('<');
        for (; from + 16 <= size; from += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + from));
            unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lessThan)));
            for (; found != 0; found &= found - 1) {
                const qsizetype at = from + __builtin_ctz(found);
                if (last >= 0 && at - last > window)
                    return last;
                if (notable(at))
                    return at;
                last = at;
            }
            if (last >= 0 && from + 16 - last > window)
                return last;
        }
    }
#endif
    for (; from < size; ++from) {
        if (units[from] != U('<'))
            continue;
        if (last >= 0 && from - last > window)
            return last;
        if (notable(from))
            return from;
        last = from;
    }
    return last >= 0 && size - last > window ? last : -1;
}

template <class U>
bool startsWith(const U *units, qsizetype size, qsizetype at, const char *text)
{
    for (qsizetype i = 0; text[i] != 0; ++i) {
        if (at + i >= size || units[at + i] != U(uchar(text[i])))
            return false;
    }
    return true;
}

// Where `text` (at least two characters) next begins at or after `from`.
template <class U>
qsizetype findText(const U *units, qsizetype size, qsizetype from, const char *text)
{
    for (qsizetype at = findUnit(units, size, from, U(uchar(text[0]))); at >= 0;
         at = findUnit(units, size, at + 1, U(uchar(text[0])))) {
        if (startsWith(units, size, at, text))
            return at;
    }
    return -1;
}

// The characters that end a run of a start tag's names and spaces: a quote,
// '=' and '>'.
constexpr auto tagMarks = [] {
    std::array<bool, 128> marks{};
    marks[uchar('"')] = marks[uchar('\'')] = marks[uchar('=')] = marks[uchar('>')] = true;
    return marks;
}();

template <class U>
bool isTagMark(U u)
{
    return uint(u) < 128 && tagMarks[uint(u)];
}

template <class U>
bool isSpace(U u)
{
    return u == U(' ') || u == U('\t') || u == U('\n') || u == U('\r');
}

// Whether the attribute whose '=' stands at `equals` (inside the tag that
// starts at `tag`) declares a namespace: its name is "xmlns" or "xmlns:...".
template <class U>
bool declaresNamespace(const U *units, qsizetype tag, qsizetype equals)
{
    qsizetype end = equals;
    while (end > tag && isSpace(units[end - 1]))
        --end;
    qsizetype start = end;
    while (start > tag && !isSpace(units[start - 1]))
        --start;
    return end - start >= 5 && startsWith(units, end, start, "xmlns")
        && (end - start == 5 || units[start + 5] == U(':'));
}

// How often `text` occurs, counted up to `most`.
template <class U>
int occurrences(const U *units, qsizetype size, const char *text, int most)
{
    int count = 0;
    for (qsizetype at = findText(units, size, 0, text); at >= 0 && count < most;
         at = findText(units, size, at + 1, text))
        ++count;
    return count;
}

// Looks at the markup of the whole document, as far as it is well-formed
// (where it is not, Qt reports it): a document type declaration, and start
// tags beyond the bounds, refuse it. Comments, processing instructions and
// character data are passed over whole.
//
// A tag ends before the next '<' (Qt stops at a '<' inside a tag), and an
// attribute takes at least five characters (` a=""`): a tag that is not
// followed by another within 5 x 64 characters is the only one that may hold
// too many attributes, and only it is read character by character. The
// namespace declarations in force are followed only in a document that holds
// "xmlns" more than 64 times.
template <class U>
XmlInput boundMarkup(const U *units, qsizetype size, bool utf8)
{
    constexpr qsizetype shortTag = 5 * maxTagAttributes;
    const bool trackNamespaces = occurrences(units, size, "xmlns", maxNamespacesInForce + 1) > maxNamespacesInForce;
    int depth = 0;
    int inForce = 0;
    struct Declared
    {
        int depth;
        int count;
    };
    QVarLengthArray<Declared, 8> declared; // the open elements that declare namespaces
    const auto tooLarge = [&](qsizetype tag, const char *what, qint64 count, qint64 limit) {
        XmlInput input = refusal(Finding::Code::XmlTagTooLarge, units, tag, utf8);
        input.finding.key = QString::fromLatin1(what);
        input.finding.count = count;
        input.finding.limit = limit;
        return input;
    };
    // Where tags are passed over unread, the next '<' to look at.
    const auto next = [&](qsizetype from) {
        return trackNamespaces ? findMarkup(units, size, from) : findNotable(units, size, from, shortTag);
    };
    qsizetype i = next(0); // always at a '<'
    while (i >= 0 && i + 1 < size) {
        const U after = units[i + 1];
        if (after == U('!')) {
            qsizetype end = i + 2;
            if (startsWith(units, size, i, "<!--"))
                end = findText(units, size, i + 4, "-->");
            else if (startsWith(units, size, i, "<![CDATA["))
                end = findText(units, size, i + 9, "]]>");
            else if (startsWith(units, size, i, "<!DOCTYPE"))
                return refusal(Finding::Code::XmlDtdRefused, units, i, utf8);
            if (end < 0)
                break;
            i = next(end + 1);
            continue;
        }
        if (after == U('?')) {
            const qsizetype end = findText(units, size, i + 2, "?>");
            if (end < 0)
                break;
            i = next(end + 2);
            continue;
        }
        if (after == U('/')) {
            if (!declared.isEmpty() && declared.last().depth == depth) {
                inForce -= declared.last().count;
                declared.removeLast();
            }
            --depth;
            i = next(i + 2);
            continue;
        }
        // A start tag, to its '>' outside quoted values; each '=' there
        // stands after an attribute's name. Names are passed over by the
        // table of the four characters that matter.
        const qsizetype tag = i;
        int attributes = 0;
        int namespaces = 0;
        qsizetype j = i + 1;
        while (j < size) {
            while (j < size && !isTagMark(units[j]))
                ++j;
            if (j >= size || units[j] == U('>'))
                break;
            const U u = units[j];
            if (u == U('=')) {
                ++attributes;
                if (trackNamespaces && declaresNamespace(units, tag, j))
                    ++namespaces;
                ++j;
            } else {
                const qsizetype close = findUnit(units, size, j + 1, u);
                j = close < 0 ? size : close + 1;
            }
            if (j - tag > maxTagLength)
                return tooLarge(tag, "length", j - tag, maxTagLength);
        }
        if (j - tag > maxTagLength)
            return tooLarge(tag, "length", j - tag, maxTagLength);
        if (attributes > maxTagAttributes)
            return tooLarge(tag, "attributes", attributes, maxTagAttributes);
        if (inForce + namespaces > maxNamespacesInForce)
            return tooLarge(tag, "namespaces", inForce + namespaces, maxNamespacesInForce);
        if (j >= size)
            break;
        if (units[j - 1] != U('/')) {
            ++depth;
            if (namespaces > 0) {
                declared.append({depth, namespaces});
                inForce += namespaces;
            }
        }
        i = next(j + 1);
    }
    return XmlInput();
}

XmlInput boundBytes(const QByteArray &bytes, bool utf8)
{
    XmlInput input = boundMarkup(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), utf8);
    return input;
}

XmlInput boundText(QString text)
{
    XmlInput input = boundMarkup(text.utf16(), text.size(), false);
    if (!input.refused) {
        input.decoded = true;
        input.text = std::move(text);
    }
    return input;
}

// ---- encodings --------------------------------------------------------------------

// A byte the encoding cannot hold, at `at` of what was decoded so far.
template <class U>
XmlInput badEncoding(const QString &encoding, const U *units, qsizetype at, bool utf8)
{
    XmlInput input = refusal(Finding::Code::XmlBadEncoding, units, at, utf8);
    input.finding.text = encoding;
    return input;
}

// ISO-8859-15 ("Latin-9") to text: Latin-1 but for eight characters. Qt 6
// decodes it only where it is built with ICU.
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

// UTF-16 or UTF-32 in the byte order given, after `skip` bytes of a
// byte-order mark; a lone surrogate, a code point beyond U+10FFFF or bytes
// that end inside a unit refuse the document.
XmlInput fromUtf(const QByteArray &bytes, int width, bool bigEndian, int skip, const QString &name)
{
    const uchar *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(int((size - skip) / width));
    for (qsizetype at = skip; at < size; at += width) {
        if (at + width > size)
            return badEncoding(name, text.utf16(), text.size(), false);
        uint c = 0;
        for (int k = 0; k < width; ++k)
            c |= uint(b[at + k]) << (8 * (bigEndian ? width - 1 - k : k));
        if (width == 2 && QChar::isHighSurrogate(c)) {
            const qsizetype low = at + 2;
            const uint d
                = low + 2 <= size ? (bigEndian ? uint(b[low]) << 8 | b[low + 1] : uint(b[low + 1]) << 8 | b[low]) : 0;
            if (!QChar::isLowSurrogate(d))
                return badEncoding(name, text.utf16(), text.size(), false);
            text.append(QChar(ushort(c)));
            text.append(QChar(ushort(d)));
            at += 2;
            continue;
        }
        if (QChar::isSurrogate(c) || c > 0x10FFFF)
            return badEncoding(name, text.utf16(), text.size(), false);
        if (QChar::requiresSurrogates(c)) {
            text.append(QChar(QChar::highSurrogate(c)));
            text.append(QChar(QChar::lowSurrogate(c)));
        } else {
            text.append(QChar(ushort(c)));
        }
    }
    return boundText(std::move(text));
}

// An encoding that only Qt knows: decoded by Qt's codec, where it has one
// (else Qt's reader says that it does not know it). The codecs put U+FFFD
// for a byte the encoding has no character for (Qt 5 without telling), and
// an encoding outside the Unicode family has no byte for U+FFFD itself.
XmlInput fromCodec(const QByteArray &bytes, const QString &name, bool unicodeFamily)
{
    QString text;
    bool failed = false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QStringDecoder decoder(name.toLatin1().constData());
    if (!decoder.isValid())
        return boundBytes(bytes, false);
    text = decoder.decode(bytes);
    // Bytes that end inside a character stay in the decoder, unreported;
    // one more line end after them decodes to something else.
    failed = decoder.hasError() || QString(decoder.decode(QByteArray("\n"))) != QLatin1String("\n");
#else
    QTextCodec *codec = QTextCodec::codecForName(name.toLatin1());
    if (!codec)
        return boundBytes(bytes, false);
    QTextCodec::ConverterState state;
    text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    failed = state.invalidChars > 0 || state.remainingChars > 0
        || codec->toUnicode("\n", 1, &state) != QLatin1String("\n");
#endif
    const int replaced = unicodeFamily ? -1 : text.indexOf(QChar(QChar::ReplacementCharacter));
    if (replaced >= 0 || failed)
        return badEncoding(name, text.utf16(), replaced >= 0 ? replaced : text.size(), false);
    return boundText(std::move(text));
}

// Where the UTF-8 character that the bytes end inside begins, or -1. Qt's
// reader keeps such bytes for the rest of the character, which never
// comes, and reports nothing.
qsizetype unfinishedUtf8(const uchar *b, qsizetype size)
{
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const uchar c = b[size - back];
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xC0 && c < 0xE0 ? 2 : 1;
        return length > back ? size - back : -1;
    }
    return -1;
}

// The name of the encoding that the XML declaration at the very start of
// `bytes` (after `from`) names; null without a declaration or an encoding.
QString declaredEncoding(const QByteArray &bytes, int from)
{
    const char *b = bytes.constData() + from;
    const qsizetype size = bytes.size() - from;
    if (size < 6 || std::memcmp(b, "<?xml", 5) != 0 || !isSpace(b[5]))
        return QString();
    const qsizetype end = findText(b, size, 5, "?>");
    if (end < 0)
        return QString();
    const qsizetype key = findText(b, end, 5, "encoding");
    if (key < 0)
        return QString();
    qsizetype at = key + 8;
    while (at < end && isSpace(b[at]))
        ++at;
    if (at >= end || b[at] != '=')
        return QString();
    ++at;
    while (at < end && isSpace(b[at]))
        ++at;
    if (at >= end || (b[at] != '"' && b[at] != '\''))
        return QString();
    const qsizetype close = findUnit(b, end, at + 1, b[at]);
    if (close < 0)
        return QString();
    return QString::fromLatin1(b + at + 1, int(close - at - 1));
}

// The name as the comparisons below take it: "ISO-8859-15", "iso_8859_15"
// and "ISO8859-15" alike.
QString normalised(const QString &name)
{
    QString plain = name.toUpper();
    plain.remove(QLatin1Char('-'));
    plain.remove(QLatin1Char('_'));
    return plain;
}

} // namespace

XmlInput prepareXmlInput(const QByteArray &document)
{
    const uchar *b = reinterpret_cast<const uchar *>(document.constData());
    const qsizetype size = document.size();
    // The byte-order marks and the first '<' as Qt tells UTF-16 and UTF-32.
    if (size >= 4) {
        if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
            return fromUtf(document, 4, true, 4, QStringLiteral("UTF-32"));
        if (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
            return fromUtf(document, 4, false, 4, QStringLiteral("UTF-32"));
        if (b[0] == '<' && b[1] == 0 && b[2] == 0 && b[3] == 0)
            return fromUtf(document, 4, false, 0, QStringLiteral("UTF-32LE"));
        if (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == '<')
            return fromUtf(document, 4, true, 0, QStringLiteral("UTF-32BE"));
    }
    if (size >= 2) {
        if (b[0] == 0xFE && b[1] == 0xFF)
            return fromUtf(document, 2, true, 2, QStringLiteral("UTF-16"));
        if (b[0] == 0xFF && b[1] == 0xFE)
            return fromUtf(document, 2, false, 2, QStringLiteral("UTF-16"));
        if (b[0] == '<' && b[1] == 0)
            return fromUtf(document, 2, false, 0, QStringLiteral("UTF-16LE"));
        if (b[0] == 0 && b[1] == '<')
            return fromUtf(document, 2, true, 0, QStringLiteral("UTF-16BE"));
    }
    const bool bom = size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
    const QString name = declaredEncoding(document, bom ? 3 : 0);
    const QString plain = normalised(name);
    if (name.isNull() || bom || plain == QLatin1String("UTF8")) {
        const qsizetype unfinished = unfinishedUtf8(b, size);
        if (unfinished >= 0)
            return badEncoding(name.isNull() || bom ? QStringLiteral("UTF-8") : name, b, unfinished, true);
        return boundBytes(document, true);
    }
    if (plain == QLatin1String("ISO88591") || plain == QLatin1String("LATIN1"))
        return boundBytes(document, false);
    if (plain == QLatin1String("ISO885915") || plain == QLatin1String("LATIN9"))
        return boundText(fromLatin9(document));
    if (plain == QLatin1String("USASCII") || plain == QLatin1String("ASCII")) {
        for (qsizetype i = 0; i < size; ++i) {
            if (b[i] >= 0x80)
                return badEncoding(name, b, i, false);
        }
        return boundText(QString::fromLatin1(document));
    }
    // A Unicode encoding the bytes do not start as: Qt's reader says so.
    if (plain.startsWith(QLatin1String("UTF16")) || plain.startsWith(QLatin1String("UTF32")))
        return boundBytes(document, false);
    return fromCodec(document, name, plain == QLatin1String("GB18030"));
}

} // namespace Detail
} // namespace Formkern
