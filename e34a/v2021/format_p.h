// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header of formkern_34a, not installed: the names of the form's
// document, stated once for writing, reading and checking it.
#pragma once

#include <e34a/v2021/groups.h>

#include <QString>

// In this version's own namespace, as everything of one form and year is:
// another version folder states its own names under the same function
// names, and both stand in one library.
namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {
namespace Format {

// The form's element in XML and its key in a saved return.
inline QString rootElement() { return QStringLiteral("E34a"); }

// "version" and "xmlns" both follow from E34a_CType::Version.
inline const QString &versionText()
{
    static const QString text = QString::number(E34a_CType::Version);
    return text;
}

// Scheme and host of the ELSTER schema namespaces, then the form's path.
inline const QString &namespaceName()
{
    static const QString name
        = QLatin1String("http://finkonsens.de") + QLatin1String("/elster/elstererklaerung/e34a/v") + versionText();
    return name;
}

} // namespace Format
} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
