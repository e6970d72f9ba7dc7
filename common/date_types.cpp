#include <exml/date_types.h>

#include <core/private/leaf_p.h>

#include <QLocale>

using namespace Formkern::EXML;

namespace {

QString dateFormat() { return QStringLiteral("dd.MM.yyyy"); }

// Qt 5 writes a date in the digits of the system locale, Qt 6 in those of
// the C locale.
bool datesInAsciiDigits()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QLocale::system().zeroDigit() == QLatin1Char('0');
#else
    return true;
#endif
}

void putDigits(QChar *at, int value, int count)
{
    for (int i = count - 1; i >= 0; --i, value /= 10)
        at[i] = QLatin1Char(char('0' + value % 10));
}

// A date of the years 1 to 9999 as dd.MM.yyyy, written directly where
// QDate::toString() would write ASCII digits; false where only it can.
bool writePlainDate(const QDate &date, QString &text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999 || !datesInAsciiDigits())
        return false;
    QChar units[10];
    putDigits(units, day, 2);
    units[2] = QLatin1Char('.');
    putDigits(units + 3, month, 2);
    units[5] = QLatin1Char('.');
    putDigits(units + 6, year, 4);
    text = QString(units, 10);
    return true;
}

// A valid date written exactly as dd.MM.yyyy in ASCII digits, read directly:
// QDate::fromString() gives the same date for such text, in every locale,
// at several hundred times the cost. False for any other text.
bool readPlainDate(const QString &text, QDate &date)
{
    if (text.size() != 10 || text.at(2) != QLatin1Char('.') || text.at(5) != QLatin1Char('.'))
        return false;
    const QChar *units = text.constData();
    quint64 day = 0;
    quint64 month = 0;
    quint64 year = 0;
    if (!Formkern::Detail::asciiDigits(units, 2, day) || !Formkern::Detail::asciiDigits(units + 3, 2, month)
        || !Formkern::Detail::asciiDigits(units + 6, 4, year))
        return false;
    const QDate plain{int(year), int(month), int(day)};
    if (!plain.isValid())
        return false;
    date = plain;
    return true;
}

} // namespace

FORMKERN_VALUE_LEAF(DatumTTpMMpJJJJBekanntBaseCType)
const QDate &DatumTTpMMpJJJJBekanntBaseCType::getValue() const { return m_value; }
void DatumTTpMMpJJJJBekanntBaseCType::setValue(const QDate &value) { m_value = value; }

void DatumTTpMMpJJJJBekanntBaseCType::setValue(const QDate &value, const QVariant &alias)
{
    m_value = value;
    m_alias = alias;
}

bool DatumTTpMMpJJJJBekanntBaseCType::isValueDefault() const { return m_value.isNull(); }

// The null date has no text.
QString DatumTTpMMpJJJJBekanntBaseCType::toString() const
{
    QString text;
    if (m_value.isValid() && !writePlainDate(m_value, text))
        text = m_value.toString(dateFormat());
    return text;
}

QString DatumTTpMMpJJJJBekanntBaseCType::toXMLString() const { return toString(); }

// Empty text gives the null date silently; other text that is not a valid
// TT.MM.JJJJ date gives the null date and a warning.
void DatumTTpMMpJJJJBekanntBaseCType::fromString(const QString &text)
{
    m_value = QDate();
    if (text.isEmpty() || readPlainDate(text, m_value))
        return;
    const QDate date = QDate::fromString(text, dateFormat());
    if (date.isValid())
        m_value = date;
    else
        Formkern::Detail::warnParseFailure("QDate::fromString() failed with", text);
}

void DatumTTpMMpJJJJBekanntBaseCType::readJSON(const QJsonObject &obj)
{
    Formkern::Detail::readAlias(obj, m_alias);
    QString text;
    if (Formkern::Detail::readValueText(obj, text))
        fromString(text);
}

void DatumTTpMMpJJJJBekanntBaseCType::writeJSON(QJsonObject &obj, bool withEmpty) const
{
    Formkern::Detail::writeAlias(obj, m_alias, withEmpty);
    if (withEmpty || !isValueDefault())
        Formkern::Detail::writeValueText(obj, toString());
}
