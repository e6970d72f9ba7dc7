// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The structure-aware mutator of fuzz_structured: it reads the input as
// the JSON tree of a saved return, changes the tree where the schema
// (schema.h) says something can go wrong, and writes it back as JSON:
// keys renamed, dropped and given twice; values of other JSON types; lists
// at 0, 1, N-1, N and N+1 entries; texts at and past their lengths and in
// every class of character; numbers, dates, names and identification
// numbers at and past what their fields take.
#pragma once

#include <cstddef>
#include <cstdint>

namespace FuzzMutator {

// libFuzzer's LLVMFuzzerCustomMutator and LLVMFuzzerCustomCrossOver.
size_t mutate(uint8_t *data, size_t size, size_t maxSize, unsigned int seed);
size_t crossOver(const uint8_t *data1, size_t size1, const uint8_t *data2, size_t size2, uint8_t *out,
    size_t maxOutSize, unsigned int seed);

} // namespace FuzzMutator
