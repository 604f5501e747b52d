#pragma once

#include "content/ExpansionSkin.h"
#include "content/PackageSkinItem.h"
#include "presets/BankImportWorker.h"

#include <juce_core/juce_core.h>

#include <optional>

// The optional skin of a bank archive: read from the manifest, staged resource by resource into
// the staging folder's ".quorvane-skin" and verified there before the bank is published.
// [import thread]
namespace tarvelo::state
{
// The verification a bank's skin passes, installedArtworkVerifier until replaced (tests replace
// it; nothing else does, and not while an import runs).
ArtworkVerifier& bankSkinArtworkVerifier();

// The skin the manifest's "skin" describes, when it may be installed in the user folder; false
// with "Invalid optional skin: " and the refusal.
bool readBankSkin (const juce::var& package, const juce::File& userFolder, std::optional<skin::ExpansionSkin>& skin,
                   juce::String& error);

// Copies every ledger row's "skin/" entry into the staged skin folder, writes its "package.json",
// then reads the staged skin back and verifies it.
bool stageBankSkin (BankImportWorker& worker, juce::ZipFile& zip, const skin::ExpansionSkin& skin, juce::String& error);
} // namespace tarvelo::state
