#pragma once

#include <e34a/v2021/groups.h>

#include <QJsonObject>
#include <QStringList>

// One problem of a return, as "path: what", the path being the field's place
// in the tree (E34a/Anl_34a[1]/Betr[2]/Beg_Betr/E2910081).
struct Finding
{
    QString line;
    // Part of the saved file that did not reach the form (a value the library
    // cannot read, an unknown key, a list beyond its limit); otherwise the
    // value was read but breaks a limit of its ELSTER type.
    bool notTakenOver;
};

// Checks every field of `form` against the limits its type publishes and
// ELSTER's character set, and the saved file `saved` (the object under
// "E34a" that `form` was read from) for what the library did not take over.
// Findings come in tree order.
QList<Finding> checkReturn(const Formkern::EXML::E34A::V2021::E34a_CType &form, const QJsonObject &saved);

// Whether ELSTER accepts the character in a text.
bool elsterAllows(uint codePoint);
