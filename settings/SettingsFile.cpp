// Parsing and writing of the 28-byte settings file.
#include "SettingsFile.h"

#include <filesystem>

namespace {

// Converts the settings between a struct and a fixed row of little-endian integers, and merges one
// window's changes into bytes that another may have written. ParseSettingsFile checks each field
// by itself and FormatSettingsFile writes them all. MergeSettingsFile joins the two: it parses the
// current bytes, lays over them the parts that ChangedParts marked, and formats the result.
constexpr std::size_t kFieldSize = 4;

// Fields in file order; Top and Left are at offsets 0 and 4.
enum Field : std::size_t { kTop, kLeft, kWidthMode, kSignBit, kSyncDecimal, kRound, kRadix };

// The caller must make sure that four bytes stand at `offset`. They are put together unsigned, so
// that the top byte can be shifted into the sign bit: FF FF FF FF reads as -1.
int32_t ReadLittleEndian(std::span<const std::byte> bytes, std::size_t offset) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < kFieldSize; ++i) {
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

void WriteLittleEndian(int32_t value, std::span<std::byte> bytes, std::size_t offset) {
    const auto bits = static_cast<uint32_t>(value);
    for (std::size_t i = 0; i < kFieldSize; ++i) {
        bytes[offset + i] = static_cast<std::byte>((bits >> (8 * i)) & 0xFFu);
    }
}

bool IsFlag(int32_t value) { return value == 0 || value == 1; }

} // namespace

StoredSettings ParseSettingsFile(std::span<const std::byte> bytes) {
    StoredSettings stored;
    // The division drops a cut field: 10 bytes hold two whole fields, and 30 bytes count as 28,
    // which is seven.
    const std::size_t fieldCount =
        (bytes.size() < kSettingsFileSize ? bytes.size() : kSettingsFileSize) / kFieldSize;

    // Takes field `index` into `target` when the bytes hold it whole and `valid` accepts it.
    auto take = [&](std::size_t index, int32_t& target, auto valid) {
        if (index >= fieldCount)
            return;
        const int32_t value = ReadLittleEndian(bytes, index * kFieldSize);
        if (valid(value))
            target = value;
    };
    auto any = [](int32_t) { return true; };
    // A flag is stored as the integer 0 or 1.
    auto takeFlag = [&](std::size_t index, bool& target) {
        // Starts from the present flag, so that a missing field or a stored 5, which IsFlag
        // rejects, leaves the default.
        int32_t value = target ? 1 : 0;
        take(index, value, IsFlag);
        target = value == 1;
    };

    take(kTop, stored.top, any);
    take(kLeft, stored.left, any);
    take(kWidthMode, stored.settings.widthMode, [](int32_t v) { return WordFormat(v).IsValid(); });
    takeFlag(kSignBit, stored.settings.signBit);
    takeFlag(kSyncDecimal, stored.settings.syncDecimal);
    takeFlag(kRound, stored.settings.roundToMinusInf);
    take(kRadix, stored.settings.radix, [](int32_t v) { return v == 10 || v == 16; });
    return stored;
}

std::array<std::byte, kSettingsFileSize> FormatSettingsFile(const StoredSettings& stored) {
    std::array<std::byte, kSettingsFileSize> bytes{};
    // Seven fields of four bytes fill the 28 exactly; one more needs a larger kSettingsFileSize,
    // or the loop would write past the array.
    const int32_t fields[] = {stored.top,
                              stored.left,
                              stored.settings.widthMode,
                              stored.settings.signBit ? 1 : 0,
                              stored.settings.syncDecimal ? 1 : 0,
                              stored.settings.roundToMinusInf ? 1 : 0,
                              stored.settings.radix};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        WriteLittleEndian(fields[i], bytes, i * kFieldSize);
    }
    return bytes;
}

SettingsParts ChangedParts(const StoredSettings& before, const StoredSettings& after) {
    const Settings& was = before.settings;
    const Settings& is = after.settings;
    // One differing setting marks the whole dialog part: after a change of signBit alone, a save
    // also writes this window's widthMode over the file's.
    return {before.top != after.top || before.left != after.left,
            was.widthMode != is.widthMode || was.signBit != is.signBit ||
                was.syncDecimal != is.syncDecimal || was.roundToMinusInf != is.roundToMinusInf,
            was.radix != is.radix};
}

std::array<std::byte, kSettingsFileSize> MergeSettingsFile(std::span<const std::byte> current,
                                                           const StoredSettings& mine,
                                                           SettingsParts changed) {
    if (current.size() < kSettingsFileSize)
        return FormatSettingsFile(mine);
    // A field that the file holds with an invalid value becomes its default here, and the save
    // writes that default back.
    StoredSettings merged = ParseSettingsFile(current);
    if (changed.position) {
        merged.top = mine.top;
        merged.left = mine.left;
    }
    if (changed.dialog) {
        merged.settings.widthMode = mine.settings.widthMode;
        merged.settings.signBit = mine.settings.signBit;
        merged.settings.syncDecimal = mine.settings.syncDecimal;
        merged.settings.roundToMinusInf = mine.settings.roundToMinusInf;
    }
    if (changed.radix)
        merged.settings.radix = mine.settings.radix;
    return FormatSettingsFile(merged);
}

std::string SettingsPathForProgram(std::string_view programPath) {
    // Only the last extension goes: "/opt/calc.1.exe" gives "/opt/calc.1.Def".
    std::filesystem::path path(programPath);
    path.replace_extension(".Def");
    return path.string();
}
