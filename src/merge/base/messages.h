#pragma once

#include <array>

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
inline constexpr const char *kSpacingCountTooLarge =
    "Number of lines between text files can be at most 32767";

inline constexpr const char *kMergedTo = "All selected text files have been merged to ";
inline constexpr const char *kOutOfMemory = "Cannot merge: not enough memory";
inline constexpr const char *kMergeStopped = "Cannot merge: ";
inline constexpr const char *kNoFreeName = "There is no free name for a merged file in ";

// The beginnings of the messages that name a file or a directory; its path
// follows, then ": " and the reason.
inline constexpr const char *kCannotCreate = "Cannot create ";
inline constexpr const char *kCannotRead = "Cannot read ";
inline constexpr const char *kCannotWrite = "Cannot write ";
inline constexpr const char *kCannotOpen = "Cannot open ";

inline constexpr const char *kDriveNotAvailable = "Drive is not available";

// The reasons the engine gives itself, where the system gives none; each
// follows a path and ": ". "%1" is the encoding a byte-order mark promised.
inline constexpr const char *kNotInDirectory = "not the name of a file in the directory";
inline constexpr const char *kNotRegularFile = "not a regular file";
inline constexpr const char *kIsMergedFile = "it is the merged file being written";
inline constexpr const char *kReplacedWhileMerged = "the file was replaced while merging";
inline constexpr const char *kChangedWhileMerged = "the file changed while it was being merged";
inline constexpr const char *kNotValidText = "not valid %1 text";
inline constexpr const char *kUnknownFailure = "unknown failure";

// A warning under the completion message: "%1" is the path, "%2" the bytes
// merged.
inline constexpr const char *kGrewWhileMerged =
    "%1 grew while it was merged; merged as it was when the merge began (%2 bytes)";

// Every message above that reports how a merge or a choice ended, each as
// it begins. The Tech Support page explains every one.
inline constexpr std::array kReportedMessages{
    kSpacingCountEmpty,
    kHeaderCountEmpty,
    kHeaderCountNotWhole,
    kSpacingCountNotWhole,
    kSpacingCountTooLarge,
    kNoFreeName,
    kCannotCreate,
    kCannotRead,
    kCannotWrite,
    kOutOfMemory,
    kMergeStopped,
    kDriveNotAvailable,
    kCannotOpen,
    kMergedTo,
};

} // namespace quorvel
