// The key-script parser and the command line of tavolin-keys, without the binary.
#include "CommandLine.h"
#include "KeyScript.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Calls the script parser, the script reader and the command-line parser directly and compares
// items, positions and error texts. The tables of good and bad scripts serve twice: first through
// ParseScript on the whole text, then through a pipe read in small pieces, where the outcome must
// be the same. Describe turns an item into a short text, so a list of items can be compared as one
// string. Reading through ScriptReader follows a fixed order: call Read until it returns false,
// then ask Error whether that was the end or a failure.
struct GoodScript {
    const char* id;
    const char* script;
    // A key is written as its character code in decimal, so "1+ =" becomes "key:49 key:43 key:32
    // key:61".
    const char* items; // each item as "kind:value", space separated
};

// Gives only the kind and the value that matters for it. Text, position and the cut flag are left
// out, so tests that care about those compare them separately.
std::string Describe(const ScriptItem& item) {
    switch (item.kind) {
    case ScriptItem::Kind::Key: return "key:" + std::to_string(static_cast<int>(item.key));
    // Named tokens and {CODE n} both arrive as commands: {ac} gives code:99 in the table, in the
    // same form as {CODE 5} gives code:5.
    case ScriptItem::Kind::Command: return "code:" + std::to_string(item.code);
    case ScriptItem::Kind::BitsDown: return "bits";
    case ScriptItem::Kind::BitsUp: return "release";
    case ScriptItem::Kind::Settings:
        // The four values are joined without separators, which stays unambiguous because each
        // accepted value is a single digit: {SETTINGS 6 1 0 1} gives settings:6101.
        return "settings:" + std::to_string(item.settings.widthMode) +
               std::to_string(item.settings.signBit) + std::to_string(item.settings.syncDecimal) +
               std::to_string(item.settings.roundToMinusInf);
    // The brackets make spaces at either end and an empty text visible, which matters because
    // items are themselves separated by spaces.
    case ScriptItem::Kind::Paste: return "paste:[" + item.pasted + "]";
    // A tape item carries its entry number in the same code field that commands use.
    case ScriptItem::Kind::Tape: return "tape:" + std::to_string(item.code);
    }
    // Reached by a kind that has no case above. Such an item shows up as "?" in the comparison, so
    // a new kind needs its own case before a table can tell its values apart.
    return "?";
}

// The rows fix the rules for braces and spaces. Two opening braces are one typed brace, so
// "{{{AC}" is that brace followed by a token. The first closing brace ends a paste, while an
// opening one inside it is plain text. Only the first space after PASTE separates; a second one
// belongs to the text. Numbers may have leading zeros, so 007 is 7, and {CODE n} is tried at both
// ends of the signed 32-bit range.
const GoodScript kGoodScripts[] = {
    {"plain keys", "1+ =", "key:49 key:43 key:32 key:61"},
    {"enter and esc", "{Enter}{Esc}", "key:13 key:27"},
    {"names in any case", "{enter}{ESC}{ac}{Dec}{hEx}{refresh}",
     "key:13 key:27 code:99 code:60 "
     "code:61 code:100"},
    {"bits", "{BITS}{release}", "bits release"},
    {"codes", "{CODE 5}{CODE -1}{CODE 2147483647}{CODE -2147483648}{code 007}",
     "code:5 code:-1 code:2147483647 code:-2147483648 code:7"},
    {"settings", "{SETTINGS 6 1 0 1}{settings 0 0 1 0}", "settings:6101 settings:0010"},
    {"paste keeps every character after the space", "{PASTE  1 000 }{paste -0x1Fh}",
     "paste:[ 1 000 ] paste:[-0x1Fh]"},
    {"an empty paste", "{PASTE }", "paste:[]"},
    {"a brace inside the pasted text", "{PASTE {1}", "paste:[{1]"},
    {"tape entries", "{TAPE 1}{tape 1000}{Tape 007}", "tape:1 tape:1000 tape:7"},
    {"the typed brace", "{{", "key:123"},
    {"a closing brace is a plain key", "}", "key:125"},
    {"the typed brace then a token", "{{{AC}", "key:123 code:99"},
    {"empty", "", ""},
};

