#pragma once

#include "editor/controls/BoundControl.h"
#include "editor/controls/ControlEnvironment.h"

// The mix-in every bound control inherits beside its component base: it keeps the environment the
// control was built with and holds the control in the environment's refresh list for its lifetime.
// The list must outlive the control. [message]
namespace tarvelo::ui
{
class RegisteredControl : public BoundControl
{
public:
    // Appends the control to the environment's list when it has one.
    explicit RegisteredControl (ControlEnvironment& environment);
    // Removes every occurrence of the control from that list; the others keep their order.
    ~RegisteredControl() override;

    RegisteredControl (const RegisteredControl&) = delete;
    RegisteredControl& operator= (const RegisteredControl&) = delete;

protected:
    ControlEnvironment* const env;
};
} // namespace tarvelo::ui
