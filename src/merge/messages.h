/*
 * Holds the fixed wording of the user's messages as inline constants, so source files that include
 * it share one definition of each. Some are whole sentences, others only openings that end in a
 * space.
 */
#pragma once

namespace quorvel {

// Texts the user sees, character for character.
inline constexpr const char *kApplicationTitle = "Quorvel";

inline constexpr const char *kProgressDash = "Working........--";
inline constexpr const char *kProgressBar = "Working........|";

inline constexpr const char *kSpacingCountEmpty = "Number of lines between text files cannot be null";
inline constexpr const char *kHeaderCountEmpty = "Number of lines in header cannot be null";
inline constexpr const char *kSpacingCountNotWhole =
    "Number of lines between text files must be a whole number";
inline constexpr const char *kHeaderCountNotWhole =
    "Number of lines in header must be a whole number";
// The limit is spelled out in the text, so it has to change together with the limit itself.
inline constexpr const char *kSpacingCountTooLarge =
    "Number of lines between text files can be at most 32767";

// The trailing space separates the text from what is appended to it.
inline constexpr const char *kMergedTo = "All selected text files have been merged to ";
// Complete as it stands, so showing it needs no string built when memory has run out.
inline constexpr const char *kOutOfMemory = "Cannot merge: not enough memory";
inline constexpr const char *kMergeStopped = "Cannot merge: ";
inline constexpr const char *kNoFreeName = "There is no free name for a merged file in ";

} // namespace quorvel
