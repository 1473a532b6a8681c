// The INI text's lines, read and changed one key at a time.
#include "IniText.h"

namespace {

// Splits INI text into lines that keep their written form beside what was read from them, and
// joins them again. The constructor hands each line to Read with the group in force so far; Find
// searches the result backwards, and both Value and Set go through it. Set replaces or inserts
// single entries of m_lines, so an untouched line comes back from Text byte for byte.
// m_endsWithBreak holds what the split lines cannot tell: whether a "\n" followed the last one.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without the spaces and tabs at its ends, and a "\r" at its end taken as a space.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool EndsWithReturn(const std::string& line) { return !line.empty() && line.back() == '\r'; }

} // namespace

IniText::IniText(std::string_view text) {
    std::string group;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        m_lines.push_back(Read(std::string(line), group));
        // A header returns its own name as its group and other lines return the group they were
        // given, so this carries the group down to the next line.
        group = m_lines.back().group;
        // "a\n" gives one line and a final break, not a second empty line; "a\n\n" gives two
        // lines.
        m_endsWithBreak = end != std::string_view::npos;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

IniText::Line IniText::Read(std::string text, const std::string& group) {
    Line line;
    line.text = std::move(text);
    line.group = group;
    const std::string_view content = Trimmed(line.text);
    if (content.empty() || content.front() == ';' || content.front() == '#')
        return line;
    if (content.front() == '[') {
        // An unclosed "[name" opens no group, so the keys below it stay in the group above.
        if (content.back() == ']') {
            line.isHeader = true;
            line.group = std::string(content.substr(1, content.size() - 2));
        }
        return line;
    }
    // The first "=" divides the line: "a=b=c" is the key "a" with the value "b=c".
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return line;
    line.key = std::string(Trimmed(content.substr(0, equals)));
    line.value = std::string(Trimmed(content.substr(equals + 1)));
    return line;
}

std::optional<std::size_t> IniText::Find(std::string_view group, std::string_view key) const {
    // Backwards, so that the first match is the last line of the key. The test comes before the
    // decrement, which keeps the unsigned index from wrapping on an empty text.
    for (std::size_t i = m_lines.size(); i-- > 0;) {
        const Line& line = m_lines[i];
        if (!line.isHeader && line.key && line.group == group && *line.key == key)
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::Value(std::string_view group, std::string_view key) const {
    const std::optional<std::size_t> found = Find(group, key);
    if (!found)
        return std::nullopt;
    return m_lines[*found].value;
}

bool IniText::HasGroup(std::string_view group) const {
    if (group.empty())
        return true;
    for (const Line& line : m_lines) {
        if (line.isHeader && line.group == group)
            return true;
    }
    return false;
}

bool IniText::Set(std::string_view group, std::string_view key, std::string_view value) {
    const auto holds = [](std::string_view text) {
        return text.find_first_of("\r\n") == std::string_view::npos && Trimmed(text) == text;
    };
    // Read would take such a key for something else: "a=b" as the key "a", "#a" as a comment, "[a"
    // as a line without meaning.
    if (key.empty() || !holds(key) || !holds(value) || key.find('=') != std::string_view::npos ||
        key.front() == '[' || key.front() == ';' || key.front() == '#' ||
        group.find_first_of("\r\n") != std::string_view::npos) {
        return false;
    }
    const std::string written = std::string(key) + '=' + std::string(value);
    if (const std::optional<std::size_t> found = Find(group, key)) {
        Line& line = m_lines[*found];
        // The line is rebuilt whole, so "bits = true" becomes "bits=false" without its inner
        // spaces; only its "\r" is carried over.
        line.text = written + (EndsWithReturn(line.text) ? "\r" : "");
        line.value = std::string(value);
        return true;
    }
    // After the header or the last key of the group's last part; a new part at the end.
    std::optional<std::size_t> after;
    // Comments and blank lines do not move the place, so a new key lands right under the last key
    // and not below the comments that follow it.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.group == group && (line.isHeader || line.key))
            after = i;
    }
    // New lines end as the text's lines do: with "\r\n" in a text of them.
    const bool returns = !m_lines.empty() && EndsWithReturn(m_lines.front().text);
    const auto make = [&](const std::string& text) {
        return Read(text + (returns ? "\r" : ""), std::string(group));
    };
    if (!after) {
        // The group "" lives above every header.
        if (group.empty()) {
            m_lines.insert(m_lines.begin(), make(written));
            m_endsWithBreak = m_endsWithBreak || m_lines.size() == 1;
            return true;
        }
        if (!m_lines.empty() && !Trimmed(m_lines.back().text).empty())
            m_lines.push_back(make("")); // a blank line before the new group
        m_lines.push_back(make('[' + std::string(group) + ']'));
        m_lines.push_back(make(written));
        m_endsWithBreak = true;
        return true;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*after) + 1, make(written));
    // The new line stands at after + 1, so it is the last one when the size is after + 2, and then
    // it gets a break of its own.
    if (*after + 2 == m_lines.size())
        m_endsWithBreak = true;
    return true;
}

std::string IniText::Text() const {
    std::string text;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        text += m_lines[i].text;
        if (i + 1 < m_lines.size() || m_endsWithBreak)
            text += '\n';
    }
    return text;
}
