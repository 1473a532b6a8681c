// The settings file's bytes: the layout, the field-by-field fallbacks of a short or damaged
// file, and the program path's ".Def" name.
#include "SettingsFile.h"

#include <QTest>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Little-endian bytes of the given 32-bit fields, cut to `size` bytes when size is smaller.
std::vector<std::byte> Bytes(std::initializer_list<int32_t> fields, std::size_t size = 1000) {
    std::vector<std::byte> bytes;
    for (int32_t field : fields) {
        const auto bits = static_cast<uint32_t>(field);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::byte>(bits >> (8 * i)));
    }
    if (size < bytes.size())
        bytes.resize(size);
    return bytes;
}

bool Same(const StoredSettings& a, const StoredSettings& b) {
    return a.top == b.top && a.left == b.left && a.settings.widthMode == b.settings.widthMode &&
           a.settings.signBit == b.settings.signBit &&
           a.settings.syncDecimal == b.settings.syncDecimal &&
           a.settings.roundToMinusInf == b.settings.roundToMinusInf &&
           a.settings.radix == b.settings.radix;
}

QByteArray Describe(const StoredSettings& s) {
    return QByteArray::number(s.top) + ',' + QByteArray::number(s.left) + ',' +
           QByteArray::number(s.settings.widthMode) + ',' + QByteArray::number(s.settings.signBit) +
           ',' + QByteArray::number(s.settings.syncDecimal) + ',' +
           QByteArray::number(s.settings.roundToMinusInf) + ',' +
           QByteArray::number(s.settings.radix);
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void ParsesFieldByField() {
        struct Case {
            const char* id;
            std::vector<std::byte> bytes;
            StoredSettings expected;
        };
        const Case cases[] = {
            {"empty file: defaults", {}, {0, 0, {6, 0, 0, 0, 10}}},
            {"every field", Bytes({120, -40, 2, 1, 1, 1, 16}), {120, -40, {2, 1, 1, 1, 16}}},
            {"cut inside Left keeps Top",
             Bytes({77, 88, 0, 1, 1, 1, 16}, 7),
             {77, 0, {6, 0, 0, 0, 10}}},
            {"cut before radix", Bytes({1, 2, 3, 1, 0, 1, 16}, 24), {1, 2, {3, 1, 0, 1, 10}}},
            {"27 bytes lose radix", Bytes({1, 2, 3, 1, 0, 1, 16}, 27), {1, 2, {3, 1, 0, 1, 10}}},
            {"widthMode 7 alone falls back",
             Bytes({5, 6, 7, 1, 1, 0, 16}),
             {5, 6, {6, 1, 1, 0, 16}}},
            {"widthMode -1 falls back", Bytes({5, 6, -1, 0, 0, 0, 10}), {5, 6, {6, 0, 0, 0, 10}}},
            {"flags other than 0 or 1", Bytes({0, 0, 1, 2, -1, 256, 10}), {0, 0, {1, 0, 0, 0, 10}}},
            {"radix 2 falls back", Bytes({0, 0, 0, 1, 0, 0, 2}), {0, 0, {0, 1, 0, 0, 10}}},
            {"longer file: first 28 bytes",
             Bytes({9, 8, 5, 0, 1, 0, 16, 99, 99}),
             {9, 8, {5, 0, 1, 0, 16}}},
            {"extremes of Top and Left",
             Bytes({INT32_MIN, INT32_MAX, 6, 0, 0, 0, 10}),
             {INT32_MIN, INT32_MAX, {6, 0, 0, 0, 10}}},
        };
        for (const Case& row : cases) {
            const StoredSettings parsed = ParseSettingsFile(row.bytes);
            QVERIFY2(Same(parsed, row.expected), row.id + QByteArray(": ") + Describe(parsed));
        }
    }

    // The bytes of the file: seven little-endian words, nothing else.
    void WritesLittleEndianWords() {
        const StoredSettings stored{0x01020304, -2, {5, 1, 0, 1, 16}};
        const auto bytes = FormatSettingsFile(stored);
        const unsigned char expected[28] = {4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 5, 0, 0,  0, 1, 0,
                                            0, 0, 0, 0, 0,    0,    1,    0,    0, 0, 16, 0, 0, 0};
        QCOMPARE(bytes.size(), std::size_t{28});
        QVERIFY(std::memcmp(bytes.data(), expected, 28) == 0);
    }

    // Seeded random valid values survive the trip through the bytes.
    void RoundTripsValidValues() {
        std::mt19937 random(20260101);
        std::uniform_int_distribution<int32_t> position(INT32_MIN, INT32_MAX);
        std::uniform_int_distribution<int32_t> mode(0, 6);
        std::uniform_int_distribution<int32_t> flag(0, 1);
        for (int i = 0; i < 500; ++i) {
            const StoredSettings stored{
                position(random),
                position(random),
                {mode(random), flag(random), flag(random), flag(random), flag(random) ? 16 : 10}};
            const auto bytes = FormatSettingsFile(stored);
            QVERIFY2(Same(ParseSettingsFile(bytes), stored), Describe(stored));
        }
    }

    // Whatever the bytes, the parser returns valid settings.
    void AnyBytesGiveValidSettings() {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> length(0, 40);
        for (int i = 0; i < 2000; ++i) {
            // A field's low byte is small and its high bytes mostly zero, so valid and
            // invalid values mix.
            std::vector<std::byte> bytes(static_cast<std::size_t>(length(random)));
            for (std::size_t k = 0; k < bytes.size(); ++k) {
                const int value = byte(random);
                bytes[k] = static_cast<std::byte>(k % 4 == 0    ? value % 18
                                                  : value < 200 ? 0
                                                                : value);
            }
            const Settings s = ParseSettingsFile(bytes).settings;
            QVERIFY(s.widthMode >= 0 && s.widthMode <= 6);
            for (int32_t value : {s.signBit, s.syncDecimal, s.roundToMinusInf}) {
                QVERIFY(value == 0 || value == 1);
            }
            QVERIFY(s.radix == 10 || s.radix == 16);
        }
    }

    void NamesTheFileAfterTheProgram() {
        struct Case {
            const char* id;
            const char* program;
            const char* expected;
        };
        const Case cases[] = {
            {"no extension", "/opt/tavolin/tavolin", "/opt/tavolin/tavolin.Def"},
            {"extension replaced", "/opt/calc.exe", "/opt/calc.Def"},
            {"last extension only", "/a/b/calc.v1.bin", "/a/b/calc.v1.Def"},
            {"dot in a folder", "/opt/app.d/tavolin", "/opt/app.d/tavolin.Def"},
            {"leading dot is a name", "/home/u/.tavolin", "/home/u/.tavolin.Def"},
            {"bare name", "tavolin", "tavolin.Def"},
        };
        for (const Case& row : cases) {
            QVERIFY2(SettingsPathForProgram(row.program) == row.expected, row.id);
        }
    }
};

int RunSettingsFileTests(int argc, char** argv) {
    SettingsFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SettingsFileTest.moc"
