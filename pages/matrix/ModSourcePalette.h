#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "pages/matrix/MatrixMacroArtwork.h"
#include "pages/matrix/ModSourcePaletteLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace tarvelo::ui044
{
class EditorAction;
class MacroSourceCaption;
class ParameterValue;
} // namespace tarvelo::ui044

// The matrix page's left column: source tiles that select a source on a click and drag it onto a
// row or a control, the four macro knobs with their name captions, the keytrack centre and the
// action that opens the utility envelope. [message]
namespace tarvelo::ui
{
class ModMatrixPage;
class ParameterRotary;

inline constexpr const char* kMacroIndexProperty = "matrix.macro.index";

// The frame of a strip (sorted by value, not empty) that shows position: the nearest one, ties
// going to the lower frame; positions outside 0..1 are clamped.
[[nodiscard]] std::size_t nearestFrame (const std::vector<skin::native::ValueFrame>& strip, float position);

class ModSourcePalette : public juce::Component
{
public:
    // Draws the macro knobs from their artwork once loaded, nothing while it loads, else as the
    // page draws knobs.
    class MacroLook : public juce::LookAndFeel_V4
    {
    public:
        explicit MacroLook (wireframe::QuorvaneLookAndFeel& fallbackLook) : fallback (&fallbackLook) {}

        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                               float startAngle, float endAngle, juce::Slider& slider) override;

        void setArtwork (std::shared_ptr<const skin::native::MatrixMacroArtwork> loaded) { artwork = std::move (loaded); }
        void setLoading (bool isLoading) noexcept { loading = isLoading; }
        [[nodiscard]] bool isLoading() const noexcept { return loading; }
        [[nodiscard]] const std::shared_ptr<const skin::native::MatrixMacroArtwork>& getArtwork() const noexcept
        {
            return artwork;
        }

    private:
        wireframe::QuorvaneLookAndFeel* fallback;
        std::shared_ptr<const skin::native::MatrixMacroArtwork> artwork;
        bool loading = false;
    };

    ModSourcePalette (ModMatrixPage& page, ControlEnvironment& environment);
    ~ModSourcePalette() override;

    // After every state push: the macro knobs, the keytrack centre and the macro names follow the
    // model.
    void refreshControls();
    // Repaints the knobs, after the artwork or the loading flag changed.
    void repaintKnobs();

    [[nodiscard]] int itemAt (juce::Point<int> point) const;
    [[nodiscard]] palette::Placement placement() const;

    [[nodiscard]] MacroLook& getMacroLook() noexcept { return macroLook; }
    [[nodiscard]] ParameterRotary& getKnob (int macro) const { return *knobs[(size_t) macro]; }
    [[nodiscard]] ui044::MacroSourceCaption& getCaption (int macro) const { return *captions[(size_t) macro]; }
    [[nodiscard]] ui044::ParameterValue& getKeytrackCentre() const { return *keytrackCentre; }
    [[nodiscard]] ui044::EditorAction& getUtilityAction() const { return *utilityAction; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    void paintProductionPanel (juce::Graphics& g, const palette::Placement& at) const;
    void paintHeadings (juce::Graphics& g, const palette::Placement& at) const;
    void paintTiles (juce::Graphics& g, const palette::Placement& at) const;

    MacroLook macroLook;
    ModMatrixPage* page;
    ControlEnvironment* environment;
    std::array<std::unique_ptr<ParameterRotary>, palette::kMacros> knobs;
    std::array<std::unique_ptr<ui044::MacroSourceCaption>, palette::kMacros> captions;
    std::unique_ptr<ui044::ParameterValue> keytrackCentre;
    std::unique_ptr<ui044::EditorAction> utilityAction;
    int pressedItem = -1;
    bool dragStarted = false;
};
} // namespace tarvelo::ui
