// The INI text: the values its lines give, and the one line that a change writes, every other
// line kept as it was written.
#include "IniText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

// Each row parses its own text and asks for a single key. Together the rows fix the reading rules:
// blanks around headers, keys and values are dropped, the last matching line wins even when its
// group is split in parts, and the first = ends the key, so k=a=b gives a=b.
TEST(IniText, Values) {
    struct Row {
        const char* id;
        // A std::string, not a const char*, because some rows hold NUL bytes; their literals need
        // the s suffix, or the text would end at the first NUL.
        std::string text;
        const char* group;
        const char* key;
        // nullopt means that no line gives the key, which differs from the empty string that
        // "bits=" gives.
        std::optional<std::string> value;
    };
    const Row rows[] = {
        {"plain", "[panels]\nbits=true\n", "panels", "bits", "true"},
        {"spaces and tabs around", "  [panels] \t\n  bits =\ttrue  \n", "panels", "bits", "true"},
        {"lines ending in CR LF", "[panels]\r\nbits=true\r\n", "panels", "bits", "true"},
        {"no break after the last line", "[panels]\nbits=true", "panels", "bits", "true"},
        {"the last line of a key counts", "[panels]\nbits=true\nbits=false\n", "panels", "bits",
         "false"},
        {"a group in two parts", "[panels]\nbits=true\n[o]\ntape=1\n[panels]\ntape=2\n", "panels",
         "tape", "2"},
        {"another group's key", "[o]\nbits=true\n", "panels", "bits", std::nullopt},
        {"the keys above every header", "bits=true\n[panels]\n", "", "bits", "true"},
        {"a header cut short is no header", "[panels\nbits=true\n", "panels", "bits", std::nullopt},
        {"comments", "[panels]\n;bits=true\n  # bits=true\n", "panels", "bits", std::nullopt},
        {"a line without =", "[panels]\nbits\n", "panels", "bits", std::nullopt},
        {"an empty value", "[panels]\nbits=\n", "panels", "bits", ""},
        {"= in the value", "[panels]\nk=a=b\n", "panels", "k", "a=b"},
        {"keys are told apart by case", "[panels]\nBits=true\n", "panels", "bits", std::nullopt},
        {"bytes that are no text", "\x00\xff\x01\n[panels]\nbits=true\n"s, "panels", "bits",
         "true"},
        {"a NUL in a value", "[panels]\nbits=tr\x00ue\n"s, "panels", "bits", "tr\x00ue"s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(IniText(row.text).Value(row.group, row.key), row.value);
    }
}

// Sets bits to true in each text and compares the whole result, so a change to any other byte
// fails the row.
TEST(IniText, SetChangesOneLine) {
    struct Row {
        const char* id;
        std::string before;
        const char* group;
        std::string after; // once bits is set to true
    };
    // An existing key is rewritten on its last line, the one that counts for reading: " bits = x "
    // becomes "bits=true" while the earlier bits=false stays. A new key follows the last key of
    // the group's last part, ahead of the blank lines there. A new group is set off by one blank
    // line: "a=1" first gets its missing break, then the blank line, the header and the key.
    const Row rows[] = {
        {"an empty text", "", "panels", "[panels]\nbits=true\n"},
        {"the key's last line rewritten", "[panels]\nbits=false\n; c\n bits = x \n[o]\n", "panels",
         "[panels]\nbits=false\n; c\nbits=true\n[o]\n"},
        {"after the group's last key", "[panels]\ntape=false\n\n; o\n[o]\na=1\n", "panels",
         "[panels]\ntape=false\nbits=true\n\n; o\n[o]\na=1\n"},
        {"in the group's last part", "[panels]\na=1\n[o]\n[panels]\nb=2\n\n", "panels",
         "[panels]\na=1\n[o]\n[panels]\nb=2\nbits=true\n\n"},
        {"under a header without keys", "[panels]\n[o]\nx=1\n", "panels",
         "[panels]\nbits=true\n[o]\nx=1\n"},
        {"a new group after a line without a break", "a=1", "panels",
         "a=1\n\n[panels]\nbits=true\n"},
        {"a new group after a blank line", "[o]\nx=1\n\n", "panels",
         "[o]\nx=1\n\n[panels]\nbits=true\n"},
        {"CR LF lines get CR LF lines", "[o]\r\nx=1\r\n", "panels",
         "[o]\r\nx=1\r\n\r\n[panels]\r\nbits=true\r\n"},
        {"a rewritten CR LF line keeps its CR", "[panels]\r\nbits=false\r\n", "panels",
         "[panels]\r\nbits=true\r\n"},
        {"the last line without a break rewritten", "[panels]\nbits=false", "panels",
         "[panels]\nbits=true"},
        {"a line added after the last one without a break", "[panels]\ntape=false", "panels",
         "[panels]\ntape=false\nbits=true\n"},
        {"damaged lines kept", "\x01junk\n[panels\nbits\n", "panels",
         "\x01junk\n[panels\nbits\n\n[panels]\nbits=true\n"},
        {"the group \"\" at the top", "[panels]\nbits=false\n", "",
         "bits=true\n[panels]\nbits=false\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        IniText ini(row.before);
        EXPECT_TRUE(ini.Set(row.group, "bits", "true"));
        EXPECT_EQ(ini.Text(), row.after);
        // Parsing the result afresh shows that the written line is also the one that counts when
        // the file is next read.
        EXPECT_EQ(IniText(ini.Text()).Value(row.group, "bits"), "true");
    }
}

// A text is kept byte for byte when nothing is set, and a key or value that no line can hold
// is refused with the text as it was.
TEST(IniText, WhatCannotBeWrittenIsNotWritten) {
    // The unclosed [panels is no header, so this text has no such group, and a refused Set that
    // had already added one would show in the comparison.
    const std::string text = "\x00 a\r\n[panels\n[x]\ny = 1 \n\n\n"s;
    EXPECT_EQ(IniText(text).Text(), text);
    struct Row {
        const char* id;
        const char* key;
        const char* value;
    };
    // Written out, these would read back as something else: key a=b with value 1 as key a with
    // value b=1, and "1 " as 1 without its space.
    const Row rows[] = {
        {"an empty key", "", "1"},
        {"= in the key", "a=b", "1"},
        {"a key like a header", "[a", "1"},
        {"a key like a comment", ";a", "1"},
        {"a space around the key", " a", "1"},
        {"a break in the value", "a", "1\n2"},
        {"a CR in the value", "a", "1\r"},
        {"a space around the value", "a", "1 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        IniText ini(text);
        EXPECT_FALSE(ini.Set("panels", row.key, row.value));
        EXPECT_EQ(ini.Text(), text);
    }
    IniText ini(text);
    // The group's name is checked as well, since a break in it would split the header over two
    // lines.
    EXPECT_FALSE(ini.Set("pan\nels", "a", "1"));
    EXPECT_EQ(ini.Text(), text);
}

} // namespace
