// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The names of the document of the test's version 2099: the same functions
// as 2021's, in this version's namespace.
#pragma once

#include <e34a/v2099/groups.h>

#include <QString>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2099 {
namespace Format {

inline QString rootElement() { return QStringLiteral("E34a"); }

inline const QString &versionText()
{
    static const QString text = QString::number(E34a_CType::Version);
    return text;
}

inline const QString &namespaceName()
{
    static const QString name = QStringLiteral("http://finkonsens.de/elster/elstererklaerung/e34a/v") + versionText();
    return name;
}

} // namespace Format
} // namespace V2099
} // namespace E34A
} // namespace EXML
} // namespace Formkern
