#include "knownfaults.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace KnownFaults {
namespace {

const char *const names[FaultCount] = {"EmptySave", "DocumentKeys", "EnumNames", "CombinedCheck"};
std::atomic<long> counts[FaultCount];

bool strict()
{
    static const bool value = [] {
        const char *setting = std::getenv("FORMKERN_FUZZ_STRICT");
        return setting && std::strcmp(setting, "1") == 0;
    }();
    return value;
}

void report()
{
    for (int i = 0; i < FaultCount; ++i) {
        if (counts[i] > 0)
            std::fprintf(stderr, "known library fault %s: met %ld times\n", names[i], counts[i].load());
    }
}

} // namespace

bool allowed(Fault) { return !strict(); }

void met(Fault fault) { ++counts[fault]; }

void reportAtExit() { std::atexit(report); }

} // namespace KnownFaults
