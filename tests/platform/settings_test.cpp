// The VGA400_* settings: what each usable value gives, and every value that
// cannot be used ending the program before it starts, naming the variable.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "platform/keys.h"
#include "tests/support/run_program.h"

namespace vga400 {
namespace {

using Variables = std::map<std::string, std::string>;

// Reads settings from a map in place of the process environment, so a case runs without starting a
// program. A name that is absent gives nullptr, as an unset variable would, while a name mapped to
// "" gives an empty string; the tests of empty values depend on that difference.
SettingsReading read(const Variables& variables) {
    return read_settings([&](const char* name) -> const char* {
        auto found = variables.find(name);
        // The pointer is into the map's own string, so the map must live until read_settings
        // returns. A braced map written in the call does: it lasts to the end of the full
        // expression.
        return found == variables.end() ? nullptr : found->second.c_str();
    });
}

// One row serves both tests below. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct BadSetting {
    const char* name;
    const char* variable;
    const char* value;
    const char* message;  // after "vga400: "
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadSetting; without it a failure would print the struct's raw bytes.
void PrintTo(const BadSetting& c, std::ostream* out) { *out << c.name; }

const BadSetting kBadSettings[] = {
    {"HeapLimitNegative", "VGA400_HEAP_LIMIT", "-1",
     "VGA400_HEAP_LIMIT=-1: not a number of bytes (decimal digits only)"},
    {"HeapLimitHex", "VGA400_HEAP_LIMIT", "0x100",
     "VGA400_HEAP_LIMIT=0x100: not a number of bytes (decimal digits only)"},
    {"HeapLimitLeadingSpace", "VGA400_HEAP_LIMIT", " 100",
     "VGA400_HEAP_LIMIT= 100: not a number of bytes (decimal digits only)"},
    {"HeapLimitTrailingSpace", "VGA400_HEAP_LIMIT", "100 ",
     "VGA400_HEAP_LIMIT=100 : not a number of bytes (decimal digits only)"},
    {"HeapLimitPlusSign", "VGA400_HEAP_LIMIT", "+5",
     "VGA400_HEAP_LIMIT=+5: not a number of bytes (decimal digits only)"},
    {"HeapLimitExponent", "VGA400_HEAP_LIMIT", "1e6",
     "VGA400_HEAP_LIMIT=1e6: not a number of bytes (decimal digits only)"},
    {"HeapLimitFarTooLarge", "VGA400_HEAP_LIMIT", "99999999999999999999999",
     "VGA400_HEAP_LIMIT=99999999999999999999999: more than the largest count of bytes, 18446744073709551615"},
    {"HeapLimitOneTooLarge", "VGA400_HEAP_LIMIT", "18446744073709551616",
     "VGA400_HEAP_LIMIT=18446744073709551616: more than the largest count of bytes, 18446744073709551615"},
    {"KeysEscapeWithOneHexDigit", "VGA400_KEYS", "\\x4",
     "VGA400_KEYS=\\x4: byte 1: \"\\x\" must be followed by two hex digits"},
    {"KeysEscapeWithANonHexDigit", "VGA400_KEYS", "ab\\x4g",
     "VGA400_KEYS=ab\\x4g: byte 3: \"\\x\" must be followed by two hex digits"},
    {"KeysLoneBackslashAtTheEnd", "VGA400_KEYS", "ab\\",
     "VGA400_KEYS=ab\\: byte 3: a lone \"\\\" at the end (a backslash is \"\\\\\")"},
    {"KeysUnknownEscape", "VGA400_KEYS", "a\\q",
     "VGA400_KEYS=a\\q: byte 2: \"\\\" must be followed by \"x\" and two hex digits, or by \"\\\""},
    {"KeysCapitalX", "VGA400_KEYS", "\\X41",
     "VGA400_KEYS=\\X41: byte 1: \"\\\" must be followed by \"x\" and two hex digits, or by \"\\\""},
    {"KeysCharacterOutsideCodePage437", "VGA400_KEYS", "a\u20ac",
     "VGA400_KEYS=a\u20ac: byte 2: \"\u20ac\" has no code in code page 437"},
    {"KeysStrayContinuationByte", "VGA400_KEYS", "\xff", "VGA400_KEYS=\xff: byte 1: not well-formed UTF-8"},
    {"KeysCutShortCharacter", "VGA400_KEYS", "\u00e9\xc3", "VGA400_KEYS=\u00e9\xc3: byte 3: not well-formed UTF-8"},
    {"KeysOverlongSlash", "VGA400_KEYS", "\xc0\xaf", "VGA400_KEYS=\xc0\xaf: byte 1: not well-formed UTF-8"},
    {"PaceUnknown", "VGA400_PACE", "slow", "VGA400_PACE=slow: not real or fast"},
    {"PaceInCapitals", "VGA400_PACE", "Fast", "VGA400_PACE=Fast: not real or fast"},
    {"DisplayUnknown", "VGA400_DISPLAY", "x11", "VGA400_DISPLAY=x11: not auto, window or none"},
    {"DisplayInCapitals", "VGA400_DISPLAY", "Window", "VGA400_DISPLAY=Window: not auto, window or none"},
};

class BadSettingTest : public ::testing::TestWithParam<BadSetting> {};

TEST_P(BadSettingTest, IsRejectedWithAMessageNamingTheVariableAndTheValue) {
    const BadSetting& c = GetParam();
    // Comparing the whole vector also requires that the one bad value gives exactly one error,
    // without the "vga400: " prefix that the program's output has.
    EXPECT_EQ(read({{c.variable, c.value}}).errors, std::vector<std::string>{c.message});
}

TEST_P(BadSettingTest, EndsTheProgramBeforeItStartsWithStatus2) {
    const BadSetting& c = GetParam();
    test::ProgramRun run = test::run_program("ovak2", "x", test::make_temp_dir("bad-setting"), {{c.variable, c.value}});
    EXPECT_EQ(run.exit_status, kBadSettingsStatus);
    EXPECT_EQ(run.err, std::string("vga400: ") + c.message + "\n");
    EXPECT_EQ(run.out, "");
    // The same program and key with usable settings leave one snapshot, as
    // EmptyValuesLetAProgramRunAsWithoutThem checks, so an empty list here shows that the run
    // ended before its key wait.
    EXPECT_TRUE(run.snapshots.empty()) << "no key wait is reached";
}

INSTANTIATE_TEST_SUITE_P(Settings, BadSettingTest, ::testing::ValuesIn(kBadSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, EveryBadSettingIsNamedNotOnlyTheFirst) {
    test::ProgramRun run = test::run_program("ovak2", "x", test::make_temp_dir("bad-settings"),
                                             {{"VGA400_PACE", "slow"}, {"VGA400_HEAP_LIMIT", "-1"}});
    EXPECT_EQ(run.exit_status, kBadSettingsStatus);
    // The whole text is compared, so the order is fixed too: the pace line comes before the heap
    // limit line.
    EXPECT_EQ(run.err,
              "vga400: VGA400_PACE=slow: not real or fast\n"
              "vga400: VGA400_HEAP_LIMIT=-1: not a number of bytes (decimal digits only)\n");
}

TEST(Settings, TheHeapLimitIsDecimalWhateverItsLeadingZeros) {
    // Read as octal, 0100000 would be 32768, not 100000. A limit of "0" is a real value of zero
    // bytes, unlike an empty one. The last case is 2^64 - 1, the largest accepted;
    // HeapLimitOneTooLarge holds its neighbour.
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"0100000", 100000},
        {"0", 0},
        {"524289", 524289},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto& [value, bytes] : cases) {
        SettingsReading reading = read({{"VGA400_HEAP_LIMIT", value}});
        EXPECT_TRUE(reading.errors.empty()) << value;
        EXPECT_EQ(reading.settings.heap_limit, bytes) << value;
    }
}

TEST(Settings, AnEmptyValueMeansTheSettingIsNotSet) {
    Variables empty;
    // A new setting is covered here only once its name is added to this list and its field is
    // checked below.
    for (const char* name : {"VGA400_DISPLAY", "VGA400_PACE", "VGA400_KEYS", "VGA400_SNAPSHOTS", "VGA400_FRAMES",
                             "VGA400_TRACE", "VGA400_HEAP_LIMIT"})
        empty[name] = "";
    SettingsReading reading = read(empty);
    // Display and heap limit are compared with a default-constructed Settings, so the test still
    // holds if those defaults change.
    const Settings defaults;
    EXPECT_TRUE(reading.errors.empty());
    EXPECT_EQ(reading.settings.display, defaults.display);
    EXPECT_FALSE(reading.settings.pace);
    // An empty VGA400_KEYS counts as no script at all, not as a script that holds no keys.
    EXPECT_FALSE(reading.settings.keys) << "keys come from the window or standard input";
    EXPECT_EQ(reading.settings.snapshots_dir, "");
    EXPECT_EQ(reading.settings.frames_dir, "");
    EXPECT_EQ(reading.settings.trace_path, "");
    EXPECT_EQ(reading.settings.heap_limit, defaults.heap_limit);
}

TEST(Settings, EmptyValuesLetAProgramRunAsWithoutThem) {
    test::ProgramRun run = test::run_program(
        "ovak2", "x", test::make_temp_dir("empty-settings"),
        {{"VGA400_PACE", ""}, {"VGA400_HEAP_LIMIT", ""}, {"VGA400_TRACE", ""}, {"VGA400_FRAMES", ""}});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The single key x answers the program's one key wait, and each wait leaves one snapshot.
    EXPECT_EQ(run.snapshots.size(), 1u);
}

TEST(KeyScript, OneCharacterAKeyEscapesAndCodePage437) {
    struct Case {
        const char* script;
        std::vector<std::uint8_t> codes;
    };
    // Doubled backslashes are C++ escapes: "\\x03" is the four-character script \x03, while "\x03"
    // is the raw byte, and both give code 3. An escape takes exactly two hex digits in either
    // case, so \xfF! leaves the ! as a key. In \\x41 the pair of backslashes is used up first,
    // giving one backslash, and x41 is then three plain keys. Code 0x00 is an ordinary entry in
    // the list and does not end it.
    const Case cases[] = {
        {"ab", {'a', 'b'}},
        {"\\x00\\x48", {0x00, 0x48}},
        {"\\x03", {0x03}},
        {"\x03", {0x03}},
        {"\\xfF!", {0xFF, '!'}},
        {"\\\\x41", {'\\', 'x', '4', '1'}},
        {"\\\\\\\\", {'\\', '\\'}},
        {"\u00e9", {0x82}},                          // e acute
        {"\u00fc\u2591\u00df", {0x81, 0xB0, 0xE1}},  // u umlaut, light shade, sharp s
        {"\u00a0", {0xFF}},                          // no-break space
    };
    for (const Case& c : cases) {
        KeyScript script = parse_key_script(c.script);
        EXPECT_EQ(script.codes, c.codes) << c.script;
        EXPECT_EQ(script.error, "") << c.script;
    }
}

}  // namespace
}  // namespace vga400
