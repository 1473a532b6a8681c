// Runs the tavolin-keys binary as a user would.
#include "KeysProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// mkstemp creates the file and overwrites the XXXXXX in place, so it needs a writable,
// NUL-terminated copy of the path; that buffer then holds the real name to return. The caller
// removes the file.
std::string TempFile(const char* name, const std::string& contents) {
    std::string path = ::testing::TempDir() + "tavolin-keys-" + name + "-XXXXXX";
    std::vector<char> buffer(path.begin(), path.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    EXPECT_GE(fd, 0);
    size_t written = 0;
    // write may take fewer bytes than it was offered, so the loop goes on from where the last call
    // stopped.
    while (written < contents.size()) {
        const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
        if (n <= 0) {
            ADD_FAILURE() << "cannot write " << buffer.data();
            break;
        }
        written += static_cast<size_t>(n);
    }
    close(fd);
    return buffer.data();
}

// Changes the command line or the environment so that the program runs within limitMiB.
void LimitMemory(size_t limitMiB, std::vector<std::string>& command,
                 std::vector<std::string>& environment) {
    if (!kUnderAddressSanitizer) {
        // With sh -c, the first word after the script becomes $0, here the limit in KiB (32 MiB
        // gives 32768), and the rest become "$@", the program and its arguments. exec replaces the
        // shell, so the status or signal that waitpid reports is the program's own.
        command.insert(command.begin(), {"/bin/sh", "-c", "ulimit -v \"$0\" && exec \"$@\"",
                                         std::to_string(limitMiB * 1024)});
        return;
    }
    const std::string limit = "hard_rss_limit_mb=" + std::to_string(limitMiB);
    for (std::string& variable : environment) {
        if (variable.rfind("ASAN_OPTIONS=", 0) == 0) {
            // ASan separates its options by colons; appending keeps those that the variable
            // already holds.
            variable += ":" + limit;
            return;
        }
    }
    environment.push_back("ASAN_OPTIONS=" + limit);
}

} // namespace

// Output goes to files, not pipes, so the program can print any amount while this function only
// waits for its end; the files are read after that.
RunResult RunKeysProgram(const std::vector<std::string>& args, const std::string& input,
                         const RunSetup& setup) {
    const std::string in = setup.stdinPath.empty() ? TempFile("in", input) : setup.stdinPath;
    const std::string out = setup.stdoutPath.empty() ? TempFile("out", "") : setup.stdoutPath;
    const std::string err = TempFile("err", "");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    int closedPipe[2] = {-1, -1};
    if (setup.stdoutClosedPipe && pipe(closedPipe) == 0) {
        // With the reading end closed before the start, the program's very first write already
        // finds no reader.
        close(closedPipe[0]);
        posix_spawn_file_actions_adddup2(&actions, closedPipe[1], 1);
    } else {
        // There is no O_CREAT, so a stdoutPath given by the caller must already exist.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_TRUNC, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_TRUNC, 0);

    std::vector<std::string> command = {setup.program.empty() ? TAVOLIN_KEYS_PATH : setup.program};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    for (const std::string& added : setup.environment) {
        // The name keeps its "=", so "TMPDIR=/x" replaces "TMPDIR=..." but leaves a variable such
        // as "TMPDIR2=..." alone. Each entry needs its "=", as an empty name would match every
        // variable.
        const std::string name = added.substr(0, added.find('=') + 1);
        std::erase_if(environment,
                      [&](const std::string& variable) { return variable.starts_with(name); });
        environment.push_back(added);
    }
    // This comes after the command and the environment are complete: the shell's words go in front
    // of the whole command, and the limit joins an ASAN_OPTIONS that the setup may have added.
    if (setup.memoryLimitMiB != 0) {
        LimitMemory(setup.memoryLimitMiB, command, environment);
    }
    // argv and envp point into the strings of command and environment, so neither vector may
    // change from here until the spawn.
    std::vector<char*> argv;
    for (std::string& arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    RunResult result;
    pid_t pid = 0;
    // An ignored signal stays ignored in the program that the child executes.
    const auto oldSigpipe = std::signal(SIGPIPE, setup.sigpipeIgnored ? SIG_IGN : SIG_DFL);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    // The disposition belongs to the whole test process, so it is changed only around the spawn.
    std::signal(SIGPIPE, oldSigpipe);
    posix_spawn_file_actions_destroy(&actions);
    if (closedPipe[1] >= 0) {
        close(closedPipe[1]);
    }
    EXPECT_EQ(spawned, 0);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            result.signal = WTERMSIG(status);
        }
    }
    // A file that the caller named is neither read nor removed, and result.out stays empty then.
    if (setup.stdoutPath.empty()) {
        result.out = ReadFile(out);
        std::remove(out.c_str());
    }
    if (setup.stdinPath.empty()) {
        std::remove(in.c_str());
    }
    result.err = ReadFile(err);
    std::remove(err.c_str());
    return result;
}

