// The entry point's outcome when the input card file is missing.
#include "mero/merof95.h"

#include <gtest/gtest.h>

TEST(EntryPoint, MissingInputReturnsNoInput)
{
    const char in[] = "no_such_card_file.tvk";
    const char out[] = "no_such_card_file.tvo";
    EXPECT_EQ(MEROF95(in, sizeof in - 1, out, sizeof out - 1, "x.tvd", 5, "xPeak.tvk", 9), MEROF95_NO_INPUT);
}
