/*
 * Covers three ways of reading a number from text: the whole text must be a number, a number may
 * be followed by other text, or a command word gives whatever number it starts with. The first two
 * refuse what is out of range, while the last clamps it to the nearest limit.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace std::string_literals;

TEST(NumberText, AWholeNumberAndNothingElse) {
    struct Case {
        std::string text;
        bool ok;
        i64 value;
    };
    // The s suffix covers both joined literals, so the last text is five bytes long; cut at its
    // NUL it would read as a valid 12.
    const Case cases[] = {
        {"0", true, 0},
        {"-12", true, -12},
        {"+7", true, 7},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},  // one past 64 bits
        {"-99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"5x", false, 0},
        {"1e3", false, 0},
        {"12\0"s "34", false, 0},  // a NUL byte does not end the number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case has 42 as its value, so a write on refusal would show.
        i64 value = 42;
        EXPECT_EQ(ReadNumber(c.text, INT64_MIN, INT64_MAX, &value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : 42);  // untouched when refused
    }
    i64 value = 0;
    EXPECT_TRUE(ReadNumber("60000", 1, 60000, &value));
    EXPECT_FALSE(ReadNumber("60001", 1, 60000, &value));
    EXPECT_FALSE(ReadNumber("0", 1, 60000, &value));
    int small = 0;
    EXPECT_TRUE(ReadNumber("-8192", -8192, 8192, &small));
    EXPECT_EQ(small, -8192);
}

TEST(NumberText, TheNumberALineStartsWith) {
    i64 value = 0;
    EXPECT_TRUE(ReadNumberAtStart("  -40 and more", INT16_MIN, INT16_MAX, &value));
    EXPECT_EQ(value, -40);
    EXPECT_FALSE(ReadNumberAtStart("x1", INT16_MIN, INT16_MAX, &value));
    // One past the 16-bit limit is refused, not clamped to 32767.
    EXPECT_FALSE(ReadNumberAtStart("32768", INT16_MIN, INT16_MAX, &value));
    EXPECT_FALSE(ReadNumberAtStart("99999999999999999999999", INT16_MIN, INT16_MAX, &value));
}

TEST(NumberText, CommandWordsReadAsAtoiWithoutOverflow) {
    // Reading stops at the x, leaving 640.
    EXPECT_EQ(LeadingNumber(" \t+640x480", INT32_MIN, INT32_MAX), 640);
    EXPECT_EQ(LeadingNumber("-3abc", INT32_MIN, INT32_MAX), -3);
    EXPECT_EQ(LeadingNumber("abc", INT32_MIN, INT32_MAX), 0);
    EXPECT_EQ(LeadingNumber("", INT32_MIN, INT32_MAX), 0);
    EXPECT_EQ(LeadingNumber("99999999999", INT32_MIN, INT32_MAX), INT32_MAX);
    EXPECT_EQ(LeadingNumber("-99999999999999999999999", INT32_MIN, INT32_MAX), INT32_MIN);
}
