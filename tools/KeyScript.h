// Key scripts of tavolin-keys: a script read item by item, and one item run on a calculator.
#pragma once

#include "Calculator.h"
#include "ScriptSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A braced token keeps at most this many of its characters. Every token but {PASTE text} is
// far shorter when it is well formed; a longer paste keeps the start of its text, which the
// paste then refuses as too long, as the window refuses a clipboard that long.
inline constexpr size_t kKeptTokenCharacters = size_t{64} * 1024;

struct ScriptItem {
    enum class Kind {
        Key,      // a typed character, mapped as the main window maps it
        Command,  // ExecuteCommand(code): a button click or {CODE n}
        BitsDown, // mouse button down on the hexadecimal row
        BitsUp,   // mouse button up on the hexadecimal row
        Settings, // the settings dialog closed with OK
        Paste,    // a text pasted from the clipboard
        Tape,     // a click on the code-th newest tape entry
    };
    Kind kind = Kind::Key;
    char key = 0;
    CommandCode code = 0;
    Settings settings;   // of {SETTINGS w s y f}: the four the dialog sets, not the radix
    std::string pasted;  // the pasted text of {PASTE text}
    std::string text;    // the item as written, or its first kKeptTokenCharacters when cut
    bool cut = false;    // the item is longer than text
    size_t position = 0; // of its first character in the script, counted from 1
};

// Reads a script from a source one item at a time, so that only the item being read is held.
class ScriptReader {
public:
    explicit ScriptReader(ScriptSource& source) : m_source(source) {}

    // Reads the next item into item (every field set anew). Returns false at the end of the
    // script, and at the first error, which Error() then gives: one line naming the item and
    // its position, such as "unknown token {FOO} at position 3", or the source's read error.
    bool Read(ScriptItem& item);

    const std::string& Error() const { return m_error; }

private:
    // The next character, counted; ScriptSource::kEnd at the end.
    int Get();
    bool ReadToken(ScriptItem& item);
    bool Fail(std::string error);

    ScriptSource& m_source;
    size_t m_position = 0; // of the last character that Get returned
    std::string m_error;
};

struct ParsedScript {
    std::vector<ScriptItem> items;
    std::string error; // empty when the script parsed; otherwise one line naming the item
};

// Reads a whole script held in memory. Either every item parses or nothing is returned but
// the first error.
ParsedScript ParseScript(std::string_view script);

// Does what the window does for the item.
void RunItem(Calculator& calculator, const ScriptItem& item);
