#pragma once

#include "skin/session/NativeSkinSessionRig.h"
#include "support/ScopedShowingOverride.h"

#include <chrono>
#include <thread>

// The session rig with the session reported showing, so that tests drive the compositing poll
// themselves and wait for each of its jobs. [message thread]
namespace tarvelo::skin::native::test
{
struct CompositingRig : NativeSkinSessionRig
{
    // The control's rectangle in page (native) coordinates, as measured.
    [[nodiscard]] juce::Rectangle<int> measuredBounds (const juce::String& sourceId) const
    {
        for (const auto& control : measurement)
            if (control.sourceId == sourceId)
                return control.pageBounds;
        return {};
    }

    // The session's poll, then a wait until its job, if any, has finished.
    bool tick()
    {
        session->pollCompositing();
        return settle();
    }

    bool settle() const
    {
        for (int i = 0; i < 20'000 && session->isCompositing(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return ! session->isCompositing();
    }

    // Ticks until the job's result is shown: the post, then the poll that takes the result.
    bool composite() { return tick() && tick(); }

    [[nodiscard]] const std::vector<WidgetImage>& images() const { return surface().widgetImagesShown(); }

    [[nodiscard]] const WidgetImage* imageOf (const juce::String& id) const
    {
        for (const auto& image : images())
            if (image.id == id)
                return &image;
        return nullptr;
    }

    [[nodiscard]] NativeSkinSession::CompositeCounts counts() const { return session->compositeCounts(); }

    tarvelo::test::ScopedShowingOverride showing { true };
};
} // namespace tarvelo::skin::native::test
