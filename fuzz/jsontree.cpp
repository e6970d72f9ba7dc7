// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// A JSON document as the fuzz targets and the mutator see it.
#include "jsontree.h"

#include <QSet>

#include <algorithm>
#include <string>

namespace FuzzJson {

Value Value::string(const QString &text)
{
    Value v;
    v.kind = String;
    v.text = text;
    return v;
}

Value Value::object()
{
    Value v;
    v.kind = Object;
    return v;
}

Value Value::array()
{
    Value v;
    v.kind = Array;
    return v;
}

Value *Value::find(const QString &key)
{
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->key == key)
            return &it->value;
    }
    return nullptr;
}

const Value *Value::find(const QString &key) const { return const_cast<Value *>(this)->find(key); }

namespace {

// One parser for both jobs: with a tree to fill, or (out null) only to
// find whether some object gives a key twice, without building anything.
class Parser
{
public:
    Parser(const char *data, size_t size, int maxDepth)
        : m_at(reinterpret_cast<const unsigned char *>(data))
        , m_end(m_at + size)
        , m_maxDepth(maxDepth)
    {
    }

    bool document(Value *out)
    {
        // Room for every level, so that the keys of the objects being read
        // stay where they are while deeper ones are added.
        if (!out)
            m_keys.reserve(size_t(m_maxDepth) + 1);
        if (m_end - m_at >= 3 && m_at[0] == 0xEF && m_at[1] == 0xBB && m_at[2] == 0xBF)
            m_at += 3;
        space();
        if (!value(out, 0))
            return false;
        space();
        return m_at == m_end;
    }

    bool duplicates() const { return m_duplicates; }

private:
    void space()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }

    bool literal(const char *word)
    {
        for (; *word; ++word, ++m_at) {
            if (m_at == m_end || *m_at != static_cast<unsigned char>(*word))
                return false;
        }
        return true;
    }

