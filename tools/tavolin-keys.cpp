// tavolin-keys: the calculator core driven by a key script, with the rows printed as text.
#include "CommandLine.h"
#include "KeyScript.h"
#include "TextView.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr int kExitBadInput = 2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tavolin-keys: %s\n", message.c_str());
    return kExitBadInput;
}

// The script from standard input; one final newline is not part of it.
std::string ReadStandardInput() {
    std::string script((std::istreambuf_iterator<char>(std::cin)),
                       std::istreambuf_iterator<char>());
    if (!script.empty() && script.back() == '\n') {
        script.pop_back();
    }
    return script;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.error.empty()) {
        return Fail(commandLine.error);
    }
    const KeysOptions& options = commandLine.options;
    if (options.help) {
        std::fputs(kKeysUsage, stdout);
        return 0;
    }

    std::string script;
    if (options.script.empty()) {
        script = ReadStandardInput();
    } else {
        for (const std::string& part : options.script) {
            script += part;
        }
    }
    const ParsedScript parsed = ParseScript(script);
    if (!parsed.error.empty()) {
        return Fail(parsed.error);
    }

    TextView view;
    Calculator calculator(view);
    calculator.Start(options.settings);
    std::string output;
    if (options.trace && parsed.items.empty()) {
        output += view.StateLines();
    }
    for (const ScriptItem& item : parsed.items) {
        RunItem(calculator, item);
        if (options.trace) {
            output += "> " + item.text + "\n" + view.StateLines();
        }
    }
    if (!options.trace) {
        output += view.StateLines();
    }
    std::fputs(output.c_str(), stdout);
    return 0;
}
