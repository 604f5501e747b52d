#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// The interface through which every page, control and skin reads and changes the sound.
// A control index is a parameter index 0..505. [message] for every slot.
namespace tarvelo::preview
{
class UiModel
{
public:
    virtual ~UiModel() = default;

    // Normalised 0..1; 0 for an index without a parameter.
    [[nodiscard]] virtual float getValue (std::uint16_t index) const = 0;
    // What the control should show (modulated values where the matrix moves them).
    [[nodiscard]] virtual float getDisplayValue (std::uint16_t index) { return getValue (index); }

    virtual void beginEdit (std::uint16_t index) = 0;
    virtual void setValue (std::uint16_t index, float normalised) = 0;
    virtual void endEdit (std::uint16_t index) = 0;
    [[nodiscard]] virtual juce::String getChoiceText (std::uint16_t) { return {}; }

    // On-screen keyboard; velocity 0..1.
    virtual void pressKey (std::uint8_t note, float velocity) = 0;
    virtual void releaseKey (std::uint8_t note) = 0;
    [[nodiscard]] virtual bool isKeyHeld (std::uint8_t) { return false; }

    // The peak of channel 0 or 1 since the last call, then 0.
    virtual float takeOutputPeak (std::size_t channel) = 0;

    [[nodiscard]] virtual juce::String getMacroName (std::size_t macro) { return "MACRO " + juce::String (macro + 1); }
    virtual void setMacroName (std::size_t, const juce::String&) {}
};
} // namespace tarvelo::preview