TEST(KeyScript, GoodScripts) {
    for (const GoodScript& row : kGoodScripts) {
        SCOPED_TRACE(row.id);
        const ParsedScript parsed = ParseScript(row.script);
        // ASSERT leaves the whole test on the first script that fails to parse, since comparing
        // its items would say nothing useful.
        ASSERT_EQ(parsed.error, "");
        std::string items;
        for (const ScriptItem& item : parsed.items) {
            // The space goes in front of every item but the first, so an empty script gives an
            // empty string and matches its row.
            items += (items.empty() ? "" : " ") + Describe(item);
        }
        EXPECT_EQ(items, row.items);
    }
}

TEST(KeyScript, ItemsKeepTheirTextAndPosition) {
    // Positions count characters of the script from 1, not items: 1 is at 1, {Enter} covers 2 to
    // 8, the doubled brace 9 and 10, and x is at 11. The text keeps the spelling, so the typed
    // brace is "{{" and not "{".
    const ParsedScript parsed = ParseScript("1{Enter}{{x");
    // The checks below index up to items[3], so a shorter list has to stop the test here.
    ASSERT_EQ(parsed.items.size(), 4u);
    EXPECT_EQ(parsed.items[1].text, "{Enter}");
    EXPECT_EQ(parsed.items[1].position, 2u);
    EXPECT_EQ(parsed.items[2].text, "{{");
    EXPECT_EQ(parsed.items[2].position, 9u);
    EXPECT_EQ(parsed.items[3].position, 11u);
}

struct BadScript {
    const char* id;
    // A std::string and not a plain pointer, because one script contains a zero byte and would be
    // cut short there as a C string.
    std::string script;
    std::string error;
};

