/*
 * Tests two string helpers, one that cuts text at a delimiter and one that reads an integer and
 * answers bad input with a number instead of an error. Tables of cases feed both, and a separate
 * test covers what split does to its arguments.
 */
#include "core/CommonUtils.h"

#include <gtest/gtest.h>
#include <limits>

namespace velmora {
namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    std::string text;
    std::string delimiter;
    Pieces pieces;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" at \"" << c.delimiter << '"';
}

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, CutsAtEveryDelimiterKeepingEmptyPieces) {
    // split changes its text argument, so the test hands it a copy of the const parameter.
    std::string text = GetParam().text;
    Pieces out;
    CommonUtils::split(text, GetParam().delimiter, out);
    EXPECT_EQ(out, GetParam().pieces);
}

// The results follow from a delimiter being added at the end before cutting: "a,b," becomes
// "a,b,,", which yields a, b and an empty piece. Matches are taken from the left without overlap,
// and an empty delimiter leaves the text whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    testing::Values(SplitCase{"a,,b", ",", {"a", "", "b"}}, SplitCase{"", ",", {""}},
                    SplitCase{",", ",", {"", ""}}, SplitCase{"a,b,", ",", {"a", "b", ""}},
                    SplitCase{"3:1", ":", {"3", "1"}}, SplitCase{"a::b:c", "::", {"a", "b:c"}},
                    SplitCase{"a:::b", "::", {"a", ":b"}}, SplitCase{"abc", "", {"abc"}}));

TEST(Split, AppendsToTheListAndGrowsTheText) {
    std::string text = "x,y";
    Pieces out{"kept"};
    CommonUtils::split(text, ",", out);
    EXPECT_EQ(out, (Pieces{"kept", "x", "y"}));
    EXPECT_EQ(text, "x,y,");
}

struct NumberCase {
    std::string text;
    int value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ToInt : public testing::TestWithParam<NumberCase> {};

TEST_P(ToInt, ReadsLeniently) {
    EXPECT_EQ(CommonUtils::toInt(GetParam().text), GetParam().value);
}

// Leading blanks and one sign are accepted, then digits up to the first other character; no digits
// gives 0. Values beyond int stop at its limits: 4294967299 is 2^32 + 3 and would come out as 3 if
// it wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToInt,
    testing::Values(NumberCase{"7", 7}, NumberCase{"  \t42", 42}, NumberCase{"-3", -3}, NumberCase{"+5", 5},
                    NumberCase{"12abc", 12}, NumberCase{"3 4", 3}, NumberCase{"", 0}, NumberCase{"x", 0},
                    NumberCase{"-", 0}, NumberCase{" - 4", 0}, NumberCase{"--4", 0}, NumberCase{"007", 7},
                    NumberCase{"2147483647", std::numeric_limits<int>::max()},
                    NumberCase{"-2147483648", std::numeric_limits<int>::min()},
                    NumberCase{"4294967299", std::numeric_limits<int>::max()},
                    NumberCase{"99999999999999999999999999", std::numeric_limits<int>::max()},
                    NumberCase{"-99999999999999999999999999", std::numeric_limits<int>::min()}));

} // namespace
} // namespace velmora
