#include "skin/effects/package/EffectsSkinPackage.h"

namespace tarvelo::skin::native
{
EffectsSkinPackage::~EffectsSkinPackage()
{
    if (const auto hook = destroyedHook.load())
        hook (std::this_thread::get_id());
}
} // namespace tarvelo::skin::native
