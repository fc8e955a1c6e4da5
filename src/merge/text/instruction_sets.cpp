#include "merge/text/instruction_sets.h"

namespace quorvel {

bool CanRun(InstructionSet set)
{
    switch (set) {
    case InstructionSet::Portable:
        return true;
#if defined(__x86_64__)
    case InstructionSet::Sse2: // part of every x86-64 processor
        return true;
    case InstructionSet::Avx2: {
        // The AVX2 loops count bits with POPCNT too; every processor with
        // the one has the other.
        static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
        return has;
    }
#else
    case InstructionSet::Sse2:
    case InstructionSet::Avx2:
        return false;
#endif
    }
    return false;
}

InstructionSet FastestInstructionSet()
{
    static const InstructionSet fastest = [] {
        InstructionSet found = InstructionSet::Portable;
        for (const NamedInstructionSet &named : kInstructionSets)
            if (CanRun(named.set))
                found = named.set;
        return found;
    }();
    return fastest;
}

} // namespace quorvel
