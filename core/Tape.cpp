// The tape's entries, the chain that the next entry's calculation is made of, and the text of
// an operand.
#include "Tape.h"

#include "Calculator.h"
#include "Clipboard.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

namespace {

// A term of the chain in its compact form: a header of kTermHeaderBytes, then the operand's
// digit words, one byte each. The header's bytes, by offset: 0 the operator after the operand
// (Operator::None while there is none), 1 the input radix, 2 the width mode, 3 the flags below,
// 4 to 7 the exponent, 8 and 9 the length, 10 the value's radix, 11 unused. The ellipsis
// stands for operands dropped from a long chain and has no digits. The fields are stored one
// by one, each where it belongs, so that no wide load reads back narrow stores just made.
constexpr size_t kOpByte = 0;
constexpr size_t kFormatRadixByte = 1;
constexpr size_t kWidthModeByte = 2;
constexpr size_t kFlagsByte = 3;
constexpr size_t kExponentBytes = 4;
constexpr size_t kLengthBytes = 8;
constexpr size_t kRadixByte = 10;
static_assert(TapeChain::kTermHeaderBytes == 12);
static_assert(MaxDigits <= INT16_MAX);

constexpr uint8_t kSignBit = 1;
constexpr uint8_t kRoundFloor = 2;
constexpr uint8_t kSyncDecimal = 4;
constexpr uint8_t kNegative = 8;
constexpr uint8_t kEllipsis = 16;

struct TermHeader {
    Operator op;
    int32_t formatRadix;
    int32_t widthMode;
    uint8_t flags;
    int32_t exponent;
    int32_t length;
    int32_t radix;
};

TermHeader ReadHeader(std::string_view terms, size_t at) {
    assert(at + TapeChain::kTermHeaderBytes <= terms.size());
    const char* bytes = terms.data() + at;
    int32_t exponent = 0;
    int16_t length = 0;
    std::memcpy(&exponent, bytes + kExponentBytes, sizeof exponent);
    std::memcpy(&length, bytes + kLengthBytes, sizeof length);
    return {static_cast<Operator>(static_cast<signed char>(bytes[kOpByte])),
            static_cast<signed char>(bytes[kFormatRadixByte]),
            static_cast<signed char>(bytes[kWidthModeByte]),
            static_cast<uint8_t>(bytes[kFlagsByte]),
            exponent,
            length,
            static_cast<signed char>(bytes[kRadixByte])};
}

void WriteHeader(char* terms, size_t at, const TermHeader& header) {
    char* bytes = terms + at;
    bytes[kOpByte] = static_cast<char>(header.op);
    bytes[kFormatRadixByte] = static_cast<char>(header.formatRadix);
    bytes[kWidthModeByte] = static_cast<char>(header.widthMode);
    bytes[kFlagsByte] = static_cast<char>(header.flags);
    std::memcpy(bytes + kExponentBytes, &header.exponent, sizeof header.exponent);
    const auto length = static_cast<int16_t>(header.length);
    std::memcpy(bytes + kLengthBytes, &length, sizeof length);
    bytes[kRadixByte] = static_cast<char>(header.radix);
    bytes[kRadixByte + 1] = 0;
}

void WriteOperator(char* terms, size_t at, Operator op) {
    terms[at + kOpByte] = static_cast<char>(op);
}

// Where the term after the one at `at` begins.
size_t NextTerm(std::string_view terms, size_t at) {
    int16_t length = 0;
    std::memcpy(&length, terms.data() + at + kLengthBytes, sizeof length);
    return at + TapeChain::kTermHeaderBytes + static_cast<size_t>(length);
}

// The digit words as bytes. The pointers are restrict so that the copy can be vectorised: a
// char store could otherwise alias the digit words.
void NarrowDigits(const int32_t* __restrict words, char* __restrict bytes, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>(words[i]);
    }
}

// Writes operand as a term with format (no operator yet) at `at`; gives its bytes.
size_t WriteTerm(char* terms, size_t at, const DigitNumber& operand, const TapeFormat& format) {
    assert(operand.length >= 0 && operand.length <= MaxDigits);
    const uint8_t flags = static_cast<uint8_t>(
        (format.word.signBit ? kSignBit : 0) | (format.word.roundToMinusInf ? kRoundFloor : 0) |
        (format.syncDecimal ? kSyncDecimal : 0) | (operand.negative == 1 ? kNegative : 0));
    WriteHeader(terms, at,
                {Operator::None, format.radix, format.word.format.WidthMode(), flags,
                 operand.exponent, operand.length, operand.radix});
    NarrowDigits(operand.digits, terms + at + TapeChain::kTermHeaderBytes, operand.length);
    return TapeChain::kTermHeaderBytes + static_cast<size_t>(operand.length);
}

