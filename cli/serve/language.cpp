// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The language of a request's messages: chosen by Accept-Language, set per thread.
#include "language.h"

#include <QCoreApplication>
#include <QList>
#include <QTranslator>

#include <memory>

namespace Serve {
namespace {

thread_local Language current = Language::English;

// The one translator of the process: German from the library's and the
// service's own catalogues when the thread's request asks for German,
// nothing (the English source) otherwise. QTranslator::translate is const
// and reads only what load() built, so the threads share the catalogues.
class RequestTranslator : public QTranslator
{
public:
    bool load()
    {
        const QString folder = QStringLiteral(":/formkern/translations");
        return m_library.load(QStringLiteral("formkern_de"), folder)
            && m_service.load(QStringLiteral("e34a_serve_de"), QStringLiteral(":/e34a/translations"));
    }

    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        if (current != Language::German)
            return QString();
        const QString own = m_service.translate(context, source, disambiguation, n);
        return own.isNull() ? m_library.translate(context, source, disambiguation, n) : own;
    }

    bool isEmpty() const override { return false; }

private:
    QTranslator m_library;
    QTranslator m_service;
};

// One range of Accept-Language and its weight, q from 0 to 1 in thousandths.
struct Range
{
    QByteArray tag;
    int weight = 1000;
};

// "0.8" as 800; -1 for what is no weight.
int weightOf(const QByteArray &text)
{
    bool ok = false;
    const double q = text.toDouble(&ok);
    return ok && q >= 0 && q <= 1 ? int(q * 1000 + 0.5) : -1;
}

Range rangeOf(const QByteArray &item)
{
    const QList<QByteArray> parts = item.split(';');
    Range range{parts.first().trimmed().toLower()};
    for (int i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        if (parameter.startsWith("q=") || parameter.startsWith("Q="))
            range.weight = weightOf(parameter.mid(2));
    }
    return range;
}

} // namespace

Language negotiate(const QByteArray &acceptLanguage)
{
    // A header of a thousand ranges is not read to its end.
    const QList<QByteArray> items = acceptLanguage.left(1024).split(',');
    Language best = Language::English;
    int bestWeight = 0;
    for (const QByteArray &item : items) {
        const Range range = rangeOf(item);
        const QByteArray primary = range.tag.split('-').first();
        Language language;
        if (primary == "de")
            language = Language::German;
        else if (primary == "en" || primary == "*")
            language = Language::English;
        else
            continue;
        // The first of equal weights wins; q=0 means "not this one".
        if (range.weight > bestWeight) {
            best = language;
            bestWeight = range.weight;
        }
    }
    return best;
}

QByteArray languageTag(Language language)
{
    switch (language) {
    case Language::English:
        return QByteArrayLiteral("en");
    case Language::German:
        return QByteArrayLiteral("de");
    }
    return QByteArrayLiteral("en");
}

bool installTranslations()
{
    static std::unique_ptr<RequestTranslator> translator;
    if (translator)
        return true;
    auto made = std::make_unique<RequestTranslator>();
    if (!made->load())
        return false;
    QCoreApplication::installTranslator(made.get());
    translator = std::move(made);
    return true;
}

LanguageScope::LanguageScope(Language language)
    : m_outer(current)
{
    current = language;
}

LanguageScope::~LanguageScope() { current = m_outer; }

} // namespace Serve