// Names must match in full, so {PASTED 1} and {TAPES 1} are unknown, not malformed. A control
// character is reported at its own position even inside an open token: in "{PASTE 1\n2}" the
// newline comes after 8 characters, at position 9. Of several errors the first in reading order
// counts.
const BadScript kBadScripts[] = {
    {"unknown token", "12{FOO}", "unknown token {FOO} at position 3"},
    {"paste without its space", "1{PASTE}",
     "malformed token {PASTE} at position 2: expected {PASTE text}"},
    {"a longer name than paste", "{PASTED 1}", "unknown token {PASTED 1} at position 1"},
    {"a paste across a newline", "{PASTE 1\n2}", "newline in the script at position 9"},
    {"empty token", "1{}", "unknown token {} at position 2"},
    {"simple token with a number", "{AC 1}", "unknown token {AC 1} at position 1"},
    {"unterminated", "1{Enter", "unterminated token {Enter at position 2"},
    {"lone brace at the end", "12{", "unterminated token { at position 3"},
    {"code without a number", "{CODE}",
     "malformed token {CODE} at position 1: expected {CODE n}, n a signed 32-bit integer"},
    {"code with two spaces", "{CODE  5}",
     "malformed token {CODE  5} at position 1: expected {CODE n}, n a signed 32-bit integer"},
    {"code too large", "{CODE 2147483648}",
     "malformed token {CODE 2147483648} at position 1: expected {CODE n}, n a signed 32-bit "
     "integer"},
    {"code not a number", "{CODE 1x}",
     "malformed token {CODE 1x} at position 1: expected {CODE n}, n a signed 32-bit integer"},
    {"code too small", "{CODE -2147483649}",
     "malformed token {CODE -2147483649} at position 1: expected {CODE n}, n a signed 32-bit "
     "integer"},
    {"code with a plus sign", "{CODE +5}",
     "malformed token {CODE +5} at position 1: expected {CODE n}, n a signed 32-bit integer"},
    {"code of a minus alone", "{CODE -}",
     "malformed token {CODE -} at position 1: expected {CODE n}, n a signed 32-bit integer"},
    {"settings with three values", "{SETTINGS 1 0 0}",
     "malformed token {SETTINGS 1 0 0} at position 1: expected {SETTINGS w s y f}"},
    {"settings width mode", "5{SETTINGS 7 0 0 0}",
     "bad {SETTINGS} value 7 in {SETTINGS 7 0 0 0} at position 2: the width mode is 0 to 6"},
    {"settings flag", "{SETTINGS 0 0 2 0}",
     "bad {SETTINGS} value 2 in {SETTINGS 0 0 2 0} at position 1: the sync decimal is 0 to 1"},
    {"settings negative", "{SETTINGS -1 0 0 0}",
     "bad {SETTINGS} value -1 in {SETTINGS -1 0 0 0} at position 1: the width mode is 0 to 6"},
    {"tape without a number", "{TAPE}",
     "malformed token {TAPE} at position 1: expected {TAPE n}, n from 1 to 1000"},
    {"tape 0", "{TAPE 0}",
     "malformed token {TAPE 0} at position 1: expected {TAPE n}, n from 1 to 1000"},
    {"tape beyond the cap", "1{TAPE 1001}",
     "malformed token {TAPE 1001} at position 2: expected {TAPE n}, n from 1 to 1000"},
    {"tape negative", "{TAPE -1}",
     "malformed token {TAPE -1} at position 1: expected {TAPE n}, n from 1 to 1000"},
    {"tape with two numbers", "{TAPE 1 2}",
     "malformed token {TAPE 1 2} at position 1: expected {TAPE n}, n from 1 to 1000"},
    {"tape with two spaces", "{TAPE  1}",
     "malformed token {TAPE  1} at position 1: expected {TAPE n}, n from 1 to 1000"},
    {"tape not a number", "{TAPE 1x}",
     "malformed token {TAPE 1x} at position 1: expected {TAPE n}, n from 1 to 1000"},
    {"a longer name than tape", "{TAPES 1}", "unknown token {TAPES 1} at position 1"},
    {"newline", "1\n2", "newline in the script at position 2"},
    {"carriage return", "1+2\r", "carriage return in the script at position 4"},
    {"newline inside a token", "{En\nter}", "newline in the script at position 4"},
    {"tab", "1\t", "character 0x09 outside printable ASCII at position 2"},
    {"delete", "\x7f", "character 0x7F outside printable ASCII at position 1"},
    {"a byte of a double-byte character", "1\xe9",
     "character 0xE9 outside printable ASCII "
     "at position 2"},
    {"a zero byte", std::string("1\0", 2), "character 0x00 outside printable ASCII at position 2"},
    {"the first error counts", "{FOO}\n", "unknown token {FOO} at position 1"},
};

TEST(KeyScript, BadScripts) {
    for (const BadScript& row : kBadScripts) {
        SCOPED_TRACE(row.id);
        const ParsedScript parsed = ParseScript(row.script);
        EXPECT_EQ(parsed.error, row.error);
        // An error discards the items before it too: "12{FOO}" returns no items, although 1 and 2
        // are valid keys.
        EXPECT_TRUE(parsed.items.empty());
    }
}

// Every item of a script read from a descriptor, or the first error; as ParseScript gives.
ParsedScript ReadThroughPipe(const std::string& input, size_t bufferSize) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // The whole input is written before anything reads it, so it must fit in the pipe's buffer. A
    // much longer script would block here for good.
    EXPECT_EQ(write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    // The write end must be closed before reading starts, or the reader would wait for more input
    // and never see the end.
    close(ends[1]);
    DescriptorSource source(ends[0], "standard input", bufferSize);
    ScriptReader reader(source);
    ParsedScript parsed;
    ScriptItem item;
    // Read returns false both at the end and on an error, so the error is fetched after the loop.
    // Items read before an error stay in the result, unlike with ParseScript.
    while (reader.Read(item)) {
        parsed.items.push_back(item);
    }
    parsed.error = reader.Error();
    close(ends[0]);
    return parsed;
}

