// Runs the benchmarks that the arguments choose and ends with a summary: each median (CPU time)
// against its budget and, where MPFR does the same work, the ratio of our time to MPFR's.
#pragma once

// Google Benchmark's run with the summary at the end; the exit status of the program.
int RunBenchmarks(int argc, char** argv);
