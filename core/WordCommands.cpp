// The programmer's commands: AND, OR, XOR, the shifts, Mod and the rotates as operators, and NOT,
// the counts of bits, the byte swap and the bit reverse as steps that act at once, each on the
// word of its operands as the hexadecimal row shows it; without a word, AND to Mod and NOT on
// the values. And the bits panel's commands: a bit flipped, a value made a float's pattern.
#include "Calculator.h"
#include "CoreInternal.h"
#include "FloatWord.h"
#include "ValueBits.h"
#include "WordBits.h"
#include "WordReadings.h"

namespace {

// A count of bits as the value it is, in the input radix: 5 is the number 5, not a pattern.
DigitNumber CountValue(int32_t count, int32_t radix) {
    DigitNumber value = WorkNumber();
    ClearNumber(value, radix);
    int32_t digits[8];
    int32_t length = 0;
    for (int32_t rest = count; rest > 0; rest /= radix) {
        digits[length++] = rest % radix;
    }
    for (int32_t i = 0; i < length; ++i) {
        value.digits[i] = digits[length - 1 - i];
    }
    value.length = length;
    value.exponent = length - 1;
    NormalizeNumber(value); // strips the zeros at the end: 10 is 1 at exponent 1
    return value;
}

} // namespace

// A result's units as the word reads them (FitWidth: with the sign bit a pattern whose top
// bit is set is negative), written in the input radix. In decimal input it is exact.
void Calculator::WriteWordResult(const WordUnits& units, DigitNumber& result) const {
    WriteWordUnits(units, Format(), result);
    FitWidth(result, m_word);
    if (m_settings.radix == 10) {
        WriteDecimalWordUnits(ReadWordUnits(result, Format()), Format(), result);
    }
}

// result = accumulator op right for AND to the rotates, in the input radix and fitted to the
// word: a pattern with its top bit set reads as negative in a signed word. Mod by a word that
// is zero is a division by zero (result untouched).
StepOutcome Calculator::ComputeOnWords(Operator op, const DigitNumber& right,
                                       DigitNumber& result) const {
    const WordUnits left = WordUnitsOf(m_state.accumulator, m_word);
    const WordUnits by = WordUnitsOf(right, m_word);
    if (op == Operator::Mod && by.magnitude == 0) {
        return StepOutcome::LatchedError;
    }
    WriteWordResult(CombineWords(op, left, by, m_word), result);
    return StepOutcome::Refresh;
}

// result = accumulator op right for AND to Mod without a word: on the integer parts of the
// values as integers of unlimited width (Mod on the values), in the input radix, cut to the
// working digits.
StepOutcome Calculator::ComputeOnValues(Operator op, const DigitNumber& right,
                                        DigitNumber& result) const {
    switch (CombineValues(op, m_state.accumulator, right, m_settings.radix, result)) {
    case ValueOutcome::Written: return StepOutcome::Refresh;
    case ValueOutcome::DivisionByZero: return StepOutcome::LatchedError;
    case ValueOutcome::OutOfRange: break;
    }
    return StepOutcome::Error;
}

// NOT acts where the square root acts, on the accumulator when nothing was entered, and leaves
// its result as the root does: a finished entry. On a word it inverts the pattern; without a
// word it is -x - 1 of the value's integer part. It never fails.
void Calculator::InvertWord() {
    const DigitNumber operand = UnaryOperand();
    DigitNumber inverted = WorkNumber();
    if (Format().HasWord()) {
        WriteWordResult(InvertWordUnits(WordUnitsOf(operand, m_word), Format()), inverted);
    } else {
        InvertValue(operand, m_settings.radix, inverted);
    }
    SetUnaryResult(inverted);
}

// The counts of bits, the byte swap and the bit reverse, on the word's pattern, act as NOT
// does. A count is entered as the number it is (a byte with five 1 bits gives 5).
void Calculator::ApplyPatternStep(CommandCode code) {
    const WordUnits units = WordUnitsOf(UnaryOperand(), m_word);
    DigitNumber result = WorkNumber();
    switch (code) {
    case Command::BitCount:
        result = CountValue(CountOneBits(units, Format()), m_settings.radix);
        break;
    case Command::LeadingZeros:
        result = CountValue(CountLeadingZeros(units, Format()), m_settings.radix);
        break;
    case Command::TrailingZeros:
        result = CountValue(CountTrailingZeros(units, Format()), m_settings.radix);
        break;
    case Command::ByteSwap: WriteWordResult(SwapWordBytes(units, Format()), result); break;
    default: WriteWordResult(ReverseWordBits(units, Format()), result); break;
    }
    FitToInputWord(result);
    SetUnaryResult(result);
}

// Without a word the operations that turn or count a word's bits change no value: the window
// beeps, and a number being typed is finished, so that the digits typed next start a new one
// (1, 2, rotate, 3 gives 3, not 123). A pending operator stays pending.
void Calculator::RefuseWithoutWord() {
    if (m_state.entryState != EntryState::Nothing && m_state.entryState != EntryState::SetValue) {
        NormalizeNumber(m_state.entry);
        m_state.entryState = EntryState::SetValue;
    }
    m_view.Beep();
}

// The bits panel's click on bit n: the word on display with that bit inverted, entered as NOT
// enters its result. Nothing without a word or for a bit beyond the word's.
void Calculator::FlipWordBit(int32_t bit) {
    if (!Format().HasWord() || bit < 0 || bit >= WordBitCount(Format())) {
        return;
    }
    const WordUnits units = WordUnitsOf(UnaryOperand(), m_word);
    DigitNumber flipped = WorkNumber();
    WriteWordResult({PatternOf(units, Format()) ^ (WordBits{1} << bit), false}, flipped);
    SetUnaryResult(flipped);
}

// The bits panel's From float: the value on display, as held, rounded to the nearest IEEE 754
// value of the word's width, its pattern entered as NOT enters its result. Nothing but in the
// 16-, 32- and 64-bit words.
void Calculator::EnterFloatPattern() {
    const std::optional<FloatFormat> floatFormat = FloatFormatOf(Format());
    if (!floatFormat) {
        return;
    }
    DigitNumber pattern = WorkNumber();
    WriteWordResult({FloatPatternOf(UnaryOperand(), *floatFormat), false}, pattern);
    SetUnaryResult(pattern);
}
