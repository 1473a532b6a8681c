// tavolin-keys itself: scripts through the real binary, its output, errors and exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string TempFile(const char* name, const std::string& contents) {
    std::string path = ::testing::TempDir() + "tavolin-keys-" + name + "-XXXXXX";
    std::vector<char> buffer(path.begin(), path.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    EXPECT_GE(fd, 0);
    if (!contents.empty()) {
        EXPECT_EQ(write(fd, contents.data(), contents.size()),
                  static_cast<ssize_t>(contents.size()));
    }
    close(fd);
    return buffer.data();
}

// Runs the binary with the arguments and the given standard input.
RunResult RunKeysProgram(const std::vector<std::string>& args, const std::string& input = "") {
    const std::string in = TempFile("in", input);
    const std::string out = TempFile("out", "");
    const std::string err = TempFile("err", "");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_TRUNC, 0);
    std::vector<std::string> all = {TAVOLIN_KEYS_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    RunResult result;
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, TAVOLIN_KEYS_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    return result;
}

std::string Block(const std::string& dec, const std::string& hex, const std::string& mem) {
    return "dec: " + dec + "\nhex: " + hex + "\nmem: " + mem + "\n";
}

struct DriverRow {
    const char* id;
    std::vector<std::string> args;
    std::string input;
    std::string out;
};

TEST(Driver, Scripts) {
    // clang-format off
    const DriverRow rows[] = {
        {"first example", {"12+3{Enter}"}, "", Block("15.", "F.", "-")},
        {"second example", {"--width-mode", "0", "--sign-bit", "--hex", "ff"}, "",
         Block("-1.", "FF.", "-")},
        {"third example", {"--width-mode", "1", "--sign-bit", "300{BITS}"}, "",
         Block("300.", "00000001 00101100.", "-")},
        {"empty script", {""}, "", Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-")},
        {"arguments are joined", {"1", "2+", "{CO", "DE 3}{Enter}"}, "", Block("15.", "F.", "-")},
        {"the memory indicator", {"5[{AC}"}, "", Block("0.", "0.", "M")},
        {"an error is a display", {"5/0{Enter}"}, "", Block("Error", "Error", "-")},
        {"a script beginning with minus", {"--", "-5"}, "", Block("5.", "5.", "-")},
        {"standard input", {}, "12+3{Enter}\n", Block("15.", "F.", "-")},
        {"standard input without the newline", {}, "12+3{Enter}", Block("15.", "F.", "-")},
        {"empty standard input", {}, "", Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors",
                                              "-")},
        {"stored radix 16", {"--hex", "{DEC}255"}, "", Block("255.", "FF.", "-")},
        {"sync and floor", {"--width-mode", "0", "--sign-bit", "--sync-decimal", "--round-floor",
                            "2.5r"}, "", Block("-3.", "FD.", "-")},
        {"settings token", {"12{SETTINGS 0 1 0 0}"}, "", Block("12.", "C.", "-")},
        {"the release", {"--width-mode", "0", "255{BITS}{RELEASE}"}, "", Block("255.", "FF.", "-")},
        {"a paste", {"5+{PASTE 1 000.5}{Enter}"}, "", Block("1005.5", "3ED.8", "-")},
        {"a negative paste in a signed word", {"--width-mode", "0", "--sign-bit", "--hex",
                                                "{PASTE -0x1}"}, "", Block("-1.", "FF.", "-")},
        {"the digit limit of the word", {"--width-mode", "1", "--hex", "{PASTE 12345h}"}, "",
         Block("4660.", "1234.", "-")},
        {"a refused paste changes nothing", {"12{PASTE 1.2.3}"}, "", Block("12.", "C.", "-")},
        {"letters refused in decimal input", {"{PASTE ff}"}, "",
         Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-")},
        {"an empty paste", {"7{PASTE }"}, "", Block("7.", "7.", "-")},
        {"no paste while an error is latched", {"1/0{Enter}{PASTE 5}"}, "",
         Block("Error", "Error", "-")},
    };
    // clang-format on
    for (const DriverRow& row : rows) {
        SCOPED_TRACE(row.id);
        const RunResult result = RunKeysProgram(row.args, row.input);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, "");
    }
}

TEST(Driver, Trace) {
    const RunResult result = RunKeysProgram({"--trace", "1{Enter} "});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "> 1\n" + Block("1.", "1.", "-") + "> {Enter}\n" +
                              Block("1.", "1.", "-") + ">  \n" + Block("1.", "1.", "-"));
    const RunResult empty = RunKeysProgram({"--trace", ""});
    EXPECT_EQ(empty.out, Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-"));
}

TEST(Driver, Help) {
    const RunResult result = RunKeysProgram({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Usage: tavolin-keys"), std::string::npos);
    EXPECT_EQ(result.err, "");
}

// Each class of bad input: one line on standard error, nothing on standard output, status 2.
TEST(Driver, BadInput) {
    // clang-format off
    const DriverRow rows[] = {
        {"unknown option", {"--bogus", "1"}, "", "tavolin-keys: unknown option --bogus\n"},
        {"bad width mode", {"--width-mode", "7", "1"}, "",
         "tavolin-keys: bad width mode '7' (0 to 6)\n"},
        {"missing width mode", {"--width-mode"}, "",
         "tavolin-keys: missing value for --width-mode\n"},
        {"unknown token", {"12{FOO}"}, "", "tavolin-keys: unknown token {FOO} at position 3\n"},
        {"unterminated token", {"1{Enter"}, "",
         "tavolin-keys: unterminated token {Enter at position 2\n"},
        {"newline in an argument", {"1\n2"}, "",
         "tavolin-keys: newline in the script at position 2\n"},
        {"a second newline on standard input", {}, "1\n\n",
         "tavolin-keys: newline in the script at position 2\n"},
        {"carriage return on standard input", {}, "1\r\n",
         "tavolin-keys: carriage return in the script at position 2\n"},
        {"non-ASCII character", {"1\xc3\xa9"}, "",
         "tavolin-keys: character 0xC3 outside printable ASCII at position 2\n"},
        {"bad settings value", {"{SETTINGS 0 2 0 0}"}, "",
         "tavolin-keys: bad {SETTINGS} value 2 in {SETTINGS 0 2 0 0} at position 1: the sign bit "
         "is 0 to 1\n"},
        {"nothing runs before the error", {"5[{FOO}"}, "",
         "tavolin-keys: unknown token {FOO} at position 3\n"},
        {"paste without its text", {"1{PASTE}"}, "",
         "tavolin-keys: malformed token {PASTE} at position 2: expected {PASTE text}\n"},
    };
    // clang-format on
    for (const DriverRow& row : rows) {
        SCOPED_TRACE(row.id);
        const RunResult result = RunKeysProgram(row.args, row.input);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, row.out);
    }
}

} // namespace
