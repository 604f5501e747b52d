#pragma once

#include "tools/skinkit/EffectsPageMeasurement.h"
#include "tools/skinkit/KeyboardArtWriter.h"
#include "tools/skinkit/PageMeasurer.h"

#include <array>
#include <memory>

// The r73 main and effects pages on a detached model over a real parameter tree, measured and
// rendered offscreen over the silver plate with their live controls hidden. [message thread]
namespace tarvelo::skin::builtin
{
struct KeyboardRender
{
    kit::KeyboardArtLayout layout;     // one strip per white key, holding its neighbours
    std::array<kit::Picture, 32> frames; // frame m: the keys held whose (note − first) mod 5 is a bit of m
};

struct MainPageRender
{
    kit::PageMeasurement measurement;
    juce::var projection;    // the measured projection, with the One Note header placed
    kit::Picture background; // the canvas: the plate under the page, its live controls and displays hidden
    KeyboardRender keyboard;
};

struct EffectsPageRender
{
    kit::EffectsPageMeasurement measurement;
    kit::PageMeasurement sourceComponents;
    kit::Picture chassis;                // the canvas without the pedal modules
    std::array<kit::Picture, 5> modules; // each module's rectangle at its default place, by engine
    KeyboardRender keyboard;
};

// Sets the embedded face as the default typeface; throws std::runtime_error when that leaves no
// face that draws glyphs.
void useEmbeddedFacesOnly();

class SilverConsolePages
{
public:
    // The plate's channels scaled by the tint.
    explicit SilverConsolePages (std::array<float, 3> plateTint);
    ~SilverConsolePages();

    [[nodiscard]] MainPageRender renderMain() const;
    [[nodiscard]] EffectsPageRender renderEffects() const;

private:
    struct Pages;
    std::unique_ptr<Pages> pages;
    std::array<float, 3> tint;
};
} // namespace tarvelo::skin::builtin
