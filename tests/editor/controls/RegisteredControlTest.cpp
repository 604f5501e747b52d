/*
 * Checks that a control enters the list its environment points to when it is built and leaves it
 * when it is destroyed. A bare subclass with an empty refresh is enough, since just the base
 * class's constructor and destructor are under test. Where a test has a list, the list and the
 * environment are declared before the controls, so they outlive them and the destructors still
 * have a list to edit.
 */
#include "editor/controls/RegisteredControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <optional>

namespace tarvelo::ui
{
namespace
{
struct Control final : RegisteredControl
{
    using RegisteredControl::RegisteredControl;
    void refreshFromModel() override {}
};

TEST (RegisteredControl, WithoutAListNothingIsRegisteredAndDestructionTouchesNothing)
{
    ControlEnvironment environment;
    std::optional<Control> control;
    // The optional lets the destructor run at a chosen point, with the environment still alive for
    // the second check.
    control.emplace (environment);
    EXPECT_EQ (environment.registeredControls, nullptr);
    control.reset();
    EXPECT_EQ (environment.registeredControls, nullptr);
}

TEST (RegisteredControl, ControlsRegisterInConstructionOrder)
{
    std::vector<RegisteredControl*> list;
    ControlEnvironment environment;
    environment.registeredControls = &list;

    Control first (environment), second (environment);
    EXPECT_THAT (list, testing::ElementsAre (&first, &second));
}

TEST (RegisteredControl, AControlListedTwiceLeavesTheListEntirely)
{
    std::vector<RegisteredControl*> list;
    ControlEnvironment environment;
    environment.registeredControls = &list;

    Control kept (environment);
    {
        Control twice (environment);
        // Entries added by hand give both addresses a duplicate. When the scope ends, {kept,
        // twice, kept, twice} must become {kept, kept}, so erasing just the first match would
        // fail.
        list.push_back (&kept);
        list.push_back (&twice);
        ASSERT_THAT (list, testing::ElementsAre (&kept, &twice, &kept, &twice));
    }
    EXPECT_THAT (list, testing::ElementsAre (&kept, &kept));
}

TEST (RegisteredControl, DestructionInAnyOrderKeepsTheOthersInTheirOrder)
{
    constexpr size_t kCount = 4;
    std::array<size_t, kCount> order {};
    // next_permutation returns false once it wraps round to sorted order, so the sorted start is
    // what makes the loop visit all 4! = 24 orders.
    std::iota (order.begin(), order.end(), 0);

    do
    {
        std::vector<RegisteredControl*> list;
        ControlEnvironment environment;
        environment.registeredControls = &list;

        std::array<std::unique_ptr<Control>, kCount> controls;
        for (auto& control : controls)
            control = std::make_unique<Control> (environment);

        for (const auto index : order)
        {
            controls[index].reset();
            std::vector<RegisteredControl*> expected;
            for (const auto& control : controls)
                if (control != nullptr)
                    expected.push_back (control.get());
            ASSERT_EQ (list, expected) << "after destroying control " << index;
        }
    } while (std::next_permutation (order.begin(), order.end()));
}
} // namespace
} // namespace tarvelo::ui
