// The benchmarks of the engine and the core, with the summary at the end.
#include "BenchReport.h"

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
