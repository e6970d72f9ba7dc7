// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What restoring a saved return must give, worked out from the document alone.
#include "model.h"

#include "schema.h"

#include <QDate>
#include <QJsonArray>
#include <QMetaEnum>

using Formkern::EXML::E34A::V2021::Finding;
using Formkern::EXML::E34A::V2021::PathStep;
using FuzzSchema::Kind;
using FuzzSchema::Layout;
using FuzzSchema::Node;

namespace FuzzModel {
namespace {

using Code = Finding::Code;

QString codeName(Code code) { return QString::fromLatin1(QMetaEnum::fromType<Code>().valueToKey(int(code))); }

// ASCII digits after an optional sign.
bool isDigitString(const QString &text)
{
    int i = !text.isEmpty() && (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')) ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

int asciiDigitCount(const QString &text)
{
    int count = 0;
    for (const QChar c : text)
        count += c >= QLatin1Char('0') && c <= QLatin1Char('9') ? 1 : 0;
    return count;
}

class Reader
{
public:
    struct Result
    {
        QJsonObject saved;
        bool isDefault = true;
    };

    QStringList lost;
    // Where the reader is; a finding's path.
    QVector<PathStep> path;

    Result group(const Node &node, const QJsonObject &obj, bool isForm)
    {
        Result result;
        for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
            if (!(isForm && it.key() == FuzzSchema::versionKey()) && !node.field(it.key()))
                reportBelow(Code::UnknownKey, it.key());
        }
        for (const Node &field : node.children) {
            const auto it = obj.constFind(field.key);
            if (it == obj.constEnd())
                continue;
            if (field.kind == Kind::List) {
                list(field, it.value(), result);
                continue;
            }
            path.append({field.element, -1});
            if (!it.value().isObject())
                report(Code::NotAnObject);
            const QJsonObject sub = it.value().toObject();
            keep(result, field.key, field.kind == Kind::Leaf ? leaf(field, sub) : group(field, sub, false));
            path.removeLast();
        }
        return result;
    }

    void report(Code code, const QString &key = QString())
    {
        Finding finding;
        finding.path = path;
        QString line = codeName(code) + QLatin1Char(' ') + finding.pathText();
        if (!key.isEmpty())
            line += QLatin1Char(' ') + key;
        lost.append(line);
    }

private:
    void reportBelow(Code code, const QString &key)
    {
        path.append({key, -1});
        report(code);
        path.removeLast();
    }

    // A field that differs from its default counts, and is saved when its
    // object has something in it.
    static void keep(Result &owner, const QString &key, const Result &field)
    {
        if (field.isDefault)
            return;
        owner.isDefault = false;
        if (!field.saved.isEmpty())
            owner.saved.insert(key, field.saved);
    }

    // A present key replaces the list; the entries within the limit are
    // read, each into a default entry; entries that read as defaults stay
    // in the list and are left out when it is saved.
    void list(const Node &field, const QJsonValue &value, Result &owner)
    {
        if (!value.isArray()) {
            reportBelow(Code::NotAnArray, field.key);
            return;
        }
        const QJsonArray entries = value.toArray();
        if (entries.size() > field.limit)
            reportBelow(Code::ListBeyondLimit, field.key);
        const int count = qMin(entries.size(), field.limit);
        QJsonArray saved;
        for (int i = 0; i < count; ++i) {
            path.append({field.element, i});
            if (!entries.at(i).isObject())
                report(Code::NotAnObject);
            const Result entry = group(field.children.front(), entries.at(i).toObject(), false);
            path.removeLast();
            if (!entry.isDefault)
                saved.append(entry.saved);
        }
        if (count > 0)
            owner.isDefault = false;
        if (!saved.isEmpty())
            owner.saved.insert(field.key, saved);
    }

    Result leaf(const Node &node, const QJsonObject &obj)
    {
        const QString valueKey = FuzzSchema::valueKey();
        const QString aliasKey = FuzzSchema::aliasKey();
        for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
            if (it.key() != valueKey && it.key() != aliasKey)
                reportBelow(Code::UnknownKey, it.key());
        }
        for (const QString &key : {valueKey, aliasKey}) {
            const auto it = obj.constFind(key);
            if (it != obj.constEnd() && !it.value().isString())
                report(Code::NotAString, key);
        }
        // Values of other JSON types read as empty text.
        const bool hasValue = obj.contains(valueKey);
        const QString text = obj.value(valueKey).toString();
        const bool hasAlias = obj.contains(aliasKey);
        const QString alias = obj.value(aliasKey).toString();

        bool valueIsDefault = true;
        QString written; // null: "value" is not saved
        switch (node.layout) {
        case Layout::Text:
            valueIsDefault = text.isEmpty();
            if (!text.isEmpty())
                written = text;
            break;
        case Layout::WholeNumber: {
            // A present "value" that reads as 0 sets DruckNull, so a zero
            // is then saved and printed; in the form's own leaf, so does any
            // other text that gives 0 (empty, or one that does not read).
            if (!hasValue)
                break;
            int number = 0;
            bool read = false;
            if (!text.isEmpty()) {
                number = text.toInt(&read, 10);
                if (!read) {
                    number = 0;
                    report(unreadableNumber(node, text));
                } else if (node.width > 0 && asciiDigitCount(text) != node.width) {
                    // Digits count, not characters: "+202" is filed as 0202.
                    report(Code::WrongDigitCount);
                }
            }
            if (number == 0 && !read && !node.anyTextPrintsZero)
                break;
            valueIsDefault = false;
            written = node.width > 0 ? QStringLiteral("%1").arg(number, node.width, 10, QLatin1Char('0'))
                                     : QString::number(number);
            break;
        }
        case Layout::Enumeration: {
            // Saved by name, None included; read by exact name, or by a
            // number that has a name; None counts only by its name.
            const int number = enumValue(node.names, text);
            if (!text.isEmpty() && number == 0 && exactName(node.names, text) != 0)
                report(Code::UnknownName);
            valueIsDefault = number == 0;
            written = QString::fromLatin1(node.names.valueToKey(number));
            break;
        }
        case Layout::Date: {
            if (text.isEmpty())
                break;
            const QDate date = dateOf(text);
            if (!date.isValid()) {
                report(Code::NotADate);
                break;
            }
            valueIsDefault = false;
            written = QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year());
            break;
        }
        case Layout::IdNumber: {
            if (text.isEmpty())
                break;
            bool ok = false;
            const quint64 number = text.toULongLong(&ok, 10);
            if (!ok) {
                report(Code::NotAnIdNumber);
                break;
            }
            if (number == 0)
                break;
            if (asciiDigitCount(text) != FuzzSchema::idNumberLength())
                report(Code::WrongDigitCount);
            valueIsDefault = false;
            written = QStringLiteral("%1").arg(number, FuzzSchema::idNumberLength(), 10, QLatin1Char('0'));
            break;
        }
        }

        Result result;
        result.isDefault = valueIsDefault && !hasAlias;
        if (!alias.isEmpty())
            result.saved.insert(aliasKey, alias);
        if (!written.isNull())
            result.saved.insert(valueKey, written);
        return result;
    }

