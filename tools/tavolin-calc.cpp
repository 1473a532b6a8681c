// tavolin-calc: expressions computed on the calculator core, each answer printed as the two rows
// show it.
#include "CalcCommandLine.h"
#include "CalcExpression.h"
#include "CalcSession.h"
#include "HistoryStore.h"
#include "LineEditor.h"
#include "ScriptSource.h"
#include "StandardOutput.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr const char* kProgram = "tavolin-calc";
constexpr int kExitError = 1;    // a line showed "Error"
constexpr int kExitBadInput = 2; // a line did not parse, a bad command line, a failed read or write

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return kExitBadInput;
}

// What the lines of a run came to.
class Run {
public:
    explicit Run(const Settings& settings) : m_session(settings) {}

    // Computes one line and writes its answer (or its error on standard error); false when
    // standard output failed.
    bool Line(std::string_view line, size_t number) {
        if (line.find_first_not_of(" \t") == std::string_view::npos &&
            line.size() <= kLongestExpression) {
            return true; // an empty line prints nothing
        }
        const ExpressionParse parse = ParseExpression(line, m_session.CurrentSettings().Format());
        if (parse.error) {
            m_anyBadLine = true;
            std::fprintf(stderr, "%s: line %zu, column %zu: %s\n", kProgram, number,
                         parse.error->column, parse.error->what.c_str());
            return true;
        }
        const CalcSession::Answer answer = m_session.Compute(parse.expression);
        m_anyError = m_anyError || answer.error;
        return m_output.Write(answer.text) && m_output.Write("\n") && m_output.Flush();
    }

    int Status() const { return m_anyBadLine ? kExitBadInput : m_anyError ? kExitError : 0; }
    StandardOutput& Output() { return m_output; }

private:
    CalcSession m_session;
    StandardOutput m_output;
    bool m_anyBadLine = false;
    bool m_anyError = false;
};

// Standard input line by line, LF or CRLF. A line longer than kLongestExpression is kept only
// that far (the parser refuses it) and the rest is read and dropped, so that the memory stays
// bounded whatever the input holds.
int RunLines(Run& run) {
    DescriptorSource input(STDIN_FILENO, "standard input", DescriptorSource::kDefaultBufferSize,
                           DescriptorSource::FinalNewline::Kept);
    LineSource lines(input);
    std::string line;
    while (lines.NextLine()) {
        line.clear();
        for (int c = lines.Next(); c != ScriptSource::kEnd; c = lines.Next()) {
            if (line.size() > kLongestExpression) {
                lines.SkipRest();
                break;
            }
            line.push_back(static_cast<char>(c));
        }
        if (!lines.ReadError().empty()) {
            break;
        }
        if (!run.Line(line, lines.LineNumber())) {
            return Fail(run.Output().Error());
        }
    }
    if (!lines.ReadError().empty()) {
        run.Output().Flush();
        return Fail(lines.ReadError());
    }
    return run.Status();
}

// At a terminal: the prompt, line editing and the history. The prompt and the line being typed
// go to standard output when it is a terminal, else to standard error when that is one; with
// neither, the lines are read as from a pipe.
int RunPrompt(Run& run) {
    std::FILE* const editing = isatty(STDOUT_FILENO)   ? stdout
                               : isatty(STDERR_FILENO) ? stderr
                                                       : nullptr;
    if (editing == nullptr) {
        return RunLines(run);
    }
    std::setlocale(LC_CTYPE, ""); // so that libedit reads the terminal's multibyte characters
    std::unique_ptr<HistoryFile> store;
    if (const std::optional<std::string> path = HistoryFile::DefaultPath()) {
        store = std::make_unique<HistoryFile>(*path);
    }
    LineEditor editor(kProgram, stdin, editing, store.get());
    size_t number = 0;
    while (const std::optional<std::string> line = editor.ReadLine()) {
        editor.Remember(*line);
        if (!run.Line(*line, ++number)) {
            return Fail(run.Output().Error());
        }
    }
    return run.Status();
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCalcCommandLine commandLine = ParseCalcCommandLine(argc, argv);
    if (!commandLine.error.empty()) {
        return Fail(commandLine.error);
    }
    const CalcOptions& options = commandLine.options;
    if (options.help || options.version) {
        StandardOutput output;
        output.Write(options.help ? kCalcUsage : kCalcVersion);
        return output.Flush() ? 0 : Fail(output.Error());
    }
    Run run(options.settings);
    if (options.expressionGiven) {
        if (!run.Line(options.expression, 1)) {
            return Fail(run.Output().Error());
        }
        return run.Status();
    }
    return isatty(STDIN_FILENO) ? RunPrompt(run) : RunLines(run);
}
