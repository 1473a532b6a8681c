// The key mapping of the main window: every 8-bit character.
#include "Calculator.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One row of the expected mapping. Both tests read the same table: the first looks up each listed
// key, the second also uses the rows to know which characters must give a code. The id reaches the
// failure message through SCOPED_TRACE.
struct KeyCase {
    const char* id;
    char key;
    CommandCode code;
};

// A digit's code is its value, so 'c' gives 12. A new key needs a row here, otherwise the second
// test still expects that character to send nothing and fails.
const KeyCase kMapped[] = {
    {"0", '0', 0},
    {"9", '9', 9},
    {"a", 'a', 10},
    {"f", 'f', 15},
    {"A", 'A', 10},
    {"F", 'F', 15},
    {"c is a digit", 'c', 12},
    {"C is a digit", 'C', 12},
    {"point", '.', Command::Point},
    {"plus", '+', Command::Add},
    {"minus", '-', Command::Subtract},
    {"times", '*', Command::Multiply},
    {"divide", '/', Command::Divide},
    {"s", 's', Command::SquareRoot},
    {"S", 'S', Command::SquareRoot},
    {"r", 'r', Command::ChangeSign},
    {"R", 'R', Command::ChangeSign},
    {"backslash", '\\', Command::MemoryRecall},
    {"[", '[', Command::MemoryAdd},
    {"]", ']', Command::MemorySubtract},
    {"^", '^', Command::MemoryClear},
    {"Esc is C", 27, Command::Clear},
    {"Enter", 13, Command::Equals},
    {"= is equals, as Enter", '=', Command::Equals},
    {"Backspace", 8, Command::Backspace},
    {"ampersand is AND", '&', Command::And},
    {"bar is OR", '|', Command::Or},
    {"x is XOR", 'x', Command::Xor},
    {"X is XOR", 'X', Command::Xor},
    {"less-than shifts left", '<', Command::ShiftLeft},
    {"greater-than shifts right", '>', Command::ShiftRight},
    {"percent is Mod", '%', Command::Mod},
    {"tilde is NOT", '~', Command::Not},
    {"colon rotates left", ':', Command::RotateLeft},
    {"semicolon rotates right", ';', Command::RotateRight},
    {"hash counts the 1 bits", '#', Command::BitCount},
    {"l counts the leading zeros", 'l', Command::LeadingZeros},
    {"L counts the leading zeros", 'L', Command::LeadingZeros},
    {"t counts the trailing zeros", 't', Command::TrailingZeros},
    {"T counts the trailing zeros", 'T', Command::TrailingZeros},
    {"at sign swaps the bytes", '@', Command::ByteSwap},
    {"dollar reverses the bits", '$', Command::BitReverse},
};

TEST(KeyMapping, MappedKeys) {
    for (const KeyCase& row : kMapped) {
        SCOPED_TRACE(row.id);
        const std::optional<CommandCode> code = MapKey(row.key);
        // ASSERT leaves the test before the next line would dereference an empty optional; the
        // rows after the failing one are then not run.
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, row.code);
    }
}

// Every character outside the table sends nothing: space, the other letters,
// and every byte from 128 up (a byte of a double-byte character).
TEST(KeyMapping, EveryOtherCharacterSendsNothing) {
    std::map<int, CommandCode> mapped;
    for (const KeyCase& row : kMapped) {
        // Where plain char is signed, a key above 127 would become a negative index and never meet
        // the 0 to 255 counter below.
        mapped[static_cast<unsigned char>(row.key)] = row.code;
    }
    for (int c = 1; c <= 9; ++c) {
        mapped['0' + c] = c;
    }
    // Fills in the letters that the table leaves out: c = 3 gives 'd' and 'D' the code 13.
    for (int c = 0; c < 6; ++c) {
        mapped['a' + c] = 10 + c;
        mapped['A' + c] = 10 + c;
    }
    // The counter is an int because an 8-bit type could never reach 256 and the loop would not
    // end.
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const std::optional<CommandCode> code = MapKey(static_cast<char>(c));
        const auto expected = mapped.find(c);
        if (expected == mapped.end()) {
            EXPECT_FALSE(code.has_value());
        } else {
            ASSERT_TRUE(code.has_value());
            EXPECT_EQ(*code, expected->second);
        }
    }
    EXPECT_FALSE(MapKey(' ').has_value());
    EXPECT_FALSE(MapKey(127).has_value()); // Delete is not Backspace
}

} // namespace
