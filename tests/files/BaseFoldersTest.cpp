// The XDG base folders: the variable when it is an absolute path, otherwise the folder under
// HOME, and nothing without an absolute HOME.
#include "BaseFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or with nullopt unsets) an environment variable while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct BaseRow {
    const char* id;
    std::optional<std::string> variable; // XDG_CONFIG_HOME and XDG_STATE_HOME
    std::optional<std::string> home;
    std::string config;
    std::string state;
};

TEST(BaseFolders, ConfigAndStateHome) {
    // clang-format off
    const BaseRow rows[] = {
        {"absolute variables", "/x/base", "/home/vic", "/x/base", "/x/base"},
        {"unset", std::nullopt, "/home/vic", "/home/vic/.config", "/home/vic/.local/state"},
        {"empty", "", "/home/vic", "/home/vic/.config", "/home/vic/.local/state"},
        {"relative, ignored", "relative/base", "/home/vic", "/home/vic/.config",
         "/home/vic/.local/state"},
        {"no home", std::nullopt, std::nullopt, "", ""},
        {"a relative home", std::nullopt, "vic", "", ""},
        {"absolute variables without a home", "/x/base", std::nullopt, "/x/base", "/x/base"},
    };
    // clang-format on
    for (const BaseRow& row : rows) {
        SCOPED_TRACE(row.id);
        const ScopedVariable config("XDG_CONFIG_HOME", row.variable);
        const ScopedVariable state("XDG_STATE_HOME", row.variable);
        const ScopedVariable home("HOME", row.home);
        EXPECT_EQ(ConfigHome(), row.config);
        EXPECT_EQ(StateHome(), row.state);
    }
}

} // namespace
