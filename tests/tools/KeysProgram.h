// Runs the tavolin-keys binary as a user would, and the three lines it prints.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct RunResult {
    int status = -1; // the exit status, or -1 when the program did not exit (a signal)
    std::string out;
    std::string err;
};

struct RunSetup {
    std::string stdinPath;  // standard input from this file instead of the input text
    std::string stdoutPath; // standard output to this file instead of RunResult::out
};

// Runs the binary with the arguments and the input text on standard input.
RunResult RunKeysProgram(const std::vector<std::string>& args, const std::string& input = "",
                         const RunSetup& setup = {});

// The three lines that tavolin-keys prints for a state.
std::string Block(const std::string& dec, const std::string& hex, const std::string& mem);
