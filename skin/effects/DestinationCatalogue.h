#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/effects/CompositeSource.h"
#include "skin/effects/package/EffectsSkinPackage.h"

#include <juce_core/juce_core.h>

#include <memory>

// The second half of a version 2 or 3 descriptor read: the identity of the artwork and its skin
// family, the chassis's identity and rotary contract, the catalogue of five destination views per
// pedal (checked from the descriptor alone: nothing is decoded), the order baselines with their
// archive, and last the views and background of the placement asked for. [a loading worker thread]
namespace tarvelo::skin::native
{
struct CatalogueRead
{
    const juce::var& descriptor;
    int version = 2;
    juce::File pedalRoot;
    const CompositeParts& parts; // empty in version 2
    const state::CancelCheck& cancel;
};

// The package holds everything the common steps read, its chassis loaded. Returns
// EffectsSkinPackage::loadDestinationViews of the finished package. Throws std::runtime_error with
// the sentence of the first failed check; the sentences of the path rule, the projection checks,
// the order archive and the destination-view loader pass through unchanged.
std::shared_ptr<const EffectsSkinPackage> readDestinationCatalogue (EffectsSkinPackage& package, const CatalogueRead& read,
                                                                    const PedalPlacement& placement);
} // namespace tarvelo::skin::native
