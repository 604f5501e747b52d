#pragma once

#include "editor/support/ShowingCheck.h"

namespace tarvelo::test
{
// Answers the editor's showing check with the given function (or a fixed answer) while the scope
// lasts; the replaced check returns when it ends. Message thread.
class ScopedShowingOverride
{
public:
    explicit ScopedShowingOverride (ui::ShowingCheck check) : previous (ui::replaceShowingCheck (std::move (check))) {}

    explicit ScopedShowingOverride (bool showing)
        : ScopedShowingOverride (ui::ShowingCheck ([showing] (const juce::Component&) { return showing; }))
    {
    }

    ~ScopedShowingOverride() { ui::replaceShowingCheck (std::move (previous)); }

private:
    ui::ShowingCheck previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedShowingOverride)
};
} // namespace tarvelo::test
