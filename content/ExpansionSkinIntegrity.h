#pragma once

#include "content/integrity/ContentCancellation.h"
#include "content/ExpansionSkin.h"

#include <juce_core/juce_core.h>

#include <set>

// Proof that an expansion skin's folder holds exactly its descriptor and listed resources: the
// full audit, which hashes every resource, and the resource digest, which stands on file
// identities where the file system keeps them stable. Both walk the folder without following a
// link and throw std::runtime_error. [worker threads]
namespace tarvelo::skin
{
inline constexpr int kMaxSkinFolderEntries = 24576;

// A case-sensitive set of the texts.
std::set<juce::String> makeStringSet (const juce::StringArray& texts);

// Returns when the folder holds exactly "package.json" and the ledger's resources, unlinked, with
// their listed sizes and SHA-256 digests.
void auditExpansionResources (const ExpansionSkin& skin, const state::CancelCheck& cancel);

// 64 lower-case hex characters over the folder, the descriptor's digest and a line per file:
// its identity, or its content's SHA-256 where identities are not stable.
juce::String expansionResourceDigest (const ExpansionSkin& skin, const state::CancelCheck& cancel);
} // namespace tarvelo::skin
