// tavolin-keys: the calculator core driven by a key script, with the rows printed as text.
#include "CommandLine.h"
#include "ErrorText.h"
#include "KeyScript.h"
#include "ScriptSource.h"
#include "TextView.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kExitBadInput = 2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tavolin-keys: %s\n", message.c_str());
    return kExitBadInput;
}

// Standard output, whose first failed write ends the run.
class Output {
public:
    bool Write(const std::string& text) {
        if (m_error == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
            m_error = errno;
        }
        return m_error == 0;
    }
    // Writes out what stdio still holds; false if that or any earlier write failed.
    bool Flush() {
        if (m_error == 0 && std::fflush(stdout) != 0) {
            m_error = errno;
        }
        return m_error == 0;
    }
    std::string Error() const {
        return std::string("cannot write standard output: ") + std::strerror(m_error);
    }

private:
    int m_error = 0;
};

// Runs the script item by item as it is read; with trace, each item's block is written as soon
// as the item has run. Without trace nothing is written until the whole script has parsed.
int RunScript(const KeysOptions& options, ScriptSource& source, Output& output) {
    TextView view;
    Calculator calculator(view);
    calculator.Start(options.settings);
    ScriptReader reader(source);
    ScriptItem item;
    bool anyItem = false;
    while (reader.Read(item)) {
        anyItem = true;
        RunItem(calculator, item);
        if (options.trace && !output.Write("> " + item.text + (item.cut ? kEllipsis : "") + "\n" +
                                           view.StateLines())) {
            return Fail(output.Error());
        }
    }
    if (!reader.Error().empty()) {
        output.Flush(); // the blocks already traced come before the error line
        return Fail(reader.Error());
    }
    if (!options.trace || !anyItem) {
        output.Write(view.StateLines());
    }
    return output.Flush() ? 0 : Fail(output.Error());
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.error.empty()) {
        return Fail(commandLine.error);
    }
    const KeysOptions& options = commandLine.options;
    Output output;
    if (options.help) {
        output.Write(kKeysUsage);
        return output.Flush() ? 0 : Fail(output.Error());
    }

    if (options.script.empty()) {
        DescriptorSource input(STDIN_FILENO, "standard input");
        return RunScript(options, input, output);
    }
    std::string script;
    for (const std::string& part : options.script) {
        script += part;
    }
    TextSource arguments(script);
    return RunScript(options, arguments, output);
}
