#include "platform/EnvironmentText.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvelo::platform
{
namespace
{
constexpr const char* kVariable = "QUORVANE_TEST_ENVIRONMENT_TEXT";

std::optional<juce::String> valueOf (const char* raw)
{
    ::setenv (kVariable, raw, 1);
    const auto value = environmentText (kVariable);
    ::unsetenv (kVariable);
    return value;
}
} // namespace

// A value that is not UTF-8 overflowed the framework's copy of it (a stray byte decodes as the end).
TEST (EnvironmentText, ReadsUtf8ValuesAndNoneForOthersOrWhenUnset)
{
    EXPECT_EQ (valueOf ("/home/me/Pr\xc3\xa9sets"), juce::String::fromUTF8 ("/home/me/Pr\xc3\xa9sets"));
    EXPECT_EQ (valueOf (""), juce::String());
    EXPECT_EQ (valueOf ("/home/\x80" "abcdefghijklmnopqrstuvwxyz"), std::nullopt);
    EXPECT_EQ (valueOf ("/home/ab\xc0\x80" "cdefghijklmnopqrstuvwxyz"), std::nullopt);
    ::unsetenv (kVariable);
    EXPECT_EQ (environmentText (kVariable), std::nullopt);
}
} // namespace tarvelo::platform
