// The tape: what each equals computed, entry by entry, kept to the newest 1,000, and the chain
// of operands and operators that the next entry's calculation is made of.
#pragma once

#include "Commands.h"
#include "DigitNumber.h"
#include "RowText.h"
#include "WordWidth.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The input radix and the format in force when a value was entered or computed.
struct TapeFormat {
    int32_t radix = 10;
    WordContext word; // the word with its sign bit and its rounding
    bool syncDecimal = false;

    bool operator==(const TapeFormat&) const = default;
};

// One computed equals: its calculation, its result as the rows showed it, the format in force
// and the value itself.
struct TapeEntry {
    // The operands and operators since the last equals, AC or "Error": "1 + 2 + 3". Each
    // operand is written as Copy gives the input radix's row when the value is entered as a
    // finished value, in the input radix of its own time.
    std::string calculation;
    // Both rows after the equals, as Copy gives them: "15" and "F".
    std::string decimalRow;
    std::string hexRow;
    TapeFormat format; // at the equals; format.radix is the input radix of the result
    // The accumulator as it held the result, every digit, in its own radix (value.radix: a
    // zero cleared by C or AC keeps radix 10 in hexadecimal input).
    DigitNumber value{};

    // Equal texts and format, and equal records (the digit words past length aside).
    bool operator==(const TapeEntry& other) const;
};

// How the tape writes an operator: + - * / AND OR XOR << >> MOD ROL ROR.
const char* TapeOperatorText(Operator op);

// What the input radix's row shows for value once it is entered as a finished value (as MR
// enters the memory: fitted to the word in hexadecimal input, with the synchronised decimal
// value the decimal reading of its word), as Copy gives it; "Error" for a value beyond the
// display range, which the row shows so. text has kRowBufferSize bytes.
void WriteOperandText(const DigitNumber& value, const TapeFormat& format, char* text);

// The calculation that the next entry will record: the operands and operators since the last
// equals, AC or "Error". An operator right after another replaces it, as in the calculator.
// The operands are kept as values with the format of their time, in a compact form, and are
// written as text only when the entry is first read, so that a command pays for a copy of
// their digits, not for their texts. A chain of more than kMostOperands operands keeps its
// first operand and its newest ones, with "..." for those dropped between them
// ("1 + ... + 1 + 1"), so that its memory stays bounded however long a calculation runs.
class TapeChain {
public:
    static constexpr size_t kMostOperands = 100;

    bool Empty() const { return m_operands == 0; }
    bool EndsWithOperator() const { return m_endsWithOperator; }
    void Clear();
    // Begins the chain anew with its first operand.
    void Begin(const DigitNumber& operand, const TapeFormat& format);
    // Adds an operand after the operator that ends the chain.
    void AddOperand(const DigitNumber& operand, const TapeFormat& format);
    // Adds an operator after the operand that ends the chain, or replaces the operator that
    // ends it.
    void SetOperator(Operator op);

    // The terms in their compact form, and the calculation of such terms as the tape writes
    // it: "1 + 2 + 3".
    std::string_view Terms() const { return {m_terms, m_size}; }
    static void WriteCalculation(std::string_view terms, std::string& text);

    // A term's header, before its digits of one byte each.
    static constexpr size_t kTermHeaderBytes = 12;

private:
    void AppendTerm(const DigitNumber& operand, const TapeFormat& format);
    void DropOperand();

    // The terms one after the other, each a header and its digits, and the bytes in use: room
    // for kMostOperands operands of MaxDigits digits and one more, so that a step never
    // allocates.
    static constexpr size_t kMostTermBytes = (kMostOperands + 1) * (kTermHeaderBytes + MaxDigits);
    char m_terms[kMostTermBytes];
    size_t m_size = 0;
    size_t m_lastTerm = 0; // where the last term begins
    size_t m_operands = 0; // the terms, "..." included
    bool m_endsWithOperator = false;
};

// The entries, oldest first. At the cap the oldest is dropped as a new one comes.
class Tape {
public:
    static constexpr size_t kCapacity = 1000;

    size_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // How many entries the tape has taken since it was made, those that the cap dropped and
    // Clear removed included: At(index) is the (Taken() - Size() + index)-th. Entries are only
    // ever added as the newest and removed as the oldest or all at once, so a view that keeps
    // the numbers of the entries it shows can tell which of them are still on the tape and
    // which are new.
    uint64_t Taken() const { return m_taken; }
    // Entry index, oldest first: At(0) is the oldest, At(Size() - 1) the newest. An entry
    // just recorded is written out here, when it is first read.
    const TapeEntry& At(size_t index) const;
    // The n-th newest entry, n from 1 (the newest) to Size().
    const TapeEntry& Newest(size_t n) const { return At(m_count - n); }

    // Adds an entry as the newest (one read from a file, say); at the cap the oldest goes.
    void Append(const TapeEntry& entry);
    // Empties the tape ("Clear tape").
    void Clear();

    // The entry of an equals as the newest: its calculation taken from chain, which is left
    // empty, its rows as the display shows them, the format in force and the result. It is
    // kept in a compact form, a few cache lines, until it is first read.
    void Record(TapeChain& chain, const char* decimalRow, const char* hexRow,
                const TapeFormat& format, const DigitNumber& value);

private:
    struct Slot {
        // An entry recorded but not read yet: its value as a term, its two rows with their
        // zero bytes, then the chain's terms.
        bool unwritten = false;
        std::string recorded;
        TapeEntry entry;
    };
    Slot& AppendSlot();
    Slot& SlotAt(size_t index) const;
    static void WriteOut(Slot& slot);

    // Grows to kCapacity entries, then is used round: the oldest entry is at m_first, which
    // is 0 until the tape is full. A slot keeps its storage when it is used again, so that
    // recording allocates nothing once the tape is full. Reading writes the texts of an
    // unwritten entry, hence mutable.
    mutable std::vector<Slot> m_slots;
    size_t m_first = 0;
    size_t m_count = 0;
    uint64_t m_taken = 0;
};