// Read from a descriptor in pieces of any size, every script of the tables above with a final
// newline gives the items and errors of the script, positions included.
TEST(KeyScript, PiecesOfAnySizeReadAsTheWhole) {
    // A size of 1 forces a new read for each character, and the small sizes split tokens and
    // doubled braces at different places. 64 takes a short script in one piece.
    const size_t kBufferSizes[] = {1, 2, 3, 5, 64};
    std::vector<std::string> scripts;
    for (const GoodScript& row : kGoodScripts) {
        scripts.emplace_back(row.script);
    }
    for (const BadScript& row : kBadScripts) {
        scripts.push_back(row.script);
    }
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        const ParsedScript whole = ParseScript(script);
        for (const size_t bufferSize : kBufferSizes) {
            SCOPED_TRACE(bufferSize);
            // The one final newline is not part of the script. Even after an open token it counts
            // as the end: "1{Enter" must still give the unterminated token at position 2, not a
            // newline error.
            const ParsedScript read = ReadThroughPipe(script + "\n", bufferSize);
            EXPECT_EQ(read.error, whole.error);
            // With an error the two item lists may differ, since ParseScript returns none, so only
            // good scripts are compared item by item.
            if (whole.error.empty()) {
                ASSERT_EQ(read.items.size(), whole.items.size());
                for (size_t i = 0; i < whole.items.size(); ++i) {
                    EXPECT_EQ(Describe(read.items[i]), Describe(whole.items[i]));
                    EXPECT_EQ(read.items[i].text, whole.items[i].text);
                    EXPECT_EQ(read.items[i].position, whole.items[i].position);
                }
            }
        }
    }
}

// A source whose read fails after the text: the failure is the error, whatever item it cut.
class FailingSource : public ScriptSource {
public:
    explicit FailingSource(std::string_view text) : m_text(text) {}
    // The characters and the end come from the text unchanged. Only ReadError tells this source
    // apart from one that ended normally.
    int Next() override { return m_text.Next(); }
    std::string ReadError() const override { return "cannot read standard input: I/O error"; }

private:
    TextSource m_text;
};

TEST(KeyScript, AFailedReadIsTheError) {
    // The failure comes before any item, between items, inside a token and right after a doubled
    // brace. "1{Ent" would be an unterminated token at a normal end, but here the read error must
    // take its place.
    for (const char* text : {"", "12", "1{Ent", "1{{"}) {
        SCOPED_TRACE(text);
        FailingSource source(text);
        ScriptReader reader(source);
        ScriptItem item;
        // The items themselves do not matter here; the loop only brings the reader to the point
        // where it stops.
        while (reader.Read(item)) {
        }
        EXPECT_EQ(reader.Error(), "cannot read standard input: I/O error");
    }
}

TEST(KeyScript, ADirectoryCannotBeRead) {
    const int fd = open("/", O_RDONLY); // it opens, but reading it fails
    ASSERT_GE(fd, 0);
    DescriptorSource source(fd, "standard input");
    EXPECT_EQ(source.Next(), ScriptSource::kEnd);
    // Asked again after the failure, the source must keep answering with the end.
    EXPECT_EQ(source.Next(), ScriptSource::kEnd);
    // The system's own text for EISDIR is used, so the test does not depend on how the platform
    // words it.
    EXPECT_EQ(source.ReadError(),
              "cannot read standard input: " + std::string(std::strerror(EISDIR)));
    close(fd);
}

