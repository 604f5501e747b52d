/*
 * Compares and reports the pedals' native origins by engine index, and tells the test hook of each
 * destruction.
 */
#include "skin/effects/package/EffectsSkinPackage.h"

namespace tarvelo::skin::native
{
EffectsSkinPackage::~EffectsSkinPackage()
{
    // Loaded once, so the pointer tested is the pointer called.
    if (const auto hook = destroyedHook.load())
        hook (std::this_thread::get_id());
}

bool EffectsSkinPackage::matchesPlacement (const PedalPlacement& wanted) const
{
    // Origins are not compared here, even when they differ from those wanted.
    if (! usesDestinationViews)
        return true;
    for (std::size_t e = 0; e < kPedalCount; ++e)
        if (pedals[e].package == nullptr || pedals[e].nativeOriginX != wanted[e])
            return false;
    return true;
}

PedalPlacement EffectsSkinPackage::placement() const
{
    PedalPlacement result {};
    for (std::size_t e = 0; e < kPedalCount; ++e)
        result[e] = pedals[e].nativeOriginX;
    return result;
}
} // namespace tarvelo::skin::native
