// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// A second, small version folder for the tests: form E34A of a year 2099,
// a root and one group copied from 2021, in a namespace of its own.
#pragma once

#include <exml/integer_types.h>
#include <exml/text_types.h>

#include <QJsonObject>
#include <QXmlStreamWriter>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2099 {

// Withdrawals (Entn_BW), as in 2021.
class Entn_BW_1341750065_CType
{
public:
    Entn_BW_1341750065_CType();
    Entn_BW_1341750065_CType(const Entn_BW_1341750065_CType &) = default;
    Entn_BW_1341750065_CType &operator=(const Entn_BW_1341750065_CType &) = default;
    ~Entn_BW_1341750065_CType() = default;

    bool operator==(const Entn_BW_1341750065_CType &other) const;
    bool operator!=(const Entn_BW_1341750065_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    Formkern::EXML::GanzzahlPosOhneFuehrNull_MaxVK12_CType E2910141;
    Formkern::EXML::GanzzahlPosOhneFuehrNull_MaxVK12_CType E2910151;
    Formkern::EXML::String_MinL1_MaxL999_CType E2910161;
};

class E34a_CType
{
public:
    E34a_CType();
    E34a_CType(const E34a_CType &) = default;
    E34a_CType &operator=(const E34a_CType &) = default;
    ~E34a_CType() = default;

    bool operator==(const E34a_CType &other) const;
    bool operator!=(const E34a_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    // Schema version: the "version" attribute, the namespace and the JSON "Version".
    static const unsigned int Version = 2099;

    Entn_BW_1341750065_CType Entn_BW;
};

} // namespace V2099
} // namespace E34A
} // namespace EXML
} // namespace Formkern
