// fuzz_key_script: the command line and the key script of tavolin-keys. Any bytes give either
// a parsed script or a one-line error; a parsed script is then run through the core with the
// core's invariants checked after every item.
//
// Input: one mode byte, then the rest.
//   even mode byte ('0'): the rest is a script as read from standard input (one final
//     newline dropped), with the default settings;
//   odd mode byte ('1'): the rest is a command line, its arguments separated by zero bytes:
//     "1--width-mode\0" "2\0" "ff" is tavolin-keys --width-mode 2 ff.
#include "CommandLine.h"
#include "CoreChecks.h"
#include "ValueChecks.h"
#include "KeyScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// At most this many items are run per input, so that each run stays short.
constexpr size_t kMaxItems = 2000;

void CheckErrorLine(const std::string& error, const char* what) {
    if (error.empty()) {
        return;
    }
    for (const char c : error) {
        if (c == '\n' || c == '\r') {
            FailCheck(std::string(what) + " error of more than one line");
        }
    }
}

// Items that cover the script from its start to its end, each written as it stands.
void CheckItems(const ParsedScript& parsed, std::string_view script) {
    size_t next = 1;
    for (const ScriptItem& item : parsed.items) {
        if (item.position != next || item.text.empty() ||
            script.substr(item.position - 1, item.text.size()) != item.text) {
            FailCheck("item \"" + item.text + "\" at position " + std::to_string(item.position) +
                      " is not the script's text there");
        }
        if (item.kind == ScriptItem::Kind::Settings && !SettingsInRange(item.settings)) {
            FailCheck("settings item " + item.text + " with a value outside its range");
        }
        next += item.text.size();
    }
    if (next != script.size() + 1) {
        FailCheck("items that do not cover the whole script");
    }
}

void RunScript(const Settings& settings, std::string_view script) {
    const ParsedScript parsed = ParseScript(script);
    if (!parsed.error.empty()) {
        CheckErrorLine(parsed.error, "script");
        if (!parsed.items.empty()) {
            FailCheck("items returned with the script error: " + parsed.error);
        }
        return;
    }
    CheckItems(parsed, script);

    CheckingView view;
    Calculator calculator(view);
    CheckedStart(calculator, view, settings);
    size_t run = 0;
    for (const ScriptItem& item : parsed.items) {
        if (++run > kMaxItems) {
            break;
        }
        if (item.kind == ScriptItem::Kind::BitsDown) {
            CheckedBitsDown(calculator, view); // the bit view's texts are checked as bits
            continue;
        }
        view.SetAction(item.text);
        const CoreState before(calculator);
        RunItem(calculator, item);
        CheckCalculator(calculator, view);
        if (item.kind == ScriptItem::Kind::Command) {
            CheckCommandValues(before, item.code, calculator, view);
        } else if (item.kind == ScriptItem::Kind::Key) {
            if (const std::optional<CommandCode> code = MapKey(item.key)) {
                CheckCommandValues(before, *code, calculator, view);
            }
        }
    }
}

void RunCommandLine(std::string_view rest) {
    std::vector<std::string> arguments{"tavolin-keys"};
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find('\0', start), rest.size());
        arguments.emplace_back(rest.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);

    const ParsedCommandLine commandLine =
        ParseCommandLine(static_cast<int>(arguments.size()), argv.data());
    if (!commandLine.error.empty()) {
        CheckErrorLine(commandLine.error, "command line");
        return;
    }
    const KeysOptions& options = commandLine.options;
    const Settings& s = options.settings;
    if (!SettingsInRange(s)) {
        FailCheck("options that give a setting outside its range");
    }
    if (options.help || options.version) {
        return;
    }
    std::string script;
    for (const std::string& part : options.script) {
        script += part;
    }
    RunScript(s, script);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        std::string_view script = rest;
        if (!script.empty() && script.back() == '\n') {
            script.remove_suffix(1); // as tavolin-keys reads standard input
        }
        RunScript(Settings{}, script);
    } else {
        RunCommandLine(rest);
    }
    return 0;
}
