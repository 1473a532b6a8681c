// Runs the tavolin-keys binary (or tavolin-calc) as a user would, and what it prints.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// An AddressSanitizer build: slower, and its memory is bounded another way (see RunSetup).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

// One piece of the long scripts that must run in bounded memory: "1+" (so that the result
// counts the pieces that ran), then items that change nothing (spaces, "=", "}", the typed key
// "{" and a refresh), 4001 characters in all, so that items straddle the pieces in which the
// program reads its input.
std::string NoOpScriptPiece();
// How many pieces such a script holds (fewer in the slower AddressSanitizer build), and the
// memory bound it runs within, which the whole input would break.
inline constexpr size_t kLongScriptPieces = kUnderAddressSanitizer ? 1000 : 10000;
inline constexpr size_t kLongScriptMemoryMiB = kUnderAddressSanitizer ? 64 : 32;

struct RunResult {
    int status = -1; // the exit status, or -1 when the program did not exit (a signal)
    int signal = 0;  // the signal that ended the program, or 0
    std::string out;
    std::string err;
};

struct RunSetup {
    std::string program;    // the program to run instead of tavolin-keys (TAVOLIN_CALC_PATH)
    std::string stdinPath;  // standard input from this file instead of the input text
    std::string stdoutPath; // standard output to this file instead of RunResult::out
    // Standard output to a pipe that nobody reads any more (its reading end closed), as with
    // `tavolin-keys ... | head -1` once head has ended.
    bool stdoutClosedPipe = false;
    // SIGPIPE ignored in the program, as a shell started with `trap '' PIPE` leaves it.
    bool sigpipeIgnored = false;
    // If nonzero, the program is stopped when it needs more memory than this: its address space
    // is limited (ulimit -v), or under AddressSanitizer, which reserves terabytes of address
    // space for its shadow memory at start, its resident size (ASan's hard_rss_limit_mb).
    size_t memoryLimitMiB = 0;
    // Variables ("TMPDIR=/some/folder") set in the program's environment, over the test's own.
    std::vector<std::string> environment;
};

// Runs the binary with the arguments and the input text on standard input.
RunResult RunKeysProgram(const std::vector<std::string>& args, const std::string& input = "",
                         const RunSetup& setup = {});

// The binary run with pipes on both standard input and standard output, so that a test can
// write a line and read what the program answers before it writes the next.
class KeysSession {
public:
    // program: the program to run instead of tavolin-keys (TAVOLIN_CALC_PATH), or "".
    explicit KeysSession(const std::vector<std::string>& args, const std::string& program = "");
    ~KeysSession();
    KeysSession(const KeysSession&) = delete;
    KeysSession& operator=(const KeysSession&) = delete;

    // Writes the text to the program's standard input.
    bool Write(const std::string& text);
    // Reads from the program's standard output until `count` lines have come, or 20 s have
    // passed without them (a program that holds its output back never gives them).
    std::string ReadLines(int count);
    // Closes standard input and waits for the program's end; its exit status, or -1.
    int Finish();

private:
    int m_pid = -1;
    int m_input = -1;
    int m_output = -1;
};

// The three lines that tavolin-keys prints for a state.
std::string Block(const std::string& dec, const std::string& hex, const std::string& mem);
