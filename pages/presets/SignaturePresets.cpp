/*
 * Scans the signature table and accepts the first row that agrees in all three fields, after
 * turning away user presets and the excluded bank.
 */
#include "pages/presets/SignaturePresets.h"

namespace tarvelo::ui
{
bool isSignaturePreset (const state::PresetMetadata& preset)
{
    if (! preset.factory || preset.bank.containsIgnoreCase ("QUORVANE GOLD"))
        return false;
    for (const auto& row : kSignaturePresets)
        if (preset.name.equalsIgnoreCase (row.name) && preset.author.equalsIgnoreCase (row.author)
            && preset.bank.equalsIgnoreCase (row.bank))
            return true;
    return false;
}
} // namespace tarvelo::ui
