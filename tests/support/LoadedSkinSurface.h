#pragma once

#include "skin/session/NativeSkinSurface.h"

#include "support/KitSkinPackage.h"

#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

// A native skin surface over a kit package, sized to the canvas, that records every repaint and
// reads each control's value from a map by control id. [message thread]
namespace tarvelo::test
{
class RecordingSkinSurface final : public skin::native::NativeSkinSurface
{
public:
    explicit RecordingSkinSurface (std::map<juce::String, float>& values)
        : NativeSkinSurface ([&values] (juce::StringRef id, const juce::StringArray&) { return values[juce::String (id)]; })
    {
    }

    std::vector<juce::Rectangle<int>> repaints;

    // Polls until the newest load is taken.
    bool pollUntilLoaded()
    {
        for (int i = 0; i < 20'000 && loadState().loading; ++i)
        {
            pollLoader();
            if (loadState().loading)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return ! loadState().loading;
    }

    // The surface painted into an image of its size.
    [[nodiscard]] juce::Image painted()
    {
        juce::Image image (juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        paint (g);
        return image;
    }

protected:
    void repaintArea (juce::Rectangle<int> area) override { repaints.push_back (area); }
};

struct LoadedSkinSurface
{
    KitSkinPackage kit;
    std::map<juce::String, float> values;
    std::unique_ptr<RecordingSkinSurface> surface = std::make_unique<RecordingSkinSurface> (values);

    // Writes the kit and loads it into the surface, sized to the canvas; false when it did not load.
    bool load()
    {
        kit.write();
        surface->setSize (kit.writer.profile().canvasWidth(), kit.writer.profile().canvasHeight());
        surface->startLoad (kit.written.manifest, kit.currentSha256(), nullptr);
        return surface->pollUntilLoaded() && surface->package() != nullptr;
    }
};
} // namespace tarvelo::test
