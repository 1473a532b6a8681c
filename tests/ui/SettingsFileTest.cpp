// The settings file's bytes: the layout, the field-by-field fallbacks of a short or damaged
// file, and the program path's ".Def" name.
#include "RunTests.h"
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
        // The unsigned copy makes the shifts work on the two's complement pattern, so a negative
        // field comes out as a file holds it: -2 gives FE FF FF FF.
        const auto bits = static_cast<uint32_t>(field);
        // The lowest byte goes first whatever the byte order of the machine: 0x01020304 is pushed
        // as 4, 3, 2, 1.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::byte>(bits >> (8 * i)));
    }
    // Only ever shortens. Without the test, the default size of 1000 would make resize pad the
    // seven fields' 28 bytes with zeros up to 1000.
    if (size < bytes.size())
        bytes.resize(size);
    return bytes;
}

// Lists the fields in file order, Top first and radix last. MergesTheChangedParts compares these
// texts instead of the structs, so a field missing here would go unchecked there.
QByteArray Describe(const StoredSettings& s) {
    return QByteArray::number(s.top) + ',' + QByteArray::number(s.left) + ',' +
           QByteArray::number(s.settings.widthMode) + ',' + QByteArray::number(s.settings.signBit) +
           ',' + QByteArray::number(s.settings.syncDecimal) + ',' +
           QByteArray::number(s.settings.roundToMinusInf) + ',' +
           QByteArray::number(s.settings.radix);
}

} // namespace

