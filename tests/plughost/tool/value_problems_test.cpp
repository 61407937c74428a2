// What is wrong with an option's value, said exactly; nothing for a good one.
#include <gtest/gtest.h>

#include <climits>

#include "plughost/tool/value_problems.h"

TEST(ValueProblems, SayWhatIsWrongWithTheValue) {
    struct Case {
        std::string problem;
        const char* says;  // empty: the value is fine
    };
    // The wording separates a number of the wrong sort (1.5, 1e3) from text that is no plain
    // decimal number (ten, 0x10). The 20-digit values exceed even 64 bits and must still be
    // reported as above or below the limit. In a chunk, N sets the upper limit of K, so 9/8 blames
    // K while 1/0 blames N. A region names the faulty field by position: the second is Y0, the
    // third X1, the fourth Y1.
    const Case cases[] = {
        {wholeNumberProblem("7", 1, 100), ""},
        {wholeNumberProblem("+7", 1, 100), ""},
        {wholeNumberProblem("", 1, 100), "the value is empty"},
        {wholeNumberProblem("1.5", 1, 100), "'1.5' is not a whole number"},
        {wholeNumberProblem("1e3", 1, 100), "'1e3' is not a whole number"},
        {wholeNumberProblem("ten", 1, 100), "'ten' is not a number"},
        {wholeNumberProblem("0x10", 1, 100), "'0x10' is not a number"},
        {wholeNumberProblem("0", 1, 100), "0 is below 1, the smallest it takes"},
        {wholeNumberProblem("101", 1, 100), "101 is above 100, the largest it takes"},
        {wholeNumberProblem("99999999999999999999", INT_MIN, INT_MAX), "is above 2147483647"},
        {wholeNumberProblem("-99999999999999999999", INT_MIN, INT_MAX), "is below -2147483648"},
        {frameRangeProblem("1-10"), ""},
        {frameRangeProblem("7"), ""},
        {frameRangeProblem("-5--1"), ""},
        {frameRangeProblem("5-1"), "'5-1' runs backwards: 5 is after 1"},
        {frameRangeProblem("1-x"), "in '1-x', 'x' is not a number"},
        {frameRangeProblem("0-2147483648"), "2147483648 is above 2147483647"},
        {frameRangeProblem("1.5"), "'1.5' is not a whole number"},
        {frameRateProblem("24000/1001"), ""},
        {frameRateProblem("24000/0"), "'24000/0' divides by '0'"},
        {frameRateProblem("fast"), "'fast' is not a finite decimal number"},
        {frameRateProblem("0"), "'0' is not above 0"},
        {frameRateProblem("1e9"), "at most 1e+06"},
        {chunkProblem("2/8"), ""},
        {chunkProblem("8/8"), ""},
        {chunkProblem("9/8"), "K: 9 is above 8, the largest it takes"},
        {chunkProblem("0/8"), "K: 0 is below 1"},
        {chunkProblem("1/0"), "N: 0 is below 1"},
        {chunkProblem("1-8"), "'1-8' has no '/' between K and N"},
        {chunkProblem("a/8"), "K: 'a' is not a number"},
        {regionProblem("0,-4,1919,1079"), ""},
        {regionProblem("1,2,3"), "'1,2,3' holds 3 numbers, not 4"},
        {regionProblem("1,2,3,4,5"), "holds 5 numbers, not 4"},
        {regionProblem("1,2,,4"), "X1: the value is empty"},
        {regionProblem("1,2.5,3,4"), "Y0: '2.5' is not a whole number"},
        {regionProblem("1,2,3,99999999999"), "Y1: 99999999999 is above 2147483647"},
    };
    for (const Case& c : cases) {
        // A good value needs its own branch: find with an empty text matches at position 0 of any
        // message, so the check below would pass even if a problem were reported.
        if (!*c.says) {
            EXPECT_EQ(c.problem, "");
            continue;
        }
        // Only a part of the message is required, so rows can leave out the words around it.
        EXPECT_NE(c.problem.find(c.says), std::string::npos) << c.problem;
    }
}
