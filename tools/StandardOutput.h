// Standard output of the terminal programs, whose first failed write ends the run. A write to a
// pipe whose reader has gone ends the program by SIGPIPE, as it ends other filters; with
// SIGPIPE ignored it is such a failed write.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

class StandardOutput {
public:
    bool Write(std::string_view text) {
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
