// Faults of the library that the properties of fuzz_structured have found
// and that are not mended yet (docs/reliability.md; a reproducer of each is
// in fuzz/regressions/). Where one of them breaks a property, the target
// holds the input to exactly what the fault explains instead, and counts
// it; FORMKERN_FUZZ_STRICT=1 in the environment holds it to the property
// itself, so that the reproducers fail. Mend the library, then remove the
// fault here.
#pragma once

namespace KnownFaults {

enum Fault {
    // A leaf with an empty alias ("alias": ""), or a list of entries that
    // all read as defaults, is no default, so the save keeps its owner as an
    // empty entry ({}) or an enumeration as "None"; read back, these are
    // defaults, and the next save leaves them out.
    EmptySave,
    // checkSaved() reports no key beside "E34a" in the document, though
    // nothing reads it (a second return, a misspelled "E34a").
    DocumentKeys,
    // EnumType::fromString() takes more than an exact name: a name after
    // its class ("Formkern::EXML::Ja1BaseCType::Ja") and anything after a
    // U+0000 ("Ja\u0000x"); the check calls both fine.
    EnumNames,
    // readJSONChecked() leaves out what checkFields() finds in a whole
    // number whose saved text did not read (NotStorable, ...): the form
    // holds a printed 0, which a positive field's range refuses.
    CombinedCheck,
    FaultCount
};

// Whether the target may hold an input to what the fault explains.
bool allowed(Fault fault);
// Counts an input that needed the allowance.
void met(Fault fault);
// Prints the counts when the process ends.
void reportAtExit();

} // namespace KnownFaults
