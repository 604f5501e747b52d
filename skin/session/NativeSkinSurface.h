#pragma once

#include "skin/package/PackageLoader.h"
#include "skin/session/KeyStrips.h"
#include "skin/session/LoadState.h"
#include "skin/session/WidgetImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Draws a native skin over the main page: the background, each control patch's frame for its
// live value, the composited widget images, the foreground and the keyboard strips for the held
// notes. It owns the package loader, takes finished loads on its 30 Hz timer and repaints only
// what changes. It takes no mouse input. [message thread]
namespace tarvelo::skin::native
{
class NativeSkinSurface : public juce::Component, private juce::Timer
{
public:
    static constexpr const char* kComponentId = "quorvane.native-skin-surface";
    static constexpr int kTimerIntervalMs = 1000 / 30;
    static constexpr std::size_t kMaxWidgetImages = 512;
    static constexpr int kRepaintMargin = 2;

    using ValueSource = std::function<float (juce::StringRef id, const juce::StringArray& parameterIds)>;

    explicit NativeSkinSurface (ValueSource source);
    ~NativeSkinSurface() override;

    // Called after every completion taken; may destroy the surface.
    std::function<void()> onPackageChanged;

    void startLoad (const juce::File& manifest, const juce::String& expectedSha256, std::shared_ptr<const Package> current);

    [[nodiscard]] const LoadState& loadState() const noexcept { return state; }
    [[nodiscard]] std::shared_ptr<const Package> package() const { return shown; }

    // The canvas fitted into the bounds, aspect kept and centred; the identity without a package
    // or with an empty side.
    [[nodiscard]] juce::AffineTransform canvasTransform() const;

    // Installs a compositing result keyed by the shown generation; false (nothing changed) for
    // another key, a load in flight, too many images or one not inside the canvas.
    bool acceptWidgetImages (std::int64_t key, std::vector<WidgetImage>&& images);

    void setKeyStates (const HeldKeys& held);
    // The composited widget images shown now.
    [[nodiscard]] const std::vector<WidgetImage>& widgetImagesShown() const noexcept { return widgetImages; }

    // The timer's body: takes a finished load, then polls the value of every control patch.
    void pollLoader();

    void paint (juce::Graphics& g) override;

protected:
    // Every repaint of the surface, whole or partial, goes through here.
    virtual void repaintArea (juce::Rectangle<int> area);

private:
    void timerCallback() override;
    bool takeCompletion();
    void pollValues (bool accepted);
    void repaintCanvasRect (juce::Rectangle<int> canvasRect);
    [[nodiscard]] bool fitsCanvas (const WidgetImage& image) const;
    void repaintChangedImages (const std::vector<WidgetImage>& from, const std::vector<WidgetImage>& to);

    ValueSource valueSource;
    PackageLoader loader;
    std::shared_ptr<const Package> shown;
    LoadState state;
    std::vector<float> controlValues;
    std::vector<WidgetImage> widgetImages;
    HeldKeys keyStates {};
};

// The area repainted for a canvas rectangle: its enclosing rectangle under the transform, grown
// by the margin on every side.
juce::Rectangle<int> dirtyRectangle (const juce::AffineTransform& canvasTransform, juce::Rectangle<int> canvasRect);
} // namespace tarvelo::skin::native