// The pipes are close-on-exec, but the copies that dup2 makes on 0 and 1 are not, so the program
// holds just those two ends. If it also inherited the writing end of its own input, it would never
// see that input end.
KeysSession::KeysSession(const std::vector<std::string>& args, const std::string& program) {
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    std::vector<std::string> command = {program.empty() ? TAVOLIN_KEYS_PATH : program};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        m_pid = pid;
    } else {
        ADD_FAILURE() << "cannot start " << argv[0];
    }
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // While the test kept this writing end open, ReadLines would not see the end of the output
    // when the program exits.
    close(output[1]);
    m_input = input[1];
    m_output = output[0];
}

// The output's reading end stays open until the program has ended, so its last writes still have a
// reader.
KeysSession::~KeysSession() {
    Finish();
    if (m_output >= 0) {
        close(m_output);
    }
}

bool KeysSession::Write(const std::string& text) {
    size_t written = 0;
    // After Finish m_input is -1, so any text but an empty one gives false.
    while (m_input >= 0 && written < text.size()) {
        const ssize_t n = write(m_input, text.data() + written, text.size() - written);
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return written == text.size();
}

std::string KeysSession::ReadLines(int count) {
    std::string text;
    int lines = 0;
    while (lines < count) {
        pollfd ready = {m_output, POLLIN, 0};
        // The 20 s start anew for each byte. When the program has closed its output, poll returns
        // at once and the read of 0 bytes ends the loop, so the text can hold fewer lines or a
        // partial one.
        if (poll(&ready, 1, 20000) <= 0) {
            break;
        }
        char c = 0;
        // Reading one byte at a time takes nothing beyond the last wanted line, which leaves the
        // rest in the pipe for the next call.
        if (read(m_output, &c, 1) != 1) {
            break;
        }
        text += c;
        lines += c == '\n' ? 1 : 0;
    }
    return text;
}

int KeysSession::Finish() {
    if (m_input >= 0) {
        // Closing the pipe is what tells a program that reads to the end of its input to finish,
        // so it must come before the wait.
        close(m_input);
        m_input = -1;
    }
    if (m_pid < 0) {
        return -1;
    }
    int status = 0;
    const bool ended = waitpid(m_pid, &status, 0) == m_pid;
    // The process can be waited for only once; a second call, such as the destructor's after a
    // test's own, returns -1 at once.
    m_pid = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Block(const std::string& dec, const std::string& hex, const std::string& mem) {
    return "dec: " + dec + "\nhex: " + hex + "\nmem: " + mem + "\n";
}

std::string NoOpScriptPiece() {
    std::string piece = "1+";
    while (piece.size() < 3992) {
        piece += "    {{ }";
    }
    // The filler adds 8 characters a time, so from 2 the loop stops at 2 + 499 * 8 = 3994; the cut
    // to 3992 drops the last " }", and the 9 characters of "{REFRESH}" make 4001.
    piece.resize(3992);
    return piece + "{REFRESH}";
}
