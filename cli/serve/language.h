// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The language of a request's messages: chosen by Accept-Language, set per thread.
#pragma once

#include <QByteArray>

namespace Serve {

enum class Language { English, German };

// The language the header asks for: German or English, whichever it ranks
// higher; English when it names neither (or is absent).
Language negotiate(const QByteArray &acceptLanguage);

// "en" or "de", for Content-Language.
QByteArray languageTag(Language language);

// Installs, once for the process, the translator that answers in the
// language of the request its thread is working on. Qt's translators are
// process-wide: one installed per request would change the language of
// every other request in flight.
bool installTranslations();

// While it lives, messages made on this thread (the library's findings and
// the service's problems) are in `language`.
class LanguageScope
{
public:
    explicit LanguageScope(Language language);
    ~LanguageScope();
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;

private:
    Language m_outer;
};

} // namespace Serve
