// The benchmarks' report: Google Benchmark's console table, then the summary of the medians
// against their budgets and against MPFR.
#include "BenchReport.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The console output as usual, and the CPU time of every benchmark kept aside: the median
// when repetitions give one, otherwise the single run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // The base class still prints its table; this override only adds to the maps that PrintSummary
    // reads once the runs are over.
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The function name carries no argument or repetition suffix, so it matches the keys
            // of the budget tables exactly.
            const std::string name = run.run_name.function_name;
            // The adjusted time is per iteration in the run's own unit: 2.5 in milliseconds
            // becomes 2.5 * 1e9 / 1e3 = 2,500,000 ns.
            const double nanoseconds =
                run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                // Other aggregates, such as the mean or the deviation, give no figure here.
                if (run.aggregate_name == "median") {
                    m_medians[name] = nanoseconds;
                }
            } else {
                m_single.emplace(name, nanoseconds); // the first run when there is no median
            }
            // The insertion succeeds only for a new name, so repeated runs share one row, and the
            // rows keep the order of running, which the sorted maps would lose.
            if (m_seen.insert(name).second) {
                m_order.push_back(name);
            }
        }
    }

    void PrintSummary() const {
        std::printf("\nMedians (CPU time) against the budgets; ratio = our time / MPFR's, against "
                    "its goal\n");
        std::printf("%-50s %12s %12s %8s %12s %9s\n", "benchmark", "median", "budget", "", "MPFR",
                    "ratio");
        // The operators on the word may cost a tenth of the slowest command of the others.
        double slowestCommand = 0;
        // This pass has to finish before any row is printed, since a word command may come before
        // the slowest command. A slowest of 400 us gives each word command a budget of 40 us; when
        // no such command ran, the budget is 0 and shows as a dash.
        for (const std::string& name : m_order) {
            if (name.rfind("BM_ExecuteCommand_", 0) == 0 || name.rfind("BM_ShowBitView_", 0) == 0) {
                slowestCommand = std::max(slowestCommand, Median(name));
            }
        }
        for (const std::string& name : m_order) {
            // MPFR's own figures appear only in the rows of their counterparts.
            if (name.rfind("BM_Mpfr_", 0) == 0) {
                continue;
            }
            const double median = Median(name);
            const double budget = name.rfind("BM_WordCommand_", 0) == 0 ? slowestCommand / 10
                                                                        : BudgetNanoseconds(name);
            std::printf("%-50s %12s", name.c_str(), Format(median).c_str());
            if (budget > 0) {
                std::printf(" %12s %8s", Format(budget).c_str(),
                            median <= budget ? "met" : "MISSED");
            } else {
                std::printf(" %12s %8s", "-", "");
            }
            const std::string reference = MpfrCounterpart(name);
            // A reference that a filter left out has a median of 0; its columns are then omitted
            // and nothing is divided by zero.
            if (!reference.empty() && Median(reference) > 0) {
                const double referenceMedian = Median(reference);
                const double ratio = median / referenceMedian;
                std::printf(" %12s %8.1fx", Format(referenceMedian).c_str(), ratio);
                const double goal = RatioGoal(name);
                if (goal > 0) {
                    std::printf("  goal %.0fx %s", goal, ratio <= goal ? "met" : "MISSED");
                }
            }
            std::printf("\n");
        }
    }

private:
    // A name without a measurement gives 0, which the caller tests before dividing.
    double Median(const std::string& name) const {
        const auto found = m_medians.find(name);
        if (found != m_medians.end()) {
            return found->second;
        }
        const auto single = m_single.find(name);
        return single == m_single.end() ? 0 : single->second;
    }

    // The unit follows the size: 250 gives "250 ns", 1,500 gives "1.50 us" and 2,000,000 gives
    // "2.00 ms".
    static std::string Format(double nanoseconds) {
        char text[32];
        if (nanoseconds >= 1e6) {
            std::snprintf(text, sizeof text, "%.2f ms", nanoseconds / 1e6);
        } else if (nanoseconds >= 1e3) {
            std::snprintf(text, sizeof text, "%.2f us", nanoseconds / 1e3);
        } else {
            std::snprintf(text, sizeof text, "%.0f ns", nanoseconds);
        }
        return text;
    }

    std::vector<std::string> m_order;
    std::set<std::string> m_seen;
    std::map<std::string, double> m_medians;
    std::map<std::string, double> m_single;
};

} // namespace

// Initialize takes the flags it knows out of argv, so whatever is left beyond the program's name
// is an error and ends the run before anything is timed. A missed budget or goal only shows in the
// summary; the status is still 0.
int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
