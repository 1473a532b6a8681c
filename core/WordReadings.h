// What the bits panel shows of a word: the format's name, the bits, and the pattern read as a
// signed, an unsigned and an octal number and, in the 16-, 32- and 64-bit words, as a float.
#pragma once

#include "WordBits.h"
#include "WordWidth.h"

#include <cstdint>
#include <optional>
#include <string>

// The format in force: "8-bit unsigned" to "128-bit signed", "4:4 unsigned", "4:4 signed", or
// "floating" (signBit aside). format is valid.
std::string WordFormatName(WordFormat format, bool signBit);

// In each of the texts below, pattern is a word's bit pattern (none of its bits above the
// word's is set), and format has a word.

// The bits, most significant first, in groups of four separated by one space; the 4:4 word
// has a "." between its integer and fraction bits instead ("0000 0000 0000 0001.1000 0000 0000
// 0000" is 1.5).
std::string WordBitsText(WordBits pattern, WordFormat format);

// The pattern read as two's complement, and as an unsigned number, in decimal: a whole number
// without a point; in the 4:4 word the exact fixed-point value, with every digit it needs and
// no trailing zeros (FFFE8000 is "-1.5" signed, "65534.5" unsigned; 00010001 is
// "1.0000152587890625").
std::string SignedReadingText(WordBits pattern, WordFormat format);
std::string UnsignedReadingText(WordBits pattern, WordFormat format);

// The pattern in octal, without leading zeros ("0" for none set); the 4:4 word's as one
// 32-bit number.
std::string OctalReadingText(WordBits pattern, WordFormat format);

// The pattern read as the IEEE 754 float of the word's width (FloatText), in the 16-, 32- and
// 64-bit words; nothing in the others.
std::optional<std::string> FloatReadingText(WordBits pattern, WordFormat format);

// Every line of the panel for the word on display. pattern is the word's, or nothing while
// "Error" shows; in the floating format, and without a pattern, there is only the name.
struct WordReadings {
    std::string word;                         // WordFormatName
    std::optional<std::string> bits;          // WordBitsText
    std::optional<std::string> signedValue;   // SignedReadingText
    std::optional<std::string> unsignedValue; // UnsignedReadingText
    std::optional<std::string> octal;         // OctalReadingText
    std::optional<std::string> floatValue;    // FloatReadingText

    bool operator==(const WordReadings&) const = default;
};
WordReadings ReadWord(WordFormat format, bool signBit, std::optional<WordBits> pattern);