// Lets addColumn and QFETCH carry the type. The macro specializes a Qt template, so it stands
// outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(std::vector<std::byte>)
Q_DECLARE_METATYPE(StoredSettings)

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void ParsesFieldByField_data() {
        QTest::addColumn<std::vector<std::byte>>("bytes");
        QTest::addColumn<StoredSettings>("expected");
        // clang-format off
        QTest::newRow("empty file: defaults") << std::vector<std::byte>{} << StoredSettings{0, 0, {6, 0, 0, 0, 10}};
        QTest::newRow("every field") << Bytes({120, -40, 2, 1, 1, 1, 16}) << StoredSettings{120, -40, {2, 1, 1, 1, 16}};
        // Seven bytes hold all of Top and three of Left's four. The 88 is already in Left's first
        // byte, yet a field that is not complete counts as absent and becomes 0.
        QTest::newRow("cut inside Left keeps Top") << Bytes({77, 88, 0, 1, 1, 1, 16}, 7) << StoredSettings{77, 0, {6, 0, 0, 0, 10}};
        // 24 bytes are exactly six fields, and radix would start at offset 24, so it alone takes
        // its default of 10.
        QTest::newRow("cut before radix") << Bytes({1, 2, 3, 1, 0, 1, 16}, 24) << StoredSettings{1, 2, {3, 1, 0, 1, 10}};
        // The 16 itself is present at offset 24 and only the last zero byte is missing; radix
        // still falls back to 10.
        QTest::newRow("27 bytes lose radix") << Bytes({1, 2, 3, 1, 0, 1, 16}, 27) << StoredSettings{1, 2, {3, 1, 0, 1, 10}};
        // A value out of range costs only its own field: widthMode becomes 6, while the flags and
        // the radix 16 after it stay.
        QTest::newRow("widthMode 7 alone falls back") << Bytes({5, 6, 7, 1, 1, 0, 16}) << StoredSettings{5, 6, {6, 1, 1, 0, 16}};
        QTest::newRow("widthMode -1 falls back") << Bytes({5, 6, -1, 0, 0, 0, 10}) << StoredSettings{5, 6, {6, 0, 0, 0, 10}};
        // A bad flag becomes 0 and is not read as "nonzero means set", which would give 1 for all
        // three.
        QTest::newRow("flags other than 0 or 1") << Bytes({0, 0, 1, 2, -1, 256, 10}) << StoredSettings{0, 0, {1, 0, 0, 0, 10}};
        QTest::newRow("radix 2 falls back") << Bytes({0, 0, 0, 1, 0, 0, 2}) << StoredSettings{0, 0, {0, 1, 0, 0, 10}};
        QTest::newRow("longer file: first 28 bytes") << Bytes({9, 8, 5, 0, 1, 0, 16, 99, 99}) << StoredSettings{9, 8, {5, 0, 1, 0, 16}};
        // Top and Left have no range check: both ends of int32_t come back unchanged.
        QTest::newRow("extremes of Top and Left") << Bytes({INT32_MIN, INT32_MAX, 6, 0, 0, 0, 10}) << StoredSettings{INT32_MIN, INT32_MAX, {6, 0, 0, 0, 10}};
        // clang-format on
    }

    void ParsesFieldByField() {
        QFETCH(std::vector<std::byte>, bytes);
        QFETCH(StoredSettings, expected);
        const StoredSettings parsed = ParseSettingsFile(bytes);
        QVERIFY2(parsed == expected, Describe(parsed));
    }

    void MergesTheChangedParts_data() {
        QTest::addColumn<std::vector<std::byte>>("current");
        QTest::addColumn<int>("changed"); // bits: 1 the position, 2 the dialog's four, 4 the radix
        QTest::addColumn<StoredSettings>("expected");
        // Differs from mine in all seven fields, so every expected value shows which side it came
        // from.
        const std::vector<std::byte> other = Bytes({100, 200, 1, 1, 1, 1, 16});
        // Mine is {7, 8, {3, 0, 0, 0, 10}} in every row.
        // clang-format off
        QTest::newRow("nothing changed: the file's") << other << 0 << StoredSettings{100, 200, {1, 1, 1, 1, 16}};
        QTest::newRow("the position: Top and Left together") << other << 1 << StoredSettings{7, 8, {1, 1, 1, 1, 16}};
        QTest::newRow("the dialog: its four together") << other << 2 << StoredSettings{100, 200, {3, 0, 0, 0, 16}};
        QTest::newRow("the radix alone") << other << 4 << StoredSettings{100, 200, {1, 1, 1, 1, 10}};
        QTest::newRow("everything") << other << 7 << StoredSettings{7, 8, {3, 0, 0, 0, 10}};
        // With nothing to keep, the changed bits do not matter: the mask names only the radix, yet
        // position and dialog settings are mine too.
        QTest::newRow("no file: all of mine") << std::vector<std::byte>{} << 4 << StoredSettings{7, 8, {3, 0, 0, 0, 10}};
        // Merging is stricter than parsing here: Top and Left are complete in these 27 bytes, but
        // a file short of 28 gives no part at all.
        QTest::newRow("a cut file: all of mine") << Bytes({100, 200, 1, 1, 1, 1, 16}, 27) << 4 << StoredSettings{7, 8, {3, 0, 0, 0, 10}};
        // The dialog's part is kept from the file, so its 9 turns into the default 6, not into my
        // 3; the flags beside it stay 1, and the radix is mine.
        QTest::newRow("a field out of range in a part kept: its default") << Bytes({100, 200, 9, 1, 1, 1, 16}) << 4 << StoredSettings{100, 200, {6, 1, 1, 1, 10}};
        QTest::newRow("a field out of range in a part changed: mine") << Bytes({100, 200, 1, 1, 1, 1, 2}) << 4 << StoredSettings{100, 200, {1, 1, 1, 1, 10}};
        // clang-format on
    }

    // A save keeps the parts that another window saved: only the parts this window changed are
    // its own.
    void MergesTheChangedParts() {
        QFETCH(std::vector<std::byte>, current);
        QFETCH(int, changed);
        QFETCH(StoredSettings, expected);
        const StoredSettings mine{7, 8, {3, 0, 0, 0, 10}};
        // Unpacks the mask in the order position, dialog, radix: 4 gives {false, false, true}.
        const SettingsParts parts{(changed & 1) != 0, (changed & 2) != 0, (changed & 4) != 0};
        const auto merged = MergeSettingsFile(current, mine, parts);
        QCOMPARE(Describe(ParseSettingsFile(merged)), Describe(expected));
    }

    void FindsTheChangedParts_data() {
        QTest::addColumn<StoredSettings>("after");
        QTest::addColumn<int>("changed");
        // From {7, 8, {3, 0, 0, 0, 10}}.
        // clang-format off
        QTest::newRow("the same") << StoredSettings{7, 8, {3, 0, 0, 0, 10}} << 0;
        QTest::newRow("Top") << StoredSettings{9, 8, {3, 0, 0, 0, 10}} << 1;
        QTest::newRow("Left") << StoredSettings{7, 9, {3, 0, 0, 0, 10}} << 1;
        QTest::newRow("widthMode") << StoredSettings{7, 8, {2, 0, 0, 0, 10}} << 2;
        QTest::newRow("signBit") << StoredSettings{7, 8, {3, 1, 0, 0, 10}} << 2;
        QTest::newRow("syncDecimal") << StoredSettings{7, 8, {3, 0, 1, 0, 10}} << 2;
        QTest::newRow("roundToMinusInf") << StoredSettings{7, 8, {3, 0, 0, 1, 10}} << 2;
        QTest::newRow("radix") << StoredSettings{7, 8, {3, 0, 0, 0, 16}} << 4;
        // One field from each part differs: Top (1), roundToMinusInf (2) and radix (4) add up to
        // 7.
        QTest::newRow("all three") << StoredSettings{1, 8, {3, 0, 0, 1, 16}} << 7;
        // clang-format on
    }

    // Each field belongs to one part.
    void FindsTheChangedParts() {
        QFETCH(StoredSettings, after);
        QFETCH(int, changed);
        const SettingsParts parts = ChangedParts(StoredSettings{7, 8, {3, 0, 0, 0, 10}}, after);
        // The parentheses around the braced value are needed: the preprocessor would otherwise
        // split QCOMPARE's arguments at the commas inside the braces.
        QCOMPARE(parts,
                 (SettingsParts{(changed & 1) != 0, (changed & 2) != 0, (changed & 4) != 0}));
    }

    // The bytes of the file: seven little-endian words, nothing else.
    void WritesLittleEndianWords() {
        // Four different bytes in Top expose a wrong byte order, and -2 in Left a wrong sign
        // extension.
        const StoredSettings stored{0x01020304, -2, {5, 1, 0, 1, 16}};
        const auto bytes = FormatSettingsFile(stored);
        const unsigned char expected[28] = {4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 5, 0, 0,  0, 1, 0,
                                            0, 0, 0, 0, 0,    0,    1,    0,    0, 0, 16, 0, 0, 0};
        // Must come before memcmp: QCOMPARE leaves the function on a mismatch, so 28 bytes are
        // never read from a shorter result.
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
            // Braces evaluate their items from left to right, so the draws follow the field order
            // and the fixed seed repeats the same cases.
            const StoredSettings stored{position(random),
                                        position(random),
                                        {mode(random), flag(random) == 1, flag(random) == 1,
                                         flag(random) == 1, flag(random) == 1 ? 16 : 10}};
            const auto bytes = FormatSettingsFile(stored);
            QVERIFY2(ParseSettingsFile(bytes) == stored, Describe(stored));
        }
    }

    // Whatever the bytes, the parser returns valid settings.
    void AnyBytesGiveValidSettings() {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> byte(0, 255);
        // Covers the empty file, cuts inside any field, the exact 28 bytes and files with up to 12
        // bytes too many.
        std::uniform_int_distribution<int> length(0, 40);
        for (int i = 0; i < 2000; ++i) {
            // A field's low byte is small and its high bytes mostly zero, so valid and
            // invalid values mix.
            std::vector<std::byte> bytes(static_cast<std::size_t>(length(random)));
            for (std::size_t k = 0; k < bytes.size(); ++k) {
                const int value = byte(random);
                // Low bytes run from 0 to 17, which takes in widthMode 0 to 6, flags 0 and 1,
                // radix 10 and 16, and bad values for each. A high byte is zero for 200 of 256
                // draws, so all three are zero in about 48% of the complete fields.
                bytes[k] = static_cast<std::byte>(k % 4 == 0    ? value % 18
                                                  : value < 200 ? 0
                                                                : value);
            }
            // Top and Left are left out, since any 32-bit value is valid there.
            const Settings s = ParseSettingsFile(bytes).settings;
            QVERIFY(s.widthMode >= 0 && s.widthMode <= 6);
            for (int32_t value : {s.signBit, s.syncDecimal, s.roundToMinusInf}) {
                QVERIFY(value == 0 || value == 1);
            }
            QVERIFY(s.radix == 10 || s.radix == 16);
        }
    }

    void NamesTheFileAfterTheProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("no extension") << "/opt/tavolin/tavolin" << "/opt/tavolin/tavolin.Def";
        QTest::newRow("extension replaced") << "/opt/calc.exe" << "/opt/calc.Def";
        QTest::newRow("last extension only") << "/a/b/calc.v1.bin" << "/a/b/calc.v1.Def";
        // The last dot belongs to the folder: cutting there would give "/opt/app.Def".
        QTest::newRow("dot in a folder") << "/opt/app.d/tavolin" << "/opt/app.d/tavolin.Def";
        // Taking ".tavolin" for an extension would leave an empty name and give "/home/u/.Def".
        QTest::newRow("leading dot is a name") << "/home/u/.tavolin" << "/home/u/.tavolin.Def";
        QTest::newRow("bare name") << "tavolin" << "tavolin.Def";
        // clang-format on
    }

    void NamesTheFileAfterTheProgram() {
        QFETCH(QString, program);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(SettingsPathForProgram(program.toStdString())), expected);
    }
};

// Returns 0 when all tests pass and also when the arguments name only functions of other classes;
// ui_test::classesRun grows only in the first case.
int RunSettingsFileTests(int argc, char** argv) {
    SettingsFileTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "SettingsFileTest.moc"
