// tavolin-calc at a terminal, in a pseudo-terminal: the prompt, a line edited with the arrows,
// the history written to its file and recalled in the next run, and Ctrl+R's search.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUp = "\x1b[A";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kCtrlD = "\x04";
constexpr const char* kCtrlR = "\x12";

// A folder of its own for a test, removed with it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = ::testing::TempDir() + "tavolin-calc-XXXXXX";
        m_path = mkdtemp(pattern.data()) != nullptr ? pattern : "";
        EXPECT_FALSE(m_path.empty());
    }
    ~TemporaryFolder() {
        if (!m_path.empty()) {
            const std::string command = "rm -rf '" + m_path + "'";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The program on a pseudo-terminal of 80 x 24, with HOME and XDG_STATE_HOME in the folder (so
// that no ~/.editrc of the user's is read) and an xterm's terminal type.
class PromptSession {
public:
    explicit PromptSession(const std::string& folder) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            const bool replaced = text.rfind("HOME=", 0) == 0 || text.rfind("TERM=", 0) == 0 ||
                                  text.rfind("XDG_STATE_HOME=", 0) == 0 ||
                                  text.rfind("EDITRC=", 0) == 0;
            if (!replaced) {
                environment.push_back(text);
            }
        }
        environment.push_back("HOME=" + folder);
        environment.push_back("XDG_STATE_HOME=" + folder + "/state");
        environment.push_back("TERM=xterm");
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        std::string program = TAVOLIN_CALC_PATH;
        char* const argv[] = {program.data(), nullptr};
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 80;
        m_pid = forkpty(&m_terminal, nullptr, nullptr, &size);
        if (m_pid == 0) {
            execve(argv[0], argv, envp.data());
            _exit(127);
        }
        EXPECT_GT(m_pid, 0);
    }
    ~PromptSession() {
        Finish();
        if (m_terminal >= 0) {
            close(m_terminal);
        }
    }
    PromptSession(const PromptSession&) = delete;
    PromptSession& operator=(const PromptSession&) = delete;

    void Type(const std::string& keys) {
        ASSERT_EQ(write(m_terminal, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // What the terminal shows from now on until it has shown the text, or 20 s have passed
    // without it (the test then fails on what came).
    std::string ReadUntil(const std::string& text) {
        std::string shown;
        while (shown.find(text) == std::string::npos) {
            pollfd ready = {m_terminal, POLLIN, 0};
            if (poll(&ready, 1, 20000) <= 0) {
                break;
            }
            char buffer[4096];
            const ssize_t count = read(m_terminal, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            shown.append(buffer, static_cast<size_t>(count));
        }
        EXPECT_NE(shown.find(text), std::string::npos) << "waited for " << text << " in " << shown;
        return shown;
    }

    // Waits for the program's end; its exit status, or -1.
    int Finish() {
        if (m_pid <= 0) {
            return -1;
        }
        // The terminal is read while the program ends, so that no write of its blocks.
        int status = 0;
        // Once the program has closed the terminal, poll answers at once (a hang-up) and read
        // gives nothing: the wait then sleeps, so that a slow end (a sanitizer's leak check)
        // still has its 20 s.
        for (int i = 0; i < 2000 && waitpid(m_pid, &status, WNOHANG) == 0; ++i) {
            pollfd ready = {m_terminal, POLLIN, 0};
            char buffer[4096];
            if (poll(&ready, 1, 10) <= 0 || read(m_terminal, buffer, sizeof buffer) <= 0) {
                usleep(10000);
            }
        }
        const pid_t pid = m_pid;
        m_pid = -1;
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int m_terminal = -1;
    pid_t m_pid = -1;
};

TEST(CalcPrompt, EditsLinesAndWritesTheHistory) {
    const TemporaryFolder folder;
    PromptSession session(folder.Path());
    session.ReadUntil("> ");
    session.Type("1 + 2\r");
    session.ReadUntil("3  0x3\r\n> ");
    // "2 4", the cursor back before the 4, "* " put in: the line is "2 * 4".
    session.Type(std::string("2 4") + kLeft + "* \r");
    session.ReadUntil("8  0x8\r\n> ");
    session.Type("\r"); // an empty line prints nothing and is not kept
    session.ReadUntil("> ");
    session.Type("2 +\r");
    session.ReadUntil("tavolin-calc: line 4, column 4: unexpected end of line");
    session.Type(kCtrlD);
    EXPECT_EQ(session.Finish(), 2);

    const std::string path = folder.Path() + "/state/tavolin/calc_history";
    EXPECT_EQ(ReadFile(path), "1 + 2\n2 * 4\n2 +\n");
    struct stat file {};
    ASSERT_EQ(stat(path.c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    struct stat state {};
    ASSERT_EQ(stat((folder.Path() + "/state/tavolin").c_str(), &state), 0);
    EXPECT_EQ(state.st_mode & 0777, 0700u);
}

TEST(CalcPrompt, RecallsTheHistoryOfEarlierRuns) {
    const TemporaryFolder folder;
    {
        PromptSession first(folder.Path());
        first.ReadUntil("> ");
        first.Type("7 * 6\r");
        first.ReadUntil("42  0x2A\r\n> ");
        first.Type("1 + 1\r");
        first.ReadUntil("2  0x2\r\n> ");
        first.Type(kCtrlD);
        EXPECT_EQ(first.Finish(), 0);
    }
    PromptSession second(folder.Path());
    second.ReadUntil("> ");
    // Up twice: the line before the last one of the first run.
    second.Type(std::string(kUp) + kUp + "\r");
    second.ReadUntil("42  0x2A\r\n> ");
    // Ctrl+R searches back for what is typed; Return runs the line found.
    second.Type(std::string(kCtrlR) + "1 +");
    second.ReadUntil("1 + 1");
    second.Type("\r");
    second.ReadUntil("2  0x2\r\n> ");
    second.Type(kCtrlD);
    EXPECT_EQ(second.Finish(), 0);
    EXPECT_EQ(ReadFile(folder.Path() + "/state/tavolin/calc_history"),
              "7 * 6\n1 + 1\n7 * 6\n1 + 1\n");
}

} // namespace