    static Code unreadableNumber(const Node &node, const QString &text)
    {
        if (!isDigitString(text))
            return Code::NotAWholeNumber;
        if (node.maxDigits > 0 && asciiDigitCount(text) > node.maxDigits)
            return Code::TooManyDigits;
        return Code::NotStorable;
    }

    // TT.MM.JJJJ exactly, each digit a decimal digit of any script.
    static QDate dateOf(const QString &text)
    {
        if (text.size() != 10 || text.at(2) != QLatin1Char('.') || text.at(5) != QLatin1Char('.'))
            return QDate();
        int number[3] = {0, 0, 0};
        for (int i = 0; i < 10; ++i) {
            if (i == 2 || i == 5)
                continue;
            if (text.at(i).category() != QChar::Number_DecimalDigit)
                return QDate();
            int &field = number[i < 2 ? 0 : i < 5 ? 1 : 2];
            field = field * 10 + text.at(i).digitValue();
        }
        return QDate(number[2], number[1], number[0]);
    }

    // A name, alone or after its class and "::".
    static int exactName(const QMetaEnum &names, const QString &text)
    {
        const QString qualifier = QLatin1String(names.scope()) + QLatin1String("::");
        for (int i = 0; i < names.keyCount(); ++i) {
            const QLatin1String key(names.key(i));
            if (text == key || text == qualifier + key)
                return names.value(i);
        }
        return -1;
    }

    static int enumValue(const QMetaEnum &names, const QString &text)
    {
        const int exact = exactName(names, text);
        if (exact >= 0)
            return exact;
        bool ok = false;
        const int number = text.toInt(&ok, 10);
        if (ok && names.valueToKey(number))
            return number;
        return 0;
    }
};

} // namespace

Expectation expect(const QJsonObject &document)
{
    Expectation expectation;
    Reader reader;
    QJsonObject form;
    form.insert(FuzzSchema::versionKey(), FuzzSchema::version());

    const QString formKey = FuzzSchema::formKey();
    const QJsonValue saved = document.value(formKey);
    const QJsonValue version = saved.toObject().value(FuzzSchema::versionKey());
    // A saved return is one object, {"E34a": {...}}: nothing beside it is read.
    for (auto it = document.constBegin(); it != document.constEnd(); ++it) {
        if (it.key() != formKey) {
            reader.path = {{it.key(), -1}};
            reader.report(Code::UnknownKey);
        }
    }
    reader.path.clear();
    if (!saved.isObject()) {
        reader.report(Code::NoReturn);
    } else if (!version.isDouble() || version.toDouble() != FuzzSchema::version()) {
        reader.report(Code::OtherVersion);
    } else {
        reader.path = {{formKey, -1}};
        const Reader::Result result = reader.group(FuzzSchema::form(), saved.toObject(), true);
        for (auto it = result.saved.constBegin(); it != result.saved.constEnd(); ++it)
            form.insert(it.key(), it.value());
    }
    expectation.saved.insert(formKey, form);
    expectation.lost = reader.lost;
    expectation.lost.sort();
    return expectation;
}

QString describe(const Finding &finding)
{
    QString text = codeName(finding.code) + QLatin1Char(' ') + finding.pathText();
    if (finding.code == Code::NotAString)
        text += QLatin1Char(' ') + finding.key;
    return text;
}

QStringList describeAll(const QVector<Finding> &findings)
{
    QStringList all;
    for (const Finding &f : findings)
        all.append(describe(f));
    all.sort();
    return all;
}

} // namespace FuzzModel
