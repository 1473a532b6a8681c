// The text of an INI file, read and changed key by key: every line that is not the key being
// set stays as it was written (comments, unknown groups and keys, lines that are no INI at all),
// so that a program that knows a few keys never loses what another program or the user put
// there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lines end with "\n" (a "\r" before it belongs to the line and is kept); a line is, once the
// spaces and tabs around it are set aside, empty, a comment (";" or "#" first), a group header
// "[name]", or "key=value" with the spaces around key and value set aside. Any other line is
// kept and means nothing. A key belongs to the group of the last header above it; the keys above
// every header belong to the group "". A group may stand more than once: its keys are those of
// every part; of two lines of one key, the last counts.
class IniText {
public:
    IniText() = default;
    explicit IniText(std::string_view text);

    // The value of the key's last line in the group, or none.
    std::optional<std::string> Value(std::string_view group, std::string_view key) const;

    // Whether a header of the group stands in the text (the group "": always).
    bool HasGroup(std::string_view group) const;

    // Sets the key's value in the group: its last line becomes "key=value", or a new line is
    // added after the header or the last key of the group's last part, or at the end of the
    // text under a new header when the group has no part (the group "" at the top). Other lines
    // stay as they are; new lines end with "\r\n" in a text whose first line does. A key or value
    // that a line cannot hold (a line break in it, a key with "=" or that begins with "[", ";" or
    // "#", spaces at either end) is not set: false.
    bool Set(std::string_view group, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    struct Line {
        std::string text;  // as written, without its "\n" and with any "\r"
        std::string group; // the group it belongs to (a header: its own)
        bool isHeader = false;
        std::optional<std::string> key; // for a "key=value" line
        std::string value;
    };

    static Line Read(std::string text, const std::string& group);
    // The index of the key's last line in the group, or none.
    std::optional<std::size_t> Find(std::string_view group, std::string_view key) const;

    std::vector<Line> m_lines;
    bool m_endsWithBreak = false; // the last line ended with "\n"
};
