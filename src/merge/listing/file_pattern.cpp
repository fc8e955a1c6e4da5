/*
 * Tests names against a shell pattern, choosing once in the constructor between a plain comparison
 * of endings and fnmatch, and derives the merged file's extension from the same pattern.
 */
#include "merge/listing/file_pattern.h"

#include <fnmatch.h>

#include <algorithm>

namespace quorvel {

namespace {

constexpr std::string_view kPatternCharacters = "*?[\\";

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsPlain(std::string_view text)
{
    return text.find_first_of(kPatternCharacters) == std::string_view::npos;
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
    return lowered;
}

} // namespace

FilePattern::FilePattern(std::string_view glob) : m_glob(glob)
{
    // "*.csv" leaves the ending ".csv", and "*" an empty one that fits every name; "*.c*" has a
    // second star and goes to fnmatch.
    if (glob.starts_with('*') && IsPlain(glob.substr(1))) {
        m_endingOnly = true;
        m_ending = Lowered(glob.substr(1));
    }
}

bool FilePattern::matches(std::string_view name) const
{
    if (!m_endingOnly)
        return ::fnmatch(m_glob.c_str(), std::string(name).c_str(), FNM_CASEFOLD) == 0;
    // Keeps the subtraction below from wrapping around, which would make substr throw.
    if (name.size() < m_ending.size())
        return false;
    const std::string_view tail = name.substr(name.size() - m_ending.size());
    return std::equal(m_ending.begin(), m_ending.end(), tail.begin(),
                      [](char ending, char c) { return ending == LowerAscii(c); });
}

std::string FilePattern::mergedFileExtension() const
{
    const std::size_t dot = m_glob.rfind('.');
    if (dot == std::string::npos || dot + 1 == m_glob.size())
        return ".txt";
    // The pattern's case is kept: "*.CSV" gives ".CSV", while "*.[ch]" gives ".[ch]", which is not
    // plain.
    const std::string_view extension = std::string_view(m_glob).substr(dot);
    if (!IsPlain(extension))
        return ".txt";
    return std::string(extension);
}

} // namespace quorvel