TapeFormat FormatOf(const TermHeader& header) {
    return {header.formatRadix,
            WordContext{WordFormat(header.widthMode), (header.flags & kSignBit) != 0,
                        (header.flags & kRoundFloor) != 0},
            (header.flags & kSyncDecimal) != 0};
}

DigitNumber OperandOf(std::string_view terms, size_t at, const TermHeader& header) {
    DigitNumber operand = WorkNumber();
    ClearNumber(operand, header.radix);
    const char* digits = terms.data() + at + TapeChain::kTermHeaderBytes;
    for (int32_t i = 0; i < header.length; ++i) {
        operand.digits[i] = static_cast<unsigned char>(digits[i]);
    }
    operand.length = header.length;
    operand.exponent = header.exponent;
    operand.negative = (header.flags & kNegative) != 0 ? 1 : 0;
    return operand;
}

} // namespace

bool TapeEntry::operator==(const TapeEntry& other) const {
    return calculation == other.calculation && decimalRow == other.decimalRow &&
           hexRow == other.hexRow && format == other.format &&
           value.negative == other.value.negative && value.length == other.value.length &&
           value.exponent == other.value.exponent && value.radix == other.value.radix &&
           std::equal(value.digits, value.digits + value.length, other.value.digits);
}

const char* TapeOperatorText(Operator op) {
    switch (op) {
    case Operator::Add: return "+";
    case Operator::Subtract: return "-";
    case Operator::Multiply: return "*";
    case Operator::Divide: return "/";
    case Operator::And: return "AND";
    case Operator::Or: return "OR";
    case Operator::Xor: return "XOR";
    case Operator::ShiftLeft: return "<<";
    case Operator::ShiftRight: return ">>";
    case Operator::Mod: return "MOD";
    case Operator::RotateLeft: return "ROL";
    case Operator::RotateRight: return "ROR";
    case Operator::None: break;
    }
    return "";
}

void WriteOperandText(const DigitNumber& value, const TapeFormat& format, char* text) {
    DigitNumber finished = value;
    if (format.radix == 16) {
        FitWidth(finished, format.word);
    }
    if (!IsDrawable(finished)) {
        std::snprintf(text, kRowBufferSize, "%s", kErrorText);
        return;
    }
    if (format.radix == 10 && format.word.format.HasWord() && format.syncDecimal) {
        FollowWordOfFinished(finished, format.word);
    }
    char row[kRowBufferSize];
    WriteRoundedValue(finished, row, format.word);
    std::snprintf(text, kRowBufferSize, "%s", TextToCopy(row).value_or(kErrorText).c_str());
}

// ---- The chain ----

void TapeChain::Clear() {
    m_size = 0;
    m_lastTerm = 0;
    m_operands = 0;
    m_endsWithOperator = false;
}

void TapeChain::Begin(const DigitNumber& operand, const TapeFormat& format) {
    Clear();
    AppendTerm(operand, format);
}

void TapeChain::AddOperand(const DigitNumber& operand, const TapeFormat& format) {
    assert(EndsWithOperator());
    if (m_operands == kMostOperands) {
        DropOperand();
    }
    AppendTerm(operand, format);
}

void TapeChain::SetOperator(Operator op) {
    assert(!Empty());
    WriteOperator(m_terms, m_lastTerm, op);
    m_endsWithOperator = op != Operator::None;
}

void TapeChain::AppendTerm(const DigitNumber& operand, const TapeFormat& format) {
    assert(m_size + kTermHeaderBytes + static_cast<size_t>(operand.length) <= kMostTermBytes);
    m_lastTerm = m_size;
    m_size += WriteTerm(m_terms, m_size, operand, format);
    ++m_operands;
    m_endsWithOperator = false;
}

