#pragma once

#include <e34a/v2021/groups.h>

#include <QJsonObject>
#include <QStringList>

// Checks every field of a return against the limits its type publishes and
// against ELSTER's character set, and the saved leaves in `form` (the object
// under "E34a") for values the library would read as something else. Each
// finding is one line: the field's path, a colon, what is wrong.
QStringList checkReturn(const Formkern::EXML::E34A::V2021::E34a_CType &form, const QJsonObject &saved);

// Whether ELSTER accepts the character in a text.
bool elsterAllows(uint codePoint);
