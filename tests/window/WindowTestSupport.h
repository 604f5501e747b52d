#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace tarvelo::test
{
// Window tests need a display: scripts/test runs them under xvfb-run with the window-manager
// atoms created first.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "window tests run under xvfb-run (see scripts/test)";
    }
};
} // namespace tarvelo::test
