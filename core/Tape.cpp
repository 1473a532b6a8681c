// The tape's entries and the chain that the next entry's calculation is made of.
#include "Tape.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

bool TapeEntry::operator==(const TapeEntry& other) const {
    return calculation == other.calculation && decimalRow == other.decimalRow &&
           hexRow == other.hexRow && word == other.word && syncDecimal == other.syncDecimal &&
           radix == other.radix && value.negative == other.value.negative &&
           value.length == other.value.length && value.exponent == other.value.exponent &&
           value.radix == other.value.radix &&
           std::equal(value.digits, value.digits + value.length, other.value.digits);
}

const TapeEntry& Tape::At(size_t index) const {
    assert(index < m_count);
    return m_slots[(m_first + index) % kCapacity];
}

TapeEntry& Tape::AppendSlot() {
    if (m_count == kCapacity) {
        // Full: the oldest entry's place becomes the newest's.
        TapeEntry& slot = m_slots[m_first];
        m_first = (m_first + 1) % kCapacity;
        return slot;
    }
    // Not full: the entries stand at 0 to m_count - 1 (m_first is 0).
    if (m_count == m_slots.size()) {
        m_slots.emplace_back();
    }
    return m_slots[m_count++];
}

void Tape::Clear() {
    m_first = 0;
    m_count = 0;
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

void TapeChain::Clear() {
    m_terms.clear();
    m_elided = false;
    m_elidedOp = Operator::None;
}

void TapeChain::Begin(const char* operand) {
    Clear();
    m_terms.emplace_back();
    std::snprintf(m_terms.back().operand, kRowBufferSize, "%s", operand);
    m_terms.back().op = Operator::None;
}

void TapeChain::AddOperand(const char* operand) {
    assert(EndsWithOperator());
    if (m_terms.size() == kMostOperands) {
        // The second operand goes; the first stays, and "..." stands for those dropped.
        m_elided = true;
        m_elidedOp = m_terms[1].op;
        m_terms.erase(m_terms.begin() + 1);
    }
    m_terms.emplace_back();
    std::snprintf(m_terms.back().operand, kRowBufferSize, "%s", operand);
    m_terms.back().op = Operator::None;
}

void TapeChain::SetOperator(Operator op) {
    assert(!m_terms.empty());
    m_terms.back().op = op;
}

void TapeChain::Write(std::string& text) const {
    text.clear();
    for (size_t i = 0; i < m_terms.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += m_terms[i].operand;
        if (i == 0 && m_elided) {
            text += ' ';
            text += TapeOperatorText(m_terms[0].op);
            text += " ...";
            if (m_terms.size() > 1) {
                text += ' ';
                text += TapeOperatorText(m_elidedOp);
            }
            continue;
        }
        if (m_terms[i].op != Operator::None) {
            text += ' ';
            text += TapeOperatorText(m_terms[i].op);
        }
    }
}
