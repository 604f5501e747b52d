#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// What the editor wants back when a project reopens (page, banks, width, dice options), its
// packed 32-bit word, and the "QRVVIEW1" trailer that carries it behind the host state tree. [any]
namespace tarvelo::state
{
struct ViewState
{
    std::int32_t page = 0;         // 0 SYNTH, 1 FX, 2 MOD MATRIX, 3 ROUTING
    std::int32_t envelopeBank = 0; // 0..5
    std::int32_t lfoBank = 0;      // 0..2
    std::int32_t editorWidth = 0;  // 0 (editor's own default) or 768..2304 pixels
    bool randomizePattern = true;
    bool randomizeSound = false;

    // Every field in range and at least one dice option set.
    [[nodiscard]] bool isValid() const noexcept;
    bool operator== (const ViewState& o) const noexcept;
    bool operator!= (const ViewState& o) const noexcept { return ! (*this == o); }
};

constexpr std::uint32_t kDefaultViewWord = 128;

// Fields taken as given; callers pack valid states only.
[[nodiscard]] std::uint32_t packViewState (const ViewState& view) noexcept;
// An invalid word decodes to the default view state.
[[nodiscard]] ViewState unpackViewState (std::uint32_t word) noexcept;

// Appends the trailer for a valid, non-default view state; writes nothing otherwise.
void writeViewState (const ViewState& view, juce::OutputStream& out);

// True and `view` filled when a valid trailer follows the state tree at the start of the bytes.
bool readViewState (const void* data, std::size_t size, ViewState& view);
} // namespace tarvelo::state
