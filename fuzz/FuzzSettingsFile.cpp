// fuzz_settings_file: any bytes as a settings file, and as a program path for the file name.
// The settings must come out within their ranges, each field as stored or as its default,
// start the core, and write back to bytes that read as the same values; a save merged into
// them takes its changed parts and keeps the file's others.
#include "CoreChecks.h"
#include "SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace {

// The field at index as stored, when the bytes hold it whole.
bool StoredField(std::span<const std::byte> bytes, size_t index, int32_t& value) {
    const size_t offset = index * 4;
    if (offset + 4 > bytes.size() || offset + 4 > kSettingsFileSize) {
        return false;
    }
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    }
    value = static_cast<int32_t>(bits);
    return true;
}

bool Valid(size_t index, int32_t value) {
    switch (index) {
    case 0:
    case 1: return true;
    case 2: return value >= 0 && value <= 6;
    case 6: return value == 10 || value == 16;
    default: return value == 0 || value == 1;
    }
}

// The field at index as the file stores it: the flags as 0 or 1.
int32_t FieldOf(const StoredSettings& stored, size_t index) {
    const int32_t fields[] = {stored.top,
                              stored.left,
                              stored.settings.widthMode,
                              stored.settings.signBit ? 1 : 0,
                              stored.settings.syncDecimal ? 1 : 0,
                              stored.settings.roundToMinusInf ? 1 : 0,
                              stored.settings.radix};
    return fields[index];
}

void SetField(StoredSettings& stored, size_t index, int32_t value) {
    switch (index) {
    case 0: stored.top = value; break;
    case 1: stored.left = value; break;
    case 2: stored.settings.widthMode = value; break;
    case 3: stored.settings.signBit = value == 1; break;
    case 4: stored.settings.syncDecimal = value == 1; break;
    case 5: stored.settings.roundToMinusInf = value == 1; break;
    default: stored.settings.radix = value; break;
    }
}

// The path rule: the stem of the program's path plus ".Def", where only a dot inside the
// file name, not its first character, starts the replaced extension.
void CheckSettingsPath(std::string_view program) {
    const std::string path = SettingsPathForProgram(program);
    const std::string_view suffix = ".Def";
    if (path.size() < suffix.size() || !std::string_view(path).ends_with(suffix)) {
        FailCheck("settings path without \".Def\" at its end");
    }
    const std::string_view stem = std::string_view(path).substr(0, path.size() - suffix.size());
    if (!program.starts_with(stem)) {
        FailCheck("settings path that is not the program path's stem");
    }
    const std::string_view extension = program.substr(stem.size());
    if (extension.empty()) {
        return;
    }
    const size_t slash = stem.find_last_of('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    if (extension[0] != '.' || extension.find_first_of("/.", 1) != std::string_view::npos ||
        stem.size() <= nameStart) {
        FailCheck("settings path that drops more than the file name's extension");
    }
}

// The merge of a save into the bytes as the current file: the parts chosen by the first byte
// come from the save, the others from the file as read, or all from the save when the file is
// shorter than 28 bytes.
void CheckMerge(std::span<const std::byte> bytes, const StoredSettings& parsed) {
    const StoredSettings mine{-7, 123456, {4, 1, 0, 1, 16}};
    const auto choice = bytes.empty() ? 0u : static_cast<unsigned>(bytes[0]);
    const SettingsParts parts{(choice & 1u) != 0, (choice & 2u) != 0, (choice & 4u) != 0};
    const StoredSettings merged = ParseSettingsFile(MergeSettingsFile(bytes, mine, parts));
    const bool whole = bytes.size() >= kSettingsFileSize;
    const auto from = [&](bool changed) -> const StoredSettings& {
        return changed || !whole ? mine : parsed;
    };
    // Field by field: the part each belongs to.
    const bool partOf[] = {parts.position, parts.position, parts.dialog, parts.dialog,
                           parts.dialog,   parts.dialog,   parts.radix};
    for (size_t index = 0; index < 7; ++index) {
        if (FieldOf(merged, index) != FieldOf(from(partOf[index]), index)) {
            FailCheck("merged settings field " + std::to_string(index) +
                      " from neither the save's changed part nor the file");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    StoredSettings parsed = ParseSettingsFile(bytes);

    StoredSettings defaults;
    StoredSettings expected;
    for (size_t index = 0; index < 7; ++index) {
        int32_t value = 0;
        const bool stored = StoredField(bytes, index, value);
        SetField(expected, index, stored && Valid(index, value) ? value : FieldOf(defaults, index));
        if (!Valid(index, FieldOf(parsed, index))) {
            FailCheck("settings field " + std::to_string(index) +
                      " outside its range: " + std::to_string(FieldOf(parsed, index)));
        }
    }
    if (!(parsed == expected)) {
        FailCheck("a settings field neither as stored nor its default");
    }

    const auto written = FormatSettingsFile(parsed);
    if (!(ParseSettingsFile(written) == parsed)) {
        FailCheck("settings that do not read back as written");
    }

    CheckingView view;
    Calculator calculator(view);
    CheckedStart(calculator, view, parsed.settings);

    CheckMerge(bytes, parsed);
    CheckSettingsPath(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
