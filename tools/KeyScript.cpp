// The key-script parser of tavolin-keys and the window actions that its items stand for.
#include "KeyScript.h"

#include "Clipboard.h"
#include "ErrorText.h"
#include "TextFields.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace {

std::string AtPosition(size_t position) { return " at position " + std::to_string(position); }

// The error for a character that may not appear in a script at all (anything outside printable
// ASCII, a newline included).
std::string CharacterError(unsigned char c, size_t position) {
    if (c == '\n') {
        return "newline in the script" + AtPosition(position);
    }
    if (c == '\r') {
        return "carriage return in the script" + AtPosition(position);
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(c));
    return std::string("character ") + hex + " outside printable ASCII" + AtPosition(position);
}

bool IsPrintable(int c) { return c >= 32 && c <= 126; }

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// The tokens without numbers, by their upper-case names.
bool SimpleToken(const std::string& name, ScriptItem& item) {
    struct Simple {
        const char* name;
        ScriptItem::Kind kind;
        char key;
        CommandCode code;
    };
    static const Simple kSimple[] = {
        {"ENTER", ScriptItem::Kind::Key, 13, 0},
        {"ESC", ScriptItem::Kind::Key, 27, 0},
        {"BS", ScriptItem::Kind::Key, 8, 0},
        {"AC", ScriptItem::Kind::Command, 0, Command::AllClear},
        {"DEC", ScriptItem::Kind::Command, 0, Command::DecimalInput},
        {"HEX", ScriptItem::Kind::Command, 0, Command::HexInput},
        {"REFRESH", ScriptItem::Kind::Command, 0, Command::Refresh},
        {"BITS", ScriptItem::Kind::BitsDown, 0, 0},
        {"FLOAT", ScriptItem::Kind::Command, 0, Command::FromFloat},
        {"RELEASE", ScriptItem::Kind::BitsUp, 0, 0},
    };
    for (const Simple& simple : kSimple) {
        if (name == simple.name) {
            item.kind = simple.kind;
            item.key = simple.key;
            item.code = simple.code;
            return true;
        }
    }
    return false;
}

// The tokens of one number in a range, "{NAME n}", by their upper-case names: the item's code
// is base + n.
struct RangedToken {
    const char* name;
    ScriptItem::Kind kind;
    CommandCode base;
    int32_t lowest;
    int32_t highest;
};

constexpr RangedToken kRangedTokens[] = {
    // Bits beyond 127 run a code that only refreshes: no word has them.
    {"BIT", ScriptItem::Kind::Command, Command::FlipBit, 0, 1000},
    // The tape keeps 1,000 entries.
    {"TAPE", ScriptItem::Kind::Tape, 0, 1, static_cast<int32_t>(Tape::kCapacity)},
};

// Reads the braced token in item.text (braces included, unless the token was cut) into item;
// returns an error or "".
std::string InterpretToken(ScriptItem& item) {
    const std::string_view text = item.text;
    const std::string_view content = text.substr(1, text.size() - (item.cut ? 1 : 2));
    const std::string where = QuoteInError(text) + AtPosition(item.position);
    std::vector<std::string_view> words;
    const bool wellSpaced = SplitWords(content, words);
    const std::string name = ToUpper(content.substr(0, content.find(' ')));

    if (wellSpaced && words.size() == 1 && SimpleToken(name, item)) {
        return {};
    }
    // The number of a token written "{NAME n}", n a signed 32-bit integer.
    std::optional<int32_t> number;
    if (wellSpaced && words.size() == 2 && !item.cut) {
        number = ParseInt32(words[1]);
    }
    if (name == "CODE") {
        if (!number) {
            return "malformed token " + where + ": expected {CODE n}, n a signed 32-bit integer";
        }
        item.kind = ScriptItem::Kind::Command;
        item.code = *number;
        return {};
    }
    for (const RangedToken& ranged : kRangedTokens) {
        if (name != ranged.name) {
            continue;
        }
        if (!number || *number < ranged.lowest || *number > ranged.highest) {
            return "malformed token " + where + ": expected {" + name + " n}, n from " +
                   std::to_string(ranged.lowest) + " to " + std::to_string(ranged.highest);
        }
        item.kind = ranged.kind;
        item.code = ranged.base + *number;
        return {};
    }
    if (name == "PASTE") {
        // The text is everything after the one space, spaces included: {PASTE 1 000}.
        if (content.size() == name.size()) {
            return "malformed token " + where + ": expected {PASTE text}";
        }
        item.kind = ScriptItem::Kind::Paste;
        item.pasted = content.substr(name.size() + 1);
        return {};
    }
    if (name == "SETTINGS") {
        if (!wellSpaced || words.size() != 5 || item.cut) {
            return "malformed token " + where + ": expected {SETTINGS w s y f}";
        }
        int32_t values[4] = {};
        static const char* const kFields[4] = {"width mode", "sign bit", "sync decimal",
                                               "round floor"};
        for (size_t i = 0; i < 4; ++i) {
            const std::optional<int32_t> value = ParseInt32(words[i + 1]);
            const int32_t highest = i == 0 ? WordFormat::kFloatingMode : 1;
            const bool valid =
                value && (i == 0 ? WordFormat(*value).IsValid() : *value == 0 || *value == 1);
            if (!valid) {
                return "bad {SETTINGS} value " + QuoteInError(words[i + 1]) + " in " + where +
                       ": the " + kFields[i] + " is 0 to " + std::to_string(highest);
            }
            values[i] = *value;
        }
        item.kind = ScriptItem::Kind::Settings;
        item.settings.widthMode = values[0];
        item.settings.signBit = values[1];
        item.settings.syncDecimal = values[2];
        item.settings.roundToMinusInf = values[3];
        return {};
    }
    return "unknown token " + where;
}

} // namespace

