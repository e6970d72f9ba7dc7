// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// libFuzzer target: any bytes as a saved return. Reading must not crash,
// every document written must parse, and saving must settle: reading a
// saved return and saving it again gives the same JSON once the entries
// that were saved empty have been read back as defaults (at most one round
// per level of the tree). fuzz_structured holds returns to what they mean.
#include "fuzzsupport.h"

#include <e34a/v2021/groups.h>

using namespace Formkern::EXML::E34A::V2021;
using namespace FuzzSupport;

namespace {

template <class T>
void checkSaving(const T &value)
{
    QJsonObject last;
    require(savesSettle<T>(saved(value), 8, last), "saving does not settle", QString::fromUtf8(compact(last)));
}

template <class T>
void checkComplete(const T &value)
{
    T copy = value;
    QJsonObject complete;
    copy.writeJSON(complete, true);
    T restored;
    restored.readJSON(complete);
    require(wellFormed(documentOf(restored)), "the complete structure writes an ill-formed document");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QJsonObject object;
    if (!readDocument(data, size, object))
        return 0;

    E34a_CType form;
    form.readJSON(object);
    require(wellFormed(documentOf(form)), "the form writes an ill-formed document");
    checkSaving(form);
    checkComplete(form);

    // The same object read as one business, and the first business of the
    // first annex, if the document has one.
    Betr_m656925732_CType business;
    business.readJSON(object);
    if (!form.Anl_34a.isEmpty() && !form.Anl_34a.at(0).Betr.isEmpty())
        business = form.Anl_34a.at(0).Betr.at(0);
    require(wellFormed(documentOf(business)), "a business writes an ill-formed document");
    checkSaving(business);
    checkComplete(business);
    return 0;
}