// An error line quotes at most 40 characters of the item, then "…".
TEST(KeyScript, LongItemsAreQuotedInPart) {
    // With the opening brace this makes exactly 40 characters. A token of 38 letters and two
    // braces is 40 and stands whole; one of 39 letters is 41 and loses its closing brace to the
    // ellipsis. In the settings row the value and the token are cut separately, each at 40.
    const std::string a39(39, 'A');
    // clang-format off
    const BadScript rows[] = {
        {"40 characters stand whole", "{" + std::string(38, 'A') + "}",
         "unknown token {" + std::string(38, 'A') + "} at position 1"},
        {"41 characters are cut", "1{" + a39 + "}", "unknown token {" + a39 + "\u2026 at position 2"},
        {"unterminated", "{" + a39 + "BBB", "unterminated token {" + a39 + "\u2026 at position 1"},
        {"a malformed code", "{CODE " + std::string(50, '9') + "}",
         "malformed token {CODE " + std::string(34, '9') + "\u2026 at position 1: expected {CODE n}, "
         "n a signed 32-bit integer"},
        {"a long settings value", "{SETTINGS 0 " + std::string(50, '0') + "2 0 0}",
         "bad {SETTINGS} value " + std::string(40, '0') + "\u2026 in {SETTINGS 0 " +
         std::string(28, '0') + "\u2026 at position 1: the sign bit is 0 to 1"},
    };
    // clang-format on
    for (const BadScript& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ParseScript(row.script).error, row.error);
    }
}

// A token keeps its first kKeptTokenCharacters; the rest is read, checked and counted.
TEST(KeyScript, ATokenBeyondTheKeptLength) {
    // Ten digits more than the limit, so the token is too long even before its name and braces are
    // counted.
    const std::string digits(kKeptTokenCharacters + 10, '1');
    const ParsedScript paste = ParseScript("{PASTE " + digits + "}5");
    ASSERT_EQ(paste.error, "");
    ASSERT_EQ(paste.items.size(), 2u);
    EXPECT_EQ(paste.items[0].kind, ScriptItem::Kind::Paste);
    EXPECT_TRUE(paste.items[0].cut);
    EXPECT_EQ(paste.items[0].text.size(), kKeptTokenCharacters);
    // "{PASTE " takes 7 of the kept characters, which leaves the rest for the pasted text.
    EXPECT_EQ(paste.items[0].pasted, digits.substr(0, kKeptTokenCharacters - 7));
    // The dropped characters still count: 7 for "{PASTE ", the digits and the closing brace come
    // to digits.size() + 8, so the 5 is one further on.
    EXPECT_EQ(paste.items[1].position, digits.size() + 9);

    // 7 characters of name, the limit minus 8 digits and 1 closing brace fill the limit exactly,
    // and that is not yet a cut.
    const ParsedScript exact =
        ParseScript("{PASTE " + digits.substr(0, kKeptTokenCharacters - 8) + "}");
    ASSERT_EQ(exact.items.size(), 1u);
    EXPECT_FALSE(exact.items[0].cut);

    // The newline lies past the kept part and must still be found, at its true position.
    EXPECT_EQ(ParseScript("{PASTE " + digits + "\n}").error,
              "newline in the script at position " + std::to_string(digits.size() + 8));
    // Leading zeros are fine in a short token, but this one loses its last digit to the limit. It
    // has to be refused, since the kept part alone would read as 0 instead of 1.
    EXPECT_EQ(ParseScript("{CODE " + std::string(kKeptTokenCharacters, '0') + "1}").error,
              "malformed token {CODE " + std::string(34, '0') +
                  "\u2026 at position 1: expected {CODE n}, n a signed 32-bit integer");
}

