#pragma once

// Names nobody designed for, as people bring them: markup, placeholders of
// the ways texts are filled ("%1" of FilledText and QString::arg, printf's
// "%s", "%1$s" and "%n"), option-like names, spaces at the edges, terminal
// escapes, line breaks, tabs, direction and width tricks, a combining mark,
// bytes that are not UTF-8, and the longest name a Linux file system takes.
// Every test that shows a name tries these, in the window and in the
// command-line tool alike.
//
// Each is a name's bytes (no '/' and no NUL): a folder's name as it is, or
// a file's stem, to which a test appends its extension (".txt" makes the
// longest one 255 bytes); `label` names the case in a data table.

#include <string>
#include <vector>

namespace quorvel::test {

struct HostileName {
    const char *label;
    std::string bytes;
};

inline std::vector<HostileName> HostileNames()
{
    return {
        {"markup", "<b>x <i>y"},
        {"entity", "a&amp;b"},
        {"link", "<a href=\"x\">z"},
        {"line break tag", "p<br>q"},
        {"percent 1", "%1"},
        {"percent 2", "cpu%2load"},
        {"percent n", "%n files"},
        {"percent s", "%s"},
        {"percent percent", "100%%"},
        {"dollar s", "%1$s"},
        {"option", "-rf"},
        {"leading space", " lead"},
        {"trailing space", "trail "},
        {"escape sequence", "\x1b[31mred\x1b[0m"},
        {"newline", "two\nlines"},
        {"carriage return", "back\rover"},
        {"tab", "tab\there"},
        {"right-to-left override", "abc\u202Etxt.exe"},
        {"zero width space", "zero\u200Bwidth"},
        {"combining mark", "e\u0301te"},
        {"invalid UTF-8", "bad\xff\xfe"},
        {"255 bytes with .txt", std::string(255 - 4, 'n')},
    };
}

} // namespace quorvel::test
