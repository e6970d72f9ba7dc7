// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header of formkern_34a, not installed: the names of the form's
// document, stated once for writing, reading and checking it.
#pragma once

#include <e34a/v2021/groups.h>

#include <QString>

namespace Formkern {
namespace Detail {

// The form's element in XML and its key in a saved return.
inline QString rootElement() { return QStringLiteral("E34a"); }
// The schema version in a saved return (a JSON number) ...
inline QString versionKey() { return QStringLiteral("Version"); }
// ... and the attribute "version" of the element.
inline QString versionAttribute() { return QStringLiteral("version"); }

// "version" and "xmlns" both follow from E34a_CType::Version.
inline const QString &versionText()
{
    static const QString text = QString::number(EXML::E34A::V2021::E34a_CType::Version);
    return text;
}

// Scheme and host of the ELSTER schema namespaces, then the form's path.
inline const QString &namespaceName()
{
    static const QString name
        = QLatin1String("http://finkonsens.de") + QLatin1String("/elster/elstererklaerung/e34a/v") + versionText();
    return name;
}

} // namespace Detail
} // namespace Formkern
