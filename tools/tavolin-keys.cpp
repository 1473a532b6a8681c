// tavolin-keys: the calculator core driven by a key script, with the rows printed as text.
#include "CommandLine.h"
#include "ErrorText.h"
#include "KeyScript.h"
#include "ScriptSource.h"
#include "StandardOutput.h"
#include "TextView.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kExitBadInput = 2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tavolin-keys: %s\n", message.c_str());
    return kExitBadInput;
}

// The block of output lines for the calculator's state: the rows and the indicator, then with
// --panel the bits panel's lines, then with --tape the tape's.
std::string Block(const Calculator& calculator, const KeysOptions& options) {
    return StateLines(calculator) + (options.panel ? PanelLines(calculator) : std::string()) +
           (options.tape ? TapeLines(calculator) : std::string());
}

// Runs the items that the reader gives, as it reads them; with trace, writes each item's block
// once the item has run. False when a write failed.
bool RunItems(ScriptReader& reader, Calculator& calculator, const KeysOptions& options,
              StandardOutput& output, bool& anyItem) {
    ScriptItem item;
    while (reader.Read(item)) {
        anyItem = true;
        RunItem(calculator, item);
        if (options.trace && !output.Write("> " + item.text + (item.cut ? kEllipsis : "") + "\n" +
                                           Block(calculator, options))) {
            return false;
        }
    }
    return true;
}

// Runs the script item by item as it is read; with trace, each item's block is written as soon
// as the item has run. Without trace nothing is written until the whole script has parsed.
int RunScript(const KeysOptions& options, ScriptSource& source, StandardOutput& output) {
    HeadlessView view;
    Calculator calculator(view);
    calculator.Start(options.settings);
    ScriptReader reader(source);
    bool anyItem = false;
    if (!RunItems(reader, calculator, options, output, anyItem)) {
        return Fail(output.Error());
    }
    if (!reader.Error().empty()) {
        output.Flush(); // the blocks already traced come before the error line
        return Fail(reader.Error());
    }
    if (!options.trace || !anyItem) {
        output.Write(Block(calculator, options));
    }
    return output.Flush() ? 0 : Fail(output.Error());
}

// --lines: each line of standard input is a script run on the same calculator, its rows (or
// with trace its items' blocks) written and flushed as soon as it has run. A line is read twice:
// first checked whole while it is kept in a spool (memory, then a temporary file), so that a
// bad line runs nothing, then read back from the spool and run. The memory stays bounded
// whatever the length of a line or of the input, and so does the spool: a line longer than it
// keeps, or one that the temporary file has no room for, is refused as soon as that is known,
// and the rest of it is read without being kept. A bad line gives its error line and the run
// goes on; the status is 2 at the end if any line was bad.
int RunLines(const KeysOptions& options, StandardOutput& output) {
    HeadlessView view;
    Calculator calculator(view);
    calculator.Start(options.settings);
    DescriptorSource input(STDIN_FILENO, "standard input", DescriptorSource::kDefaultBufferSize,
                           DescriptorSource::FinalNewline::Kept);
    LineSource lines(input);
    LineSpool spool;
    bool anyBadLine = false;
    while (lines.NextLine()) {
        spool.Clear();
        SpoolingSource kept(lines, spool);
        ScriptReader check(kept);
        ScriptItem item;
        while (check.Read(item)) {
        }
        if (!lines.ReadError().empty()) {
            break;
        }
        // A line cut short by the spool is refused for that, whatever its parse said.
        std::string error = spool.Error().empty() ? check.Error() : spool.Error() + ", not run";
        if (error.empty() && !spool.Rewind()) {
            error = spool.Error() + ", not run";
        }
        if (!error.empty()) {
            std::fprintf(stderr, "tavolin-keys: line %zu: %s\n", lines.LineNumber(), error.c_str());
            lines.SkipRest();
            anyBadLine = true;
            continue;
        }
        ScriptReader run(spool);
        bool anyItem = false;
        if (!RunItems(run, calculator, options, output, anyItem)) {
            return Fail(output.Error());
        }
        if (!run.Error().empty()) {
            output.Flush();
            return Fail(run.Error());
        }
        if (!options.trace || !anyItem) {
            output.Write(Block(calculator, options));
        }
        if (!output.Flush()) {
            return Fail(output.Error());
        }
    }
    if (!lines.ReadError().empty()) {
        return Fail(lines.ReadError());
    }
    return anyBadLine ? kExitBadInput : 0;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.error.empty()) {
        return Fail(commandLine.error);
    }
    const KeysOptions& options = commandLine.options;
    StandardOutput output;
    if (options.help || options.version) {
        output.Write(options.help ? kKeysUsage : kKeysVersion);
        return output.Flush() ? 0 : Fail(output.Error());
    }
    if (options.lines) {
        return RunLines(options, output);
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
