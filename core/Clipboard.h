// The clipboard: the text that copying a display row gives, and a pasted number entered as if
// it had been typed.
#pragma once

#include "Calculator.h"

#include <optional>
#include <string>
#include <string_view>

// The text that copying a row puts on the clipboard, or nothing for a row that shows no
// number ("Error", the start-up title and credit). A whole number loses its final point
// ("12." gives "12"; "FFFE.8000" and "-1.25e-5" stay), and the bit view loses the spaces
// between its groups ("00000001 00101100." gives "0000000100101100").
std::optional<std::string> TextToCopy(std::string_view rowText);

// The text that copying the bit view gives: its bits as TextToCopy gives them, after a "0b"
// for the word of an integer format, which pastes back in either input radix
// ("00000001 00101100." gives "0b0000000100101100", "-00000001." gives "-0b00000001"). The 4:4
// word's bits keep their point and take no prefix ("00000001.10000000 00000000" gives
// "00000001.1000000000000000").
std::optional<std::string> BitsToCopy(std::string_view bitText);

// Longer texts are refused outright, whatever they hold: no number that typing takes needs
// more, and a megabyte of clipboard must not cost a refresh per character.
constexpr size_t kLongestPaste = 4096;

// Enters the number of a pasted text as a new number, as one command with one refresh: C,
// then the digit and point commands in the order of the text, then +/- when the text begins
// with "-". A number whose integer digits (leading zeros aside) are more than typing takes in
// the input radix and word width is refused; fraction digits beyond the limit are dropped, as
// typing drops them (fifty digits of pi give its first forty).
//
// Accepted: surrounding white space; one leading "-" or "+"; digits of the input radix
// (A to F in either case); at most one "."; one group separator (" ", "_" or "'") between
// two digits; in input radix 16 a "0x" prefix or an "h" suffix. A whole number may also be
// written in octal after "0o", and in decimal input in binary after "0b" ("0b1010_0101" is
// 165) and in hexadecimal after "0x" ("0xFF" is 255): it is converted exactly to the input
// radix and typed, with no point allowed. In hexadecimal input a lowercase "0b" followed by
// binary digits alone (single separators between them) is binary too ("0b1010" is A), as the
// bit view's Copy gives it; "0B10" and "0b12" are hexadecimal digits.
//
// A number in the scientific form that Copy gives ("1.e-5", in hexadecimal input "A.7C5Ae-5")
// is entered as a finished value, as MR enters the memory, with the value the row showed; a
// value beyond the display range is refused.
//
// A text that is not such a number, a text longer than kLongestPaste, and any text while an
// error is latched run no command at all and return false.
bool PasteNumber(Calculator& calculator, std::string_view text);
