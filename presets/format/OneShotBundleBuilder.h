#pragma once

#include "presets/format/OneShotPayload.h"

// Assembling three lanes into a checked, immutable bundle with its identity texts. Slots taken
// from another bundle keep their samples, resources and previews; others are completed through
// the asset cache. [any]
namespace tarvelo::state
{
using OneShotLanes = std::array<OneShotBundle::Lane, OneShotBundle::kLanes>;

// The one empty set of the process: three empty slots with previews, empty identities.
const SharedOneShotBundle& emptyOneShotBundle();

// Null when a lane breaks a rule (round-robin slots behind an empty head or more than three of
// them, an invalid sample, name or factory id, audio that cannot be made portable) or the
// distinct audio of all lanes exceeds 48 MiB; the empty bundle when no lane has a sample.
SharedOneShotBundle buildOneShotBundle (const OneShotLanes& lanes);
} // namespace tarvelo::state
