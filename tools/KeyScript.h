// Key scripts of tavolin-keys: a script parsed into items, and one item run on a calculator.
#pragma once

#include "Calculator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ScriptItem {
    enum class Kind {
        Key,      // a typed character, mapped as the main window maps it
        Command,  // ExecuteCommand(code): a button click or {CODE n}
        BitsDown, // mouse button down on the hexadecimal row
        BitsUp,   // mouse button up on the hexadecimal row
        Settings, // the settings dialog closed with OK
        Paste,    // a text pasted from the clipboard
    };
    Kind kind = Kind::Key;
    char key = 0;
    CommandCode code = 0;
    Settings settings;   // of {SETTINGS w s y f}: the four the dialog sets, not the radix
    std::string pasted;  // the pasted text of {PASTE text}
    std::string text;    // the item as written
    size_t position = 0; // of its first character in the script, counted from 1
};

struct ParsedScript {
    std::vector<ScriptItem> items;
    std::string error; // empty when the script parsed; otherwise one line naming the item
};

// Splits a script into items. Either every item parses or nothing is returned but the first
// error, such as "unknown token {FOO} at position 3".
ParsedScript ParseScript(std::string_view script);

// Does what the window does for the item.
void RunItem(Calculator& calculator, const ScriptItem& item);