ParsedCommandLine Parse(std::vector<const char*> args) {
    // The parser expects the program name first, as main receives it, so rows list only what
    // follows. The count alone bounds the array, because no null pointer is added after the last
    // argument.
    args.insert(args.begin(), "tavolin-keys");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, Options) {
    const ParsedCommandLine parsed = Parse({"--width-mode", "5", "--sign-bit", "--sync-decimal",
                                            "--round-floor", "--hex", "--trace", "1+", "2"});
    ASSERT_EQ(parsed.error, "");
    const KeysOptions& o = parsed.options;
    EXPECT_EQ(o.settings.widthMode, 5);
    EXPECT_EQ(o.settings.signBit, 1);
    EXPECT_EQ(o.settings.syncDecimal, 1);
    EXPECT_EQ(o.settings.roundToMinusInf, 1);
    EXPECT_EQ(o.settings.radix, 16);
    EXPECT_TRUE(o.trace);
    // The parser keeps script arguments as separate strings; it does not join "1+" and "2" itself.
    EXPECT_EQ(o.script, (std::vector<std::string>{"1+", "2"}));
}

TEST(CommandLine, Defaults) {
    const ParsedCommandLine parsed = Parse({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.settings.widthMode, 6);
    EXPECT_EQ(parsed.options.settings.signBit, 0);
    EXPECT_EQ(parsed.options.settings.radix, 10);
    EXPECT_FALSE(parsed.options.trace);
    EXPECT_TRUE(parsed.options.script.empty());
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
    // The double dash is dropped, and what follows is script even if it looks like an option, so
    // --hex leaves the radix at 10.
    const ParsedCommandLine parsed = Parse({"--", "-5", "--hex"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.settings.radix, 10);
    EXPECT_EQ(parsed.options.script, (std::vector<std::string>{"-5", "--hex"}));
}

TEST(CommandLine, TheFirstScriptEndsTheOptions) {
    // The first argument that is not an option has the same effect as a double dash: the --hex
    // after it is script text.
    const ParsedCommandLine parsed = Parse({"12", "--hex"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.settings.radix, 10);
    EXPECT_EQ(parsed.options.script, (std::vector<std::string>{"12", "--hex"}));
}

struct BadCommandLine {
    const char* id;
    std::vector<const char*> args;
    // The bare message; the binary puts "tavolin-keys: " in front when it prints it.
    const char* error;
};

TEST(CommandLine, Errors) {
    const BadCommandLine rows[] = {
        {"unknown option", {"--bogus"}, "unknown option --bogus"},
        {"a lone minus", {"-"}, "unknown option -"},
        {"a script beginning with minus", {"-5"}, "unknown option -5"},
        {"width mode missing", {"--width-mode"}, "missing value for --width-mode"},
        {"width mode too large", {"--width-mode", "7"}, "bad width mode '7' (0 to 6)"},
        {"width mode not a number", {"--width-mode", "x"}, "bad width mode 'x' (0 to 6)"},
        {"width mode negative", {"--width-mode", "-1"}, "bad width mode '-1' (0 to 6)"},
        {"width mode empty", {"--width-mode", ""}, "bad width mode '' (0 to 6)"},
        {"a script with --lines",
         {"--lines", "1+2"},
         "SCRIPT arguments are not allowed with --lines"},
        {"a script after -- with --lines",
         {"--lines", "--", "-1"},
         "SCRIPT arguments are not allowed with --lines"},
    };
    for (const BadCommandLine& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Parse(row.args).error, row.error);
    }
}

TEST(CommandLine, Help) {
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"-h"}).options.help);
    // Parsing stops at --help, so the unknown option after it is not an error. --version does the
    // same in the next check.
    EXPECT_TRUE(Parse({"--hex", "--help", "--bogus"}).options.help);
    EXPECT_TRUE(Parse({"--version", "--bogus"}).options.version);
    // A script argument is normally refused with --lines, but not once --version has been given.
    EXPECT_EQ(Parse({"--lines", "--version", "1"}).error, "");
}

TEST(CommandLine, Lines) {
    const ParsedCommandLine parsed = Parse({"--hex", "--lines", "--trace"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.lines);
    EXPECT_TRUE(parsed.options.trace);
    EXPECT_EQ(parsed.options.settings.radix, 16);
    // Line mode has to be asked for; without the option the input is one script.
    EXPECT_FALSE(Parse({}).options.lines);
}

} // namespace
