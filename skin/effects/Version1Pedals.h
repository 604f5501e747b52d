#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/effects/package/EffectsSkinPackage.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// The five pedals of a version 1 effects descriptor: each a skin package authored at one native x,
// with its projection and optional receiver shadows, read into the package under construction
// (its canvas, package root, shared flag and decoded bytes already set). [a loading worker thread]
namespace tarvelo::skin::native
{
struct Version1Read
{
    EffectsSkinPackage& package;
    const state::CancelCheck& cancel;
    std::uint64_t decodedBudget;
};

// Fills the pedal slots; throws std::runtime_error with the sentence of the first failed check.
void readVersion1Pedals (const juce::Array<juce::var>& pedals, const Version1Read& read);

// The receiver shadows of one pedal ("shadowBySlot", five entries), appended to the slot; each PNG's
// IHDR must give the shadow's bounds before it is decoded.
void readReceiverShadows (const juce::var& shadowBySlot, EffectsSkinPackage::PedalSlot& slot, const Version1Read& read);

// Charges the cost to the package's decoded bytes, or throws "FX decoded package exceeds memory budget".
void chargeDecodedBytes (EffectsSkinPackage& package, std::uint64_t cost, std::uint64_t budget);
} // namespace tarvelo::skin::native
