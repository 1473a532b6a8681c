// The bit view of the hexadecimal row: grouping a bit text into bytes.
#pragma once

#include <cstddef>

// Pads the integer part of a bit text with zeros to whole groups of eight, and puts a space
// between groups counted from the point, on both sides of it:
// "10101010101.01" gives "00000101 01010101.01". The output is cut to fit groupedSize bytes.
void GroupBits(const char* source, char* grouped, size_t groupedSize);
