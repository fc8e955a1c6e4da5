#pragma once

#include <array>

namespace quorvel {

// The instruction sets the engine's vector loops are written for, plainest
// first. A loop has a version for each set (or falls back on its best one
// below it), and every version is compiled wherever the compiler can emit
// it, the portable one everywhere. The merge runs the fastest set the
// processor has; the tests and the fuzz target run each in turn, so a slip
// in any version shows on any machine that can run it.
enum class InstructionSet { Portable, Sse2, Avx2 };

struct NamedInstructionSet {
    InstructionSet set;
    const char *name;
};

// Every set, by the name tests report it under. A new set joins here, in
// CanRun, and in the loops that have a version for it.
inline constexpr std::array kInstructionSets{
    NamedInstructionSet{InstructionSet::Portable, "portable"},
    NamedInstructionSet{InstructionSet::Sse2, "SSE2"},
    NamedInstructionSet{InstructionSet::Avx2, "AVX2"},
};

constexpr const char *InstructionSetName(InstructionSet set)
{
    for (const NamedInstructionSet &named : kInstructionSets)
        if (named.set == set)
            return named.name;
    return "unknown";
}

// Whether this build holds code for `set` and this processor can run it.
bool CanRun(InstructionSet set);

// The fastest set this processor can run, found once.
InstructionSet FastestInstructionSet();

} // namespace quorvel
