// The tool's option values: whole texts only, the 32-bit range, finite numbers.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

#include "plughost/tool/option_values.h"

TEST(OptionValues, WholeNumbersInThe32BitRange) {
    struct Case {
        const char* text;
        bool valid;
        int value;
    };
    // Both ends of int are taken, and 2147483648, one past the top, is refused instead of wrapped
    // or clamped. A leading sign needs digits after it; a leading space, hex digits or a decimal
    // point make the whole text invalid.
    const Case cases[] = {
        {"0", true, 0},
        {"+7", true, 7},
        {"-2147483648", true, INT_MIN},
        {"2147483647", true, INT_MAX},
        {"2147483648", false, 0},
        {"99999999999", false, 0},
        {"", false, 0},
        {"12x", false, 0},
        {" 5", false, 0},
        {"1.0", false, 0},
        {"0x10", false, 0},
        {"+", false, 0},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(parseInt32(c.text, value), c.valid) << c.text;
        // A refused text is judged by the return value alone, so the 0 in its row is never
        // compared.
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(OptionValues, FiniteDecimalNumbersOnly) {
    struct Case {
        const char* text;
        bool valid;
    };
    // strtod would also take nan, inf and the hex form 0x1p3, so these rows hold the parser to a
    // narrower grammar. 1e308 still fits below DBL_MAX, about 1.8e308, while 1e309 overflows.
    const Case cases[] = {{"2.5", true},    {"-0.02", true}, {"1e3", true},  {"+4", true},    {"1e308", true},
                          {"1e309", false}, {"nan", false},  {"inf", false}, {"-inf", false}, {"0x1p3", false},
                          {"", false},      {"3,5", false},  {"2.5 ", false}};
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(parseFiniteNumber(c.text, value), c.valid) << c.text;
    }
}

TEST(OptionValues, NumberTextIsShortAndReadsBackAsTheSameNumber) {
    const double values[] = {2.5, 0.1, -0.02, 0.0, 3.0, 1e260, 1e308, DBL_MAX, -2.2250738585072014e-308, 5e-324};
    for (double value : values) {
        const std::string text = numberText(value);
        double back = 0;
        // -2.2250738585072014e-308 uses the bound up exactly: the sign, 17 digits, the point and
        // the five characters of e-308 make 24.
        EXPECT_LE(text.size(), 24u) << text;
        EXPECT_TRUE(parseFiniteNumber(text, back)) << text;
        EXPECT_EQ(back, value) << text;
    }
    EXPECT_EQ(numberText(2.5), "2.5");
    EXPECT_EQ(numberText(3.0), "3");
}

TEST(OptionValues, FrameRangesAreCheckedBeforeAnyLoop) {
    struct Case {
        const char* text;
        bool valid;
        int first, last;
    };
    // A dash is both sign and separator: in -5--1 the first is a sign, the second separates and
    // the third is a sign again, giving -5 and -1. A lone number is a range of one frame, so -7
    // means frame -7.
    const Case cases[] = {
        {"1-10", true, 1, 10},
        {"5-5", true, 5, 5},
        {"-5--1", true, -5, -1},
        {"-3-2", true, -3, 2},
        {"2147483646-2147483647", true, 2147483646, 2147483647},
        {"10-1", false, 0, 0},
        {"0-2147483648", false, 0, 0},
        {"1-", false, 0, 0},
        {"-", false, 0, 0},
        {"7", true, 7, 7},
        {"-7", true, -7, -7},
        {"7x", false, 0, 0},
        {"1-2-3", false, 0, 0},
    };
    for (const Case& c : cases) {
        int first = 0, last = 0;
        EXPECT_EQ(parseFrameRange(c.text, first, last), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(first, c.first) << c.text;
        }
        if (c.valid) {
            EXPECT_EQ(last, c.last) << c.text;
        }
    }
}

TEST(OptionValues, ChunksSplitARangeIntoContiguousPiecesThatCoverIt) {
    for (int count : {1, 3, 4, 7}) {
        for (auto [first, last] :
             {std::pair{1, 10}, std::pair{-3, 3}, std::pair{INT_MAX - 5, INT_MAX}, std::pair{INT_MIN, INT_MIN + 2}}) {
            // Wider than int because a range may end at INT_MAX, where b + 1 is 2147483648.
            long long next = first;
            for (int index = 1; index <= count; ++index) {
                long long a = 0, b = 0;
                // With more pieces than frames some are empty: three frames from INT_MIN in 7
                // pieces leave at least four. An empty piece must come back with b equal to a - 1,
                // so that next stays where it is.
                chunkOfRange(first, last, index, count, a, b);
                EXPECT_EQ(a, next) << first << ".." << last << " " << index << "/" << count;
                next = b + 1;
            }
            EXPECT_EQ(next, static_cast<long long>(last) + 1) << first << ".." << last << " in " << count;
        }
    }
    int index = 0, count = 0;
    EXPECT_TRUE(parseChunk("2/4", index, count));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(count, 4);
    // The index counts from 1 up to and including the count, so 0/4 and 5/4 both fall outside.
    for (const char* bad : {"0/4", "5/4", "1/0", "4", "1/-2", "a/b", "1/4x"})
        EXPECT_FALSE(parseChunk(bad, index, count)) << bad;
}

TEST(OptionValues, RegionsTakeFourWholeNumbers) {
    std::array<int, 4> region{};
    ASSERT_TRUE(parseRegion("0,-4,1919,1079", region));
    EXPECT_EQ(region, (std::array<int, 4>{0, -4, 1919, 1079}));
    // An empty field is an error, not a zero, and each number must fit an int.
    for (const char* bad : {"1,2,3", "1,2,3,4,5", "1,2,,4", "a,b,c,d", "1,2,3,99999999999", ""})
        EXPECT_FALSE(parseRegion(bad, region)) << bad;
}

TEST(OptionValues, FrameRatesAreNumbersOrRatiosAboveZero) {
    struct Case {
        const char* text;
        bool valid;
        double rate;
    };
    // A ratio is divided out, so 24000/1001 gives about 23.976, and both of its parts must be
    // there. The upper limit lies somewhere from 1000000, still taken, to below 1e7, refused.
    const Case cases[] = {
        {"25", true, 25},
        {"29.97", true, 29.97},
        {"24000/1001", true, 24000.0 / 1001},
        {"30000/1001", true, 30000.0 / 1001},
        {"1000000", true, 1e6},
        {"0", false, 0},
        {"-24", false, 0},
        {"24000/0", false, 0},
        {"24000/-1", false, 0},
        {"24000/", false, 0},
        {"/1001", false, 0},
        {"1e7", false, 0},
        {"nan", false, 0},
        {"24/1/2", false, 0},
    };
    for (const Case& c : cases) {
        double rate = 0;
        EXPECT_EQ(parseFrameRate(c.text, rate), c.valid) << c.text;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(rate, c.rate) << c.text;
        }
    }
}
