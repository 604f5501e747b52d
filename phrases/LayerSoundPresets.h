#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The built-in layer sounds of the legacy sound bank: 10 Chords, 10 Bass and 11 Lead presets,
// each the values of parameters 0..388 in index order. The digests name the presets in stored
// performance texts and never change. Written by tools/generate_layer_presets.py.
namespace tarvelo::onenote
{
inline constexpr int kLayerPresetValueCount = 389;
inline constexpr int kLayerSoundPresetCount = 31;

struct LayerSoundPreset
{
    std::string_view name;
    std::string_view digest; // 64 lower-case hexadecimal characters
    std::int32_t layer = 0;  // 0 Chords, 1 Bass, 2 Lead
    std::array<float, kLayerPresetValueCount> values {};
};

extern const std::array<LayerSoundPreset, kLayerSoundPresetCount> kLayerSoundPresets;

// The table row of a layer's preset row (10 × layer + row), -1 when the layer has no such row.
[[nodiscard]] constexpr int layerPresetTableRow (std::int32_t layer, std::int32_t row) noexcept
{
    if (layer < 0 || layer > 2 || row < 0 || row > (layer == 2 ? 10 : 9))
        return -1;
    return 10 * layer + row;
}
} // namespace tarvelo::onenote
