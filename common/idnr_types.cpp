#include <exml/idnr_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

FORMKERN_LEAF_COMMON(IDNrBaseCType)

IDNrBaseCType::IDNrBaseCType() = default;

bool IDNrBaseCType::operator==(const IDNrBaseCType &other) const
{
    return &other == this
        || (m_value.getValue() == other.m_value.getValue() && Formkern::Detail::aliasEquals(m_alias, other.m_alias));
}

bool IDNrBaseCType::isEmptyXML() const { return isValueDefault(); }
const Formkern::SteuerIdNr &IDNrBaseCType::getValue() const { return m_value; }
void IDNrBaseCType::setValue(const Formkern::SteuerIdNr &value) { m_value = value; }
void IDNrBaseCType::setValue(quint64 value) { m_value.setValue(value); }

void IDNrBaseCType::setValue(quint64 value, const QVariant &alias)
{
    m_value.setValue(value);
    m_alias = alias;
}

bool IDNrBaseCType::isValueDefault() const { return m_value.getValue() == 0; }

// Always the 11 digits of an identification number, leading zeros included;
// a longer number is written in full.
QString IDNrBaseCType::toString() const
{
    return Formkern::Detail::decimalText(m_value.getValue(), false, int(Formkern::SteuerIdNr::Length));
}

QString IDNrBaseCType::toXMLString() const { return toString(); }

void IDNrBaseCType::fromString(const QString &text)
{
    m_value.setValue(0);
    if (text.isEmpty())
        return;
    // Up to 19 ASCII digits cannot overflow, and toULongLong() reads them as
    // they stand: read them directly.
    quint64 digits = 0;
    if (text.size() <= 19 && Formkern::Detail::asciiDigits(text.constData(), text.size(), digits)) {
        m_value.setValue(digits);
        return;
    }
    bool ok = false;
    const quint64 number = text.toULongLong(&ok, 10);
    if (ok)
        m_value.setValue(number);
    else
        Formkern::Detail::warnParseFailure("QString::toULongLong() failed with", text);
}

void IDNrBaseCType::readJSON(const QJsonObject &obj)
{
    Formkern::Detail::readAlias(obj, m_alias);
    QString text;
    if (Formkern::Detail::readValueText(obj, text))
        fromString(text);
}

void IDNrBaseCType::writeJSON(QJsonObject &obj, bool withEmpty) const
{
    Formkern::Detail::writeAlias(obj, m_alias, withEmpty);
    if (withEmpty || !isValueDefault())
        Formkern::Detail::writeValueText(obj, toString());
}
