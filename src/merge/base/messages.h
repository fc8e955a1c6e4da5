#pragma once

#include <array>

// The engine's texts, written once here, in English, character for
// character. Each is marked with QUORVEL_TEXT, which the compiler reads as
// the text alone and both translation tools read straight from this file:
// lupdate as QT_TRANSLATE_NOOP (-tr-function-alias
// QT_TRANSLATE_NOOP+=QUORVEL_TEXT), so the window finds the text in
// translations/*.ts under the context "MergeMessages", and xgettext as the
// keyword QUORVEL_TEXT:2, so quorvel-merge finds it in po/*.po. Both tools
// read only literals: the context and the text must be written out in each.
// "%1", "%2" are filled by FilledText (filled_text.h) after the lookup.
#define QUORVEL_TEXT(context, english) english

namespace quorvel {

// Where the window looks the texts below up (the first argument of each).
inline constexpr const char *kMessagesContext = "MergeMessages";

inline constexpr const char *kApplicationTitle = QUORVEL_TEXT("MergeMessages", "Quorvel");

inline constexpr const char *kProgressDash = QUORVEL_TEXT("MergeMessages", "Working........--");
inline constexpr const char *kProgressBar = QUORVEL_TEXT("MergeMessages", "Working........|");

inline constexpr const char *kSpacingCountEmpty =
    QUORVEL_TEXT("MergeMessages", "Number of lines between text files cannot be null");
inline constexpr const char *kHeaderCountEmpty =
    QUORVEL_TEXT("MergeMessages", "Number of lines in header cannot be null");
inline constexpr const char *kSpacingCountNotWhole =
    QUORVEL_TEXT("MergeMessages", "Number of lines between text files must be a whole number");
inline constexpr const char *kHeaderCountNotWhole =
    QUORVEL_TEXT("MergeMessages", "Number of lines in header must be a whole number");
inline constexpr const char *kSpacingCountTooLarge =
    QUORVEL_TEXT("MergeMessages", "Number of lines between text files can be at most 32767");

inline constexpr const char *kMergedTo =
    QUORVEL_TEXT("MergeMessages", "All selected text files have been merged to ");
inline constexpr const char *kOutOfMemory =
    QUORVEL_TEXT("MergeMessages", "Cannot merge: not enough memory");
inline constexpr const char *kMergeStopped = QUORVEL_TEXT("MergeMessages", "Cannot merge: ");
inline constexpr const char *kNoFreeName =
    QUORVEL_TEXT("MergeMessages", "There is no free name for a merged file in ");

// The beginnings of the messages that name a file or a directory; its path
// follows, then ": " and the reason.
inline constexpr const char *kCannotCreate = QUORVEL_TEXT("MergeMessages", "Cannot create ");
inline constexpr const char *kCannotRead = QUORVEL_TEXT("MergeMessages", "Cannot read ");
inline constexpr const char *kCannotWrite = QUORVEL_TEXT("MergeMessages", "Cannot write ");
inline constexpr const char *kCannotOpen = QUORVEL_TEXT("MergeMessages", "Cannot open ");

inline constexpr const char *kDriveNotAvailable =
    QUORVEL_TEXT("MergeMessages", "Drive is not available");

// The reasons the engine gives itself, where the system gives none; each
// follows a path and ": ". "%1" is the encoding a byte-order mark promised.
inline constexpr const char *kNotInDirectory =
    QUORVEL_TEXT("MergeMessages", "not the name of a file in the directory");
inline constexpr const char *kNotRegularFile = QUORVEL_TEXT("MergeMessages", "not a regular file");
inline constexpr const char *kIsMergedFile =
    QUORVEL_TEXT("MergeMessages", "it is the merged file being written");
inline constexpr const char *kReplacedWhileMerged =
    QUORVEL_TEXT("MergeMessages", "the file was replaced while merging");
inline constexpr const char *kChangedWhileMerged =
    QUORVEL_TEXT("MergeMessages", "the file changed while it was being merged");
inline constexpr const char *kNotValidText = QUORVEL_TEXT("MergeMessages", "not valid %1 text");
inline constexpr const char *kUnknownFailure = QUORVEL_TEXT("MergeMessages", "unknown failure");

// A warning under the completion message: "%1" is the path, "%2" the bytes
// merged.
inline constexpr const char *kGrewWhileMerged = QUORVEL_TEXT(
    "MergeMessages",
    "%1 grew while it was merged; merged as it was when the merge began (%2 bytes)");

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
