// The XDG base folders, read from the environment.
#include "BaseFolders.h"

#include <cstdlib>

namespace {

// The variable's value when it is an absolute path, otherwise $HOME and the fallback.
std::string BaseFolder(const char* variable, const char* underHome) {
    const char* const value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    const char* const home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return {};
    return std::string(home) + '/' + underHome;
}

} // namespace

std::string ConfigHome() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

std::string StateHome() { return BaseFolder("XDG_STATE_HOME", ".local/state"); }
