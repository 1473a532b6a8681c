// The tape as text: the line that "Copy tape" gives for an entry, and the entry's line in the
// tape file with its reader.
//
// The file is a text of lines, each ending with a newline: first the version line
// kTapeFileHeader, then one entry a line, oldest first:
//
//     <widthMode> <signBit> <syncDecimal> <roundToMinusInf> <radix> <value> <copy line>
//     6 0 0 0 10 10:+:15:1 12 + 3 = 15 | F
//
// The five settings are those of the format in force and the input radix of the result, as
// integers in the order of the settings file. The value is written exactly, as
// <radix>:<sign>:<digits>:<exponent>: its radix (10 or 16), "+" or "-" (the record's sign flag),
// every digit word in use, most significant first (0-9, A-F; none for a zero), and the power of
// the radix that the first digit stands for ("10:+:15:1" is 15, "16:-:A8:-1" is -0.A8,
// "10:+::0" a zero), normalised as every result is: no zero digit at either end, the exponent
// from -99 to 99. The copy line follows.
#pragma once

#include "DigitNumber.h"
#include "RowText.h"
#include "Tape.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The first line of a tape file; a file that begins otherwise is of another kind or version.
constexpr std::string_view kTapeFileHeader = "tavolin-tape 1";

// "1 + 2 + 3 = 6 | 6": the entry's calculation, " = ", its decimal row, " | ", its
// hexadecimal row. "Copy tape" gives one such line per entry; tavolin-keys --tape prints it
// after "tape: ".
std::string TapeCopyLine(const TapeEntry& entry);

// The entry's line of the tape file, without its newline.
std::string TapeFileLine(const TapeEntry& entry);

// No line of an entry is longer: a chain of TapeChain::kMostOperands operands of a row's
// length with their operators, a value of MaxDigits digits, two rows and the settings.
constexpr size_t kLongestTapeLine = 8192;
static_assert(TapeChain::kMostOperands * (static_cast<size_t>(kRowBufferSize) + 5) + 16 +
                      static_cast<size_t>(MaxDigits) + 16 +
                      3 * static_cast<size_t>(kRowBufferSize) <=
                  kLongestTapeLine,
              "a recorded entry always fits a line");

// Reads an entry's line (without its newline). A line that is not one, damaged or of an
// unknown form, gives nothing, with the reason in reason ("the value's digit G is not of radix
// 16"); entry lines longer than kLongestTapeLine are refused unread.
std::optional<TapeEntry> ParseTapeFileLine(std::string_view line, std::string& reason);
