// The settings file: 28 bytes of seven signed 32-bit little-endian integers (Top, Left and the
// five settings), read and written without any toolkit.
#pragma once

#include "Calculator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr std::size_t kSettingsFileSize = 28;

// What the file carries from one run to the next: the main window's position and the settings.
struct StoredSettings {
    int32_t top = 0;
    int32_t left = 0;
    Settings settings{};

    bool operator==(const StoredSettings&) const = default;
};

// Reads the first 28 bytes of a settings file. A field that the bytes hold in full is taken
// when its value is valid; a missing, cut or invalid field keeps its default, each on its own
// (a widthMode of 9 falls back to 6 and leaves the other fields as stored). Any bytes past
// the 28th are ignored. Top and Left are returned as stored: whether they put the window on a
// screen is for the caller, who knows the screens.
StoredSettings ParseSettingsFile(std::span<const std::byte> bytes);

// The 28 bytes that ParseSettingsFile reads back as the same values.
std::array<std::byte, kSettingsFileSize> FormatSettingsFile(const StoredSettings& stored);

// The parts of the settings file that a window changes each on its own: the position (Top and
// Left together), the settings dialog's four settings together, and the input radix. Two
// windows that share the file keep each other's parts: a save writes only its own changes.
struct SettingsParts {
    bool position = false;
    bool dialog = false;
    bool radix = false;

    static constexpr SettingsParts All() { return {true, true, true}; }
    constexpr bool Any() const { return position || dialog || radix; }
    bool operator==(const SettingsParts&) const = default;
};

// The parts in which `after` differs from `before`.
SettingsParts ChangedParts(const StoredSettings& before, const StoredSettings& after);

// The settings file's 28 bytes after a save of `mine` whose changed parts are `changed`, when
// the file holds `current` (another window's save since): `changed` from mine, the other parts
// as the file holds them, each field read by the rules of ParseSettingsFile. A file shorter
// than 28 bytes (none, or cut) holds no parts worth keeping: then all of mine.
std::array<std::byte, kSettingsFileSize> MergeSettingsFile(std::span<const std::byte> current,
                                                           const StoredSettings& mine,
                                                           SettingsParts changed);

// The settings file's path for a program's own path: the extension of the file name replaced
// by ".Def", or ".Def" appended when the name has none ("/opt/tavolin" gives
// "/opt/tavolin.Def", "/opt/calc.exe" gives "/opt/calc.Def"), as
// std::filesystem::path::replace_extension does. A dot that begins the file name does not start
// an extension, and neither does a dot in a folder name.
std::string SettingsPathForProgram(std::string_view programPath);