int ScriptReader::Get() {
    const int c = m_source.Next();
    if (c != ScriptSource::kEnd) {
        ++m_position;
    }
    return c;
}

bool ScriptReader::Fail(std::string error) {
    m_error = std::move(error);
    return false;
}

bool ScriptReader::Read(ScriptItem& item) {
    if (!m_error.empty()) {
        return false;
    }
    const int c = Get();
    if (c == ScriptSource::kEnd) {
        m_error = m_source.ReadError();
        return false;
    }
    item.kind = ScriptItem::Kind::Key;
    item.key = 0;
    item.code = 0;
    item.settings = Settings{};
    item.pasted.clear();
    item.text.clear();
    item.cut = false;
    item.position = m_position;
    if (!IsPrintable(c)) {
        return Fail(CharacterError(static_cast<unsigned char>(c), m_position));
    }
    item.text.push_back(static_cast<char>(c));
    if (c != '{') {
        item.key = static_cast<char>(c);
        return true;
    }
    return ReadToken(item);
}

// Reads the rest of a token whose "{" is in item.text: up to its "}", or the second "{" of
// the typed key "{". Only the first kKeptTokenCharacters are kept; the rest is still checked.
bool ScriptReader::ReadToken(ScriptItem& item) {
    int c = Get();
    if (c == '{') {
        item.key = '{'; // the typed key "{", which sends nothing
        item.text.push_back('{');
        return true;
    }
    while (true) {
        if (c == ScriptSource::kEnd) {
            if (std::string readError = m_source.ReadError(); !readError.empty()) {
                return Fail(readError);
            }
            return Fail("unterminated token " + QuoteInError(item.text) +
                        AtPosition(item.position));
        }
        if (!IsPrintable(c)) {
            return Fail(CharacterError(static_cast<unsigned char>(c), m_position));
        }
        if (item.text.size() < kKeptTokenCharacters) {
            item.text.push_back(static_cast<char>(c));
        } else {
            item.cut = true;
        }
        if (c == '}') {
            break;
        }
        c = Get();
    }
    if (std::string error = InterpretToken(item); !error.empty()) {
        return Fail(std::move(error));
    }
    return true;
}

ParsedScript ParseScript(std::string_view script) {
    ParsedScript parsed;
    TextSource source(script);
    ScriptReader reader(source);
    ScriptItem item;
    while (reader.Read(item)) {
        parsed.items.push_back(item);
    }
    parsed.error = reader.Error();
    if (!parsed.error.empty()) {
        parsed.items.clear();
    }
    return parsed;
}

void RunItem(Calculator& calculator, const ScriptItem& item) {
    switch (item.kind) {
    case ScriptItem::Kind::Key:
        if (const std::optional<CommandCode> code = MapKey(item.key)) {
            calculator.ExecuteCommand(*code);
        }
        break;
    case ScriptItem::Kind::Command: calculator.ExecuteCommand(item.code); break;
    case ScriptItem::Kind::BitsDown: calculator.ShowBitView(); break;
    case ScriptItem::Kind::BitsUp: calculator.EndBitView(); break;
    case ScriptItem::Kind::Settings: {
        // The dialog chooses four of the settings; the input radix stays as it is.
        Settings chosen = item.settings;
        chosen.radix = calculator.CurrentSettings().radix;
        calculator.AcceptSettings(chosen);
        break;
    }
    case ScriptItem::Kind::Paste:
        PasteNumber(calculator, item.pasted); // a refused text changes nothing
        break;
    case ScriptItem::Kind::Tape: calculator.ReuseTapeEntry(static_cast<size_t>(item.code)); break;
    }
}
