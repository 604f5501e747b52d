/*
 * Ties list membership to the base part's lifetime, so a control is listed before its derived part
 * exists and until after that part is gone.
 */
#include "editor/controls/RegisteredControl.h"

#include <algorithm>

namespace tarvelo::ui
{
RegisteredControl::RegisteredControl (ControlEnvironment& environment)
    : env (&environment)
{
    if (env->registeredControls != nullptr)
        env->registeredControls->push_back (this);
}

RegisteredControl::~RegisteredControl()
{
    if (auto* list = env->registeredControls)
        list->erase (std::remove (list->begin(), list->end(), this), list->end());
}
} // namespace tarvelo::ui
