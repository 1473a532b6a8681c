// The plain steps of the number engine, kept as the oracle of its packed loops: every operation
// here leaves the record that the engine's own operation must leave, digit for digit. They
// are the engine's sources as they stood before any packed loop, renamed, with a power table of
// their own; they read the same precision context.
#pragma once

#include "DigitNumber.h"

#include <cstdint>

extern DigitNumber ReferencePowerTable[PowerTableSize];

void ReferenceClearNumber(DigitNumber& target, int32_t radix);
void ReferenceCopyNumber(const DigitNumber& source, DigitNumber& destination);
int ReferenceCompareNumbers(const DigitNumber& left, const DigitNumber& right);
void ReferenceNormalizeNumber(DigitNumber& target);

void ReferenceAddNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void ReferenceAddNumbersFull(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void ReferenceSubNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void ReferenceAddInPlace(DigitNumber& acc, const DigitNumber& b);
void ReferenceSubInPlace(DigitNumber& acc, const DigitNumber& b);

void ReferenceMulNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void ReferenceMulBySmall(const DigitNumber& src, int32_t k, DigitNumber& dst);
void ReferenceAddDigitAt(DigitNumber& target, int32_t pos, int32_t value);

int ReferenceDivNumbers(const DigitNumber& dividend, const DigitNumber& divisor,
                        DigitNumber& quotient);
void ReferenceDivBySmall(const DigitNumber& x, int32_t divisor, DigitNumber& y);

void ReferenceSqrtNumber(const DigitNumber& x, DigitNumber& result);

void ReferenceBuildPowerTables();
int ReferenceConvertRadix(const DigitNumber& source, int32_t targetRadix, DigitNumber& result);
void ReferenceScaleToRadix(DigitNumber& power, int32_t divisorRadix);

void ReferenceRoundNumber(const DigitNumber& source, DigitNumber& destination);
