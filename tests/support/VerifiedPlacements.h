#pragma once

#include "content/ExpansionArtworkVerification.h"

#include <vector>

namespace tarvelo::test
{
// The default pedal placement, then the verifier's five rotations.
inline std::vector<skin::native::PedalPlacement> defaultAndVerifiedRotations()
{
    std::vector<skin::native::PedalPlacement> placements { skin::native::kDefaultPedalPlacement };
    for (int r = 0; r < 5; ++r)
        placements.push_back (skin::verificationRotation (r));
    return placements;
}
} // namespace tarvelo::test
