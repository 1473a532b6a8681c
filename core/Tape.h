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
#include <vector>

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
    // The format in force at the equals: the word with its sign bit and its rounding, and the
    // synchronised decimal value.
    WordContext word;
    bool syncDecimal = false;
    int32_t radix = 10; // the input radix of the result
    // The accumulator as it held the result, every digit, in its own radix (value.radix: a
    // zero cleared by C or AC keeps radix 10 in hexadecimal input).
    DigitNumber value{};

    // Equal texts, format and radix, and equal records (the digit words past length aside).
    bool operator==(const TapeEntry& other) const;
};

// The entries, oldest first. At the cap the oldest is dropped as a new one comes.
class Tape {
public:
    static constexpr size_t kCapacity = 1000;

    size_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // Entry index, oldest first: At(0) is the oldest, At(Size() - 1) the newest.
    const TapeEntry& At(size_t index) const;
    // The n-th newest entry, n from 1 (the newest) to Size().
    const TapeEntry& Newest(size_t n) const { return At(m_count - n); }

    // Adds an entry as the newest (one read from a file, say); at the cap the oldest goes.
    void Append(const TapeEntry& entry) { AppendSlot() = entry; }
    // The place of a new newest entry, to be filled in place (every field: it may hold the
    // dropped oldest entry), so that recording reuses the storage of the entries it drops.
    TapeEntry& AppendSlot();
    // Empties the tape ("Clear tape").
    void Clear();

private:
    // Grows to kCapacity entries, then is used round: the oldest entry is at m_first, which
    // is 0 until the tape is full.
    std::vector<TapeEntry> m_slots;
    size_t m_first = 0;
    size_t m_count = 0;
};

// How the tape writes an operator: + - * / AND OR XOR << >> MOD ROL ROR.
const char* TapeOperatorText(Operator op);

// The calculation that the next entry will record: the operands and operators since the last
// equals, AC or "Error". An operator right after another replaces it, as in the calculator.
// A chain of more than kMostOperands operands keeps its first operand and its newest ones,
// with "..." for those dropped between them ("1 + ... + 1 + 1"), so that its memory stays
// bounded however long a calculation runs without an equals.
class TapeChain {
public:
    static constexpr size_t kMostOperands = 100;

    bool Empty() const { return m_terms.empty(); }
    bool EndsWithOperator() const {
        return !m_terms.empty() && m_terms.back().op != Operator::None;
    }
    void Clear();
    // Begins the chain anew with its first operand, as Copy gives it.
    void Begin(const char* operand);
    // Adds an operand after the operator that ends the chain.
    void AddOperand(const char* operand);
    // Adds an operator after the operand that ends the chain, or replaces the operator that
    // ends it.
    void SetOperator(Operator op);
    // The calculation as the tape writes it, into text (its storage reused).
    void Write(std::string& text) const;

private:
    struct Term {
        char operand[kRowBufferSize];
        Operator op; // the operator after the operand, None while there is none
    };
    std::vector<Term> m_terms;
    bool m_elided = false;                // operands dropped after the first
    Operator m_elidedOp = Operator::None; // the operator after the last of those dropped
};
