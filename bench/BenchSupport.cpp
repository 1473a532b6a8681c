// Inputs of the benchmarks and the table of budgets.
#include "BenchSupport.h"

#include "NumberText.h"

#include <cstdlib>
#include <map>
#include <random>

// Aborting stops the run before a wrong input can be timed.
DigitNumber ParseNumber(const std::string& text, int32_t radix) {
    const std::optional<DigitNumber> number = ParseNumberText(text, radix);
    if (!number) {
        std::abort(); // a mistake in a benchmark's input
    }
    return *number;
}

std::string SeededDigits(unsigned seed, int count, int32_t radix) {
    // The index is the digit's value, so the radix may be at most 16.
    static const char kCharacters[] = "0123456789ABCDEF";
    // The standard fixes this generator's sequence for a given seed, and the plain remainder below
    // adds nothing that depends on the library, so the same arguments give the same digits
    // everywhere.
    std::mt19937 random(seed);
    std::string digits;
    for (int i = 0; i < count; ++i) {
        const bool end = i == 0 || i == count - 1;
        // In radix 10 an end digit is a remainder by 9 plus 1, so 1 to 9, and an inner digit is 0
        // to 9. Nonzero ends keep all count digits significant, with no leading or trailing zero
        // to drop.
        const int32_t digit =
            static_cast<int32_t>(random() % static_cast<uint32_t>(end ? radix - 1 : radix)) +
            (end ? 1 : 0);
        digits += kCharacters[digit];
    }
    return digits;
}

std::string Join(std::initializer_list<std::string> parts) {
    std::string joined;
    for (const std::string& part : parts) {
        joined.append(part);
    }
    return joined;
}

// The pointer to member selects the field. The whole state is copied, that field replaced, and the
// copy restored with the current settings, so the other fields go back as they were read.
void PutRegister(Calculator& calculator, DigitNumber CalculatorState::*reg,
                 const DigitNumber& value) {
    CalculatorState state = calculator.State();
    state.*reg = value;
    calculator.Restore(calculator.CurrentSettings(), state);
}

// Each key runs as a full command on the state left by the one before, so "1+" is two commands and
// the calculator must already be started.
void TypeKeys(Calculator& calculator, const std::string& keys) {
    for (const char key : keys) {
        const std::optional<CommandCode> code = MapKey(key);
        if (!code) {
            std::abort(); // a mistake in a benchmark's input
        }
        calculator.ExecuteCommand(*code);
    }
}

namespace {

// Budgets are kept in nanoseconds, so 4 * kMicrosecond is 4,000.
constexpr double kMicrosecond = 1e3;
constexpr double kMillisecond = 1e6;

} // namespace

double BudgetNanoseconds(const std::string& name) {
    static const std::map<std::string, double> kBudgets = {
        {"BM_DivNumbers_Decimal50", 4 * kMicrosecond},
        {"BM_DivNumbers_Hex50", 4 * kMicrosecond},
        {"BM_SqrtNumber_Two", 15 * kMicrosecond},
        {"BM_SqrtNumber_TwoHex", 15 * kMicrosecond},
        {"BM_SqrtNumber_Decimal40", 15 * kMicrosecond},
        {"BM_ConvertRadix_DecimalFractionToHex", 15 * kMicrosecond},
        {"BM_ConvertRadix_HexFractionToDecimal", 300 * kMicrosecond},
        {"BM_BuildPowerTables", 2 * kMillisecond},
        {"BM_ExecuteCommand_DigitIntoShortDecimal", 20 * kMicrosecond},
        {"BM_ExecuteCommand_DigitIntoShortDecimalFraction", 20 * kMicrosecond},
        {"BM_TapeFile_ReadThousand", 20 * kMillisecond},
        {"BM_TapeEntry_EqualsAndAppend", 1 * kMillisecond},
        {"BM_TapePanel_OpenWithThousand", 20 * kMillisecond},
        {"BM_TapePanel_EqualsAppendAndShow", 1 * kMillisecond},
    };
    const auto found = kBudgets.find(name);
    // An exact entry wins over the prefixes below: BM_ExecuteCommand_DigitIntoShortDecimal gets 20
    // us, while BM_ExecuteCommand_SqrtHex falls through to 1 ms.
    if (found != kBudgets.end()) {
        return found->second;
    }
    // Every command, refresh included; a bit flip in the window, its redraw included.
    if (name.rfind("BM_ExecuteCommand_", 0) == 0 || name.rfind("BM_ShowBitView_", 0) == 0 ||
        name.rfind("BM_BitFlip_", 0) == 0) {
        return 1 * kMillisecond;
    }
    // The BM_WordCommand_ names end here too; PrintSummary derives their budget from the measured
    // commands instead.
    return 0;
}

// Both columns must match the registered function names letter for letter; a name that differs
// simply yields no ratio in the summary.
std::string MpfrCounterpart(const std::string& name) {
    static const std::map<std::string, std::string> kCounterparts = {
        {"BM_DivNumbers_Decimal50", "BM_Mpfr_DivDecimal50"},
        {"BM_DivNumbers_Hex50", "BM_Mpfr_DivHex50"},
        {"BM_SqrtNumber_Two", "BM_Mpfr_SqrtTwo"},
        {"BM_SqrtNumber_TwoHex", "BM_Mpfr_SqrtTwoHex"},
        {"BM_SqrtNumber_Decimal40", "BM_Mpfr_SqrtDecimal40"},
        {"BM_ConvertRadix_DecimalFractionToHex", "BM_Mpfr_DecimalFractionToHex"},
        {"BM_ConvertRadix_HexFractionToDecimal", "BM_Mpfr_HexFractionToDecimal"},
    };
    const auto found = kCounterparts.find(name);
    return found == kCounterparts.end() ? std::string() : found->second;
}

// A goal has effect only for a name that also has a counterpart. BM_DivNumbers_Hex50, for one, has
// a counterpart but no goal, so its ratio is printed without a verdict.
double RatioGoal(const std::string& name) {
    static const std::map<std::string, double> kGoals = {
        {"BM_DivNumbers_Decimal50", 4},
        {"BM_SqrtNumber_Two", 20},
        {"BM_ConvertRadix_DecimalFractionToHex", 3},
        {"BM_ConvertRadix_HexFractionToDecimal", 5},
    };
    const auto found = kGoals.find(name);
    return found == kGoals.end() ? 0 : found->second;
}
