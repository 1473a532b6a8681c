// The user's base folders of the XDG base directory rules, where the program keeps its
// configuration and its state, found without any toolkit.
#pragma once

#include <string>

// $XDG_CONFIG_HOME, or $HOME/.config when it is unset, empty or relative (the rules ignore a
// relative value); "" when neither gives an absolute path.
std::string ConfigHome();
// $XDG_STATE_HOME, or $HOME/.local/state, by the same rules.
std::string StateHome();