    bool value(Value *out, int depth)
    {
        if (m_at == m_end)
            return false;
        Value ignored;
        Value &v = out ? *out : ignored;
        switch (*m_at) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"':
            v.kind = Value::String;
            return string(out ? &v.text : nullptr, nullptr);
        case 't':
            v.kind = Value::Bool;
            v.boolean = true;
            return literal("true");
        case 'f':
            v.kind = Value::Bool;
            return literal("false");
        case 'n':
            v.kind = Value::Null;
            return literal("null");
        default:
            v.kind = Value::Number;
            return number(out ? &v.number : nullptr);
        }
    }

    bool object(Value *out, int depth)
    {
        if (depth > m_maxDepth)
            return false;
        if (out)
            out->kind = Value::Object;
        // Without a tree: the keys of this object, as UTF-8 (lone
        // surrogates as three bytes), so that equal keys are equal bytes.
        if (!out && int(m_keys.size()) < depth)
            m_keys.resize(size_t(depth));
        std::vector<std::string> *keys = out ? nullptr : &m_keys[size_t(depth - 1)];
        if (keys)
            keys->clear();
        ++m_at;
        space();
        if (m_at < m_end && *m_at == '}') {
            ++m_at;
            return true;
        }
        for (;;) {
            space();
            Member member;
            std::string key;
            if (m_at == m_end || *m_at != '"' || !string(out ? &member.key : nullptr, keys ? &key : nullptr))
                return false;
            if (keys)
                keys->push_back(std::move(key));
            space();
            if (m_at == m_end || *m_at != ':')
                return false;
            ++m_at;
            space();
            if (!value(out ? &member.value : nullptr, depth))
                return false;
            if (out)
                out->members.push_back(std::move(member));
            space();
            if (m_at == m_end)
                return false;
            if (*m_at == '}') {
                ++m_at;
                break;
            }
            if (*m_at++ != ',')
                return false;
        }
        if (keys) {
            std::sort(keys->begin(), keys->end());
            m_duplicates = m_duplicates || std::adjacent_find(keys->begin(), keys->end()) != keys->end();
        }
        return true;
    }

    bool array(Value *out, int depth)
    {
        if (depth > m_maxDepth)
            return false;
        if (out)
            out->kind = Value::Array;
        ++m_at;
        space();
        if (m_at < m_end && *m_at == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            space();
            Value element;
            if (!value(out ? &element : nullptr, depth))
                return false;
            if (out)
                out->elements.push_back(std::move(element));
            space();
            if (m_at == m_end)
                return false;
            if (*m_at == ']') {
                ++m_at;
                return true;
            }
            if (*m_at++ != ',')
                return false;
        }
    }

    // Any run of the characters of a number: Qt's parser decides whether
    // it is one (it takes ".5", refuses "1e400").
    bool number(QByteArray *out)
    {
        const unsigned char *start = m_at;
        while (m_at < m_end
            && ((*m_at >= '0' && *m_at <= '9') || *m_at == '-' || *m_at == '+' || *m_at == '.' || *m_at == 'e'
                || *m_at == 'E'))
            ++m_at;
        if (out)
            *out = QByteArray(reinterpret_cast<const char *>(start), int(m_at - start));
        return m_at > start;
    }

    bool hex4(uint &unit)
    {
        unit = 0;
        for (int i = 0; i < 4; ++i, ++m_at) {
            if (m_at == m_end)
                return false;
            const unsigned char c = *m_at;
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= c - '0';
            else if (c >= 'a' && c <= 'f')
                unit |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                unit |= c - 'A' + 10;
            else
                return false;
        }
        return true;
    }

    // One UTF-8 sequence, shortest form, no encoded surrogates.
    bool utf8(uint &code)
    {
        const unsigned char c = *m_at;
        int more = 0;
        uint least = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
            least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            code = c & 0x0F;
            least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            code = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        ++m_at;
        for (int i = 0; i < more; ++i, ++m_at) {
            if (m_at == m_end || (*m_at & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*m_at & 0x3F);
        }
        return code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    }

    // The UTF-16 units of a string into `text`, or its UTF-8 into `bytes`
    // (each when not null).
    bool string(QString *text, std::string *bytes)
    {
        ++m_at;
        if (text)
            text->clear();
        uint pendingHigh = 0;
        const auto put = [&](uint unit) {
            if (text)
                text->append(QChar(ushort(unit)));
            if (!bytes)
                return;
            if (pendingHigh) {
                const uint high = pendingHigh;
                pendingHigh = 0;
                if (QChar::isLowSurrogate(unit)) {
                    appendUtf8(*bytes, QChar::surrogateToUcs4(ushort(high), ushort(unit)));
                    return;
                }
                appendUtf8(*bytes, high);
            }
            if (QChar::isHighSurrogate(unit))
                pendingHigh = unit;
            else
                appendUtf8(*bytes, unit);
        };
        while (m_at < m_end) {
            const unsigned char c = *m_at;
            if (c == '"') {
                ++m_at;
                if (pendingHigh && bytes)
                    appendUtf8(*bytes, pendingHigh);
                return true;
            }
            if (c >= 0x80) {
                uint code = 0;
                if (!utf8(code))
                    return false;
                if (code >= 0x10000) {
                    put(QChar::highSurrogate(code));
                    put(QChar::lowSurrogate(code));
                } else {
                    put(code);
                }
                continue;
            }
            ++m_at;
            if (c != '\\') {
                put(c);
                continue;
            }
            if (m_at == m_end)
                return false;
            const unsigned char e = *m_at++;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                put(e);
                break;
            case 'b':
                put('\b');
                break;
            case 'f':
                put('\f');
                break;
            case 'n':
                put('\n');
                break;
            case 'r':
                put('\r');
                break;
            case 't':
                put('\t');
                break;
            case 'u': {
                uint unit = 0;
                if (!hex4(unit))
                    return false;
                put(unit);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    static void appendUtf8(std::string &out, uint code)
    {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    const unsigned char *m_at;
    const unsigned char *const m_end;
    const int m_maxDepth;
    std::vector<std::vector<std::string>> m_keys; // by depth
    bool m_duplicates = false;
};

void writeString(QByteArray &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    const auto escape = [&](ushort unit) {
        out.append("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            out.append(hex[(unit >> shift) & 0xF]);
    };
    out.append('"');
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        if (c == '"' || c == '\\') {
            out.append('\\');
            out.append(char(c));
        } else if (c < 0x20) {
            escape(c);
        } else if (c < 0x80) {
            out.append(char(c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out.append(QString(text.constData() + i, 2).toUtf8());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            escape(c);
        } else {
            out.append(QString(QChar(c)).toUtf8());
        }
    }
    out.append('"');
}

void writeValue(QByteArray &out, const Value &value)
{
    switch (value.kind) {
    case Value::Null:
        out.append("null");
        break;
    case Value::Bool:
        out.append(value.boolean ? "true" : "false");
        break;
    case Value::Number:
        out.append(value.number);
        break;
    case Value::String:
        writeString(out, value.text);
        break;
    case Value::Array:
        out.append('[');
        for (size_t i = 0; i < value.elements.size(); ++i) {
            if (i > 0)
                out.append(',');
            writeValue(out, value.elements[i]);
        }
        out.append(']');
        break;
    case Value::Object:
        out.append('{');
        for (size_t i = 0; i < value.members.size(); ++i) {
            if (i > 0)
                out.append(',');
            writeString(out, value.members[i].key);
            out.append(':');
            writeValue(out, value.members[i].value);
        }
        out.append('}');
        break;
    }
}

} // namespace

bool parse(const char *data, size_t size, Value &out, int maxDepth)
{
    out = Value();
    return Parser(data, size, maxDepth).document(&out);
}

bool scan(const char *data, size_t size, bool &duplicateKeys, int maxDepth)
{
    Parser parser(data, size, maxDepth);
    const bool ok = parser.document(nullptr);
    duplicateKeys = parser.duplicates();
    return ok;
}

QByteArray write(const Value &value)
{
    QByteArray out;
    writeValue(out, value);
    return out;
}

void keepLastOfDuplicates(Value &value)
{
    for (Value &element : value.elements)
        keepLastOfDuplicates(element);
    if (value.kind != Value::Object)
        return;
    std::vector<Member> kept;
    QSet<QString> seen;
    for (auto it = value.members.rbegin(); it != value.members.rend(); ++it) {
        if (seen.contains(it->key))
            continue;
        seen.insert(it->key);
        kept.push_back(std::move(*it));
    }
    std::reverse(kept.begin(), kept.end());
    value.members = std::move(kept);
    for (Member &m : value.members)
        keepLastOfDuplicates(m.value);
}

} // namespace FuzzJson
