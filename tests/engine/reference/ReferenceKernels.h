// The references of the engine's fast kernels, one plain loop each, as GMP's tests/refmpn.c is
// for its mpn layer: each takes what its twin in engine/ takes and must give exactly what its
// twin gives, digit for digit; FastPathEquivalenceTest.cpp compares them function by function.
// A reference is written from the rule its kernel follows, on whole records, never from the
// kernel: where it needs a record step that has no fast form of its own (a capped sum or
// difference, a comparison, the tail of normalisation) it takes the engine's, and where it
// needs a step that has one (the carry pass, a division) it takes the other references.
#pragma once

#include "DigitNumber.h"
#include "PackedKernels.h"

#include <cstdint>

// The twin of the carry pass (digit_array::CarryPass, k = 1) and of MulBySmall's products and
// carries (digit_array::ScaleAndCarryRun): target[i] = source[i] x k for i from length - 1 down
// to 1, the carries passed upward one word at a time, each word left in 0 to radix - 1;
// returns source[0] x k plus the carry it collects. target may be source.
int64_t ReferenceScaleAndCarry(const int32_t* source, int32_t* target, int32_t length, int64_t k,
                               int32_t radix);

// NormalizeNumber and MulBySmall with the reference carry pass: the records that the engine's
// must equal.
void ReferenceNormalizeNumber(DigitNumber& target);
void ReferenceMulBySmall(const DigitNumber& source, int32_t k, DigitNumber& result);

// The twin of packed_kernels::DivideDigits: long division on records. Each digit is the number
// of the multiples 1 x to radix x divisor, sums capped at 300 digits as AddNumbersFull caps
// them, not above the remainder; that multiple is subtracted as SubInPlace subtracts it at cap
// work digits; then the multiples move one place down. Ends after cap digits or at a zero
// remainder.
packed_kernels::QuotientDigits ReferenceDivideDigits(const DigitNumber& dividend,
                                                     const DigitNumber& divisor, int32_t cap,
                                                     int32_t* digits);

// The twin of packed_kernels::ConvertByTable (decimal to hexadecimal): from entry i of the
// power table on, each digit counts the subtractions of the entry, each cut as SubInPlace cuts
// it at cap work digits, while the remainder is not below the entry. Where the entry lies
// wholly below the cut of a subtraction (one or two work digits), that subtraction would take
// nothing away, for ever: the digits end there.
int32_t ReferenceConvertByTable(const DigitNumber& value, int32_t i, int32_t cap, int32_t* digits);

// The twin of packed_kernels::ConvertByPowers (hexadecimal to decimal or to radix 2): the
// powers of the target radix formed in radix 16 (upward by multiplying, exact up to 300 digits;
// downward halved exactly, or divided by 10 and cut after cap digits), starting above 1 from
// the largest power strictly below the value, otherwise from the largest one not above it;
// each digit counts the trial multiples (sums capped as AddInPlace caps them) not above the
// remainder, and the exact multiple is subtracted as SubInPlace subtracts it. Ends at a zero
// remainder or after 300 digits.
packed_kernels::ConvertedDigits ReferenceConvertByPowers(const DigitNumber& value,
                                                         int32_t targetRadix, int32_t cap,
                                                         int32_t* digits);