// Makes room for one more operand in a full chain: the first time, "..." takes the place of the
// second and third operands; after that, the operand after "..." joins it. "..." takes the
// operator of the last operand it stands for.
void TapeChain::DropOperand() {
    static_assert(kMostOperands >= 4);
    const size_t second = NextTerm(Terms(), 0);
    const size_t third = NextTerm(Terms(), second);
    const size_t fourth = NextTerm(Terms(), third);
    TermHeader ellipsis = ReadHeader(Terms(), second);
    // The term that goes: the third, or the one after "..."; and the first time, the digits
    // of the second, which becomes "...".
    ellipsis.op = ReadHeader(Terms(), third).op;
    const size_t kept = (ellipsis.flags & kEllipsis) == 0 ? second + kTermHeaderBytes : third;
    ellipsis.flags = kEllipsis;
    ellipsis.length = 0;
    std::memmove(m_terms + kept, m_terms + fourth, m_size - fourth);
    m_size -= fourth - kept;
    WriteHeader(m_terms, second, ellipsis);
    m_operands -= 1;
    m_lastTerm = 0;
    for (size_t at = NextTerm(Terms(), 0); at < m_size; at = NextTerm(Terms(), at)) {
        m_lastTerm = at;
    }
}

void TapeChain::WriteCalculation(std::string_view terms, std::string& text) {
    text.clear();
    for (size_t at = 0; at < terms.size(); at = NextTerm(terms, at)) {
        const TermHeader header = ReadHeader(terms, at);
        if (at > 0) {
            text += ' ';
        }
        if ((header.flags & kEllipsis) != 0) {
            text += "...";
        } else {
            char operand[kRowBufferSize];
            WriteOperandText(OperandOf(terms, at, header), FormatOf(header), operand);
            text += operand;
        }
        if (header.op != Operator::None) {
            text += ' ';
            text += TapeOperatorText(header.op);
        }
    }
}

// ---- The tape ----

Tape::Slot& Tape::SlotAt(size_t index) const {
    assert(index < m_count);
    return m_slots[(m_first + index) % kCapacity];
}

const TapeEntry& Tape::At(size_t index) const {
    Slot& slot = SlotAt(index);
    if (slot.unwritten) {
        WriteOut(slot);
    }
    return slot.entry;
}

// The entry of a recorded slot from its compact form: the value and the format, the rows'
// copy texts, the calculation's text.
void Tape::WriteOut(Slot& slot) {
    const std::string_view recorded = slot.recorded;
    TapeEntry& entry = slot.entry;
    const TermHeader result = ReadHeader(recorded, 0);
    entry.format = FormatOf(result);
    entry.value = OperandOf(recorded, 0, result);
    size_t at = NextTerm(recorded, 0);
    const char* decimalRow = recorded.data() + at;
    at += std::strlen(decimalRow) + 1;
    const char* hexRow = recorded.data() + at;
    at += std::strlen(hexRow) + 1;
    entry.decimalRow = TextToCopy(decimalRow).value_or(std::string());
    entry.hexRow = TextToCopy(hexRow).value_or(std::string());
    TapeChain::WriteCalculation(recorded.substr(at), entry.calculation);
    slot.unwritten = false;
}

Tape::Slot& Tape::AppendSlot() {
    ++m_taken;
    if (m_count == kCapacity) {
        // Full: the oldest entry's place becomes the newest's.
        Slot& slot = m_slots[m_first];
        m_first = (m_first + 1) % kCapacity;
        return slot;
    }
    // Not full: the entries stand at 0 to m_count - 1 (m_first is 0).
    if (m_count == m_slots.size()) {
        m_slots.emplace_back();
    }
    return m_slots[m_count++];
}

void Tape::Append(const TapeEntry& entry) {
    Slot& slot = AppendSlot();
    slot.entry = entry;
    slot.unwritten = false;
}

void Tape::Clear() {
    m_first = 0;
    m_count = 0;
}

void Tape::Record(TapeChain& chain, const char* decimalRow, const char* hexRow,
                  const TapeFormat& format, const DigitNumber& value) {
    const size_t decimalBytes = std::strlen(decimalRow) + 1;
    const size_t hexBytes = std::strlen(hexRow) + 1;
    const std::string_view terms = chain.Terms();
    Slot& slot = AppendSlot();
    // Into the storage of the entry it replaces, if any.
    slot.recorded.resize(TapeChain::kTermHeaderBytes + static_cast<size_t>(value.length) +
                         decimalBytes + hexBytes + terms.size());
    char* out = slot.recorded.data();
    size_t at = WriteTerm(out, 0, value, format);
    std::memcpy(out + at, decimalRow, decimalBytes);
    at += decimalBytes;
    std::memcpy(out + at, hexRow, hexBytes);
    at += hexBytes;
    std::memcpy(out + at, terms.data(), terms.size());
    slot.unwritten = true;
    chain.Clear();
}
