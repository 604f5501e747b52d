#pragma once

#include "editor/skins/ArtworkEntries.h"

// The one release thread of skin artwork, shared by every instance and created on first use:
// decoded skin images run to hundreds of MiB, so the last reference to a package dropped by the
// editor's maps or the retained store is never let go on the message thread.
namespace tarvelo::skin
{
// [any] Hands the packages to the release thread, which drops them there; an empty list queues
// nothing. The caller keeps no reference: the list is moved into the job.
void releaseOnArtworkThread (ArtworkReleaseList packages);
// [any] The same for one package; null queues nothing.
void releaseOnArtworkThread (std::shared_ptr<const void> package);
} // namespace tarvelo::skin
