/*
 * Turns a generator version number into the fixed settings its steps use, through a linear search
 * of one constant table. The result is a reference into that table, which lives as long as the
 * program, so callers can keep it without copying.
 */
#include "phrases/VersionSteps.h"

#include "phrases/GeneratorTexts.h"
#include "phrases/StreamLabels.h"

#include <array>
#include <stdexcept>

namespace tarvelo::onenote
{
namespace
{
// clang-format off
const std::array<VersionSteps, 6> kVersionSteps {{
    {  9, 4, false, PaletteRule::DrawnFromSeven, labels::kPocket,           labels::kFx,    0.75f, labels::kPart,     &kSoundTouchesA, true,  BassForm::Degree },
    { 10, 4, false, PaletteRule::FiveEntryList,  labels::kV10DarkAtlSound,  labels::kFx,    0.75f, labels::kPart,     &kSoundTouchesA, true,  BassForm::Root },
    { 11, 8, false, PaletteRule::FiveEntryList,  labels::kV11DarkTrapSound, labels::kFx,    0.75f, labels::kPart,     &kSoundTouchesA, false, BassForm::Root },
    { 12, 8, true,  PaletteRule::ByCategory,     {},                        labels::kV12Fx, 0.7f,  labels::kV12Sound, &kSoundTouchesB, false, BassForm::Root },
    { 13, 8, true,  PaletteRule::ByCategory,     {},                        labels::kV13Fx, 0.7f,  labels::kV13Sound, &kSoundTouchesB, false, BassForm::Root },
    { 15, 8, true,  PaletteRule::ByCategory,     {},                        labels::kV15Fx, 0.7f,  labels::kV15Sound, &kSoundTouchesC, false, BassForm::Root },
}};
// clang-format on
} // namespace

const VersionSteps& versionSteps (std::int32_t version)
{
    // Versions match exactly, not by range: 12 returns its row with 8 bars, while 14 has no row
    // and reaches the throw. The loop variable must stay a reference, as a copy would be gone once
    // the function returns.
    for (const auto& entry : kVersionSteps)
        if (entry.version == version)
            return entry;
    throw std::runtime_error (texts::kUnsupportedGeneratorVersion);
}
} // namespace tarvelo::onenote
