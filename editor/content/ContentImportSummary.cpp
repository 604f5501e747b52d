/*
 * Turns a plan and a mask of ticked kinds into everything the card displays. summarizeImport()
 * counts the items of each kind, gathers the assets that ticked presets depend on, derives toggle
 * states and labels from both, and composes the text last because it reads the finished masks.
 * Kinds travel in two forms, a one-bit mask value and an array index from 0 to 3, and two small
 * helpers convert between them.
 */
#include "editor/content/ContentImportSummary.h"

#include "content/ContentKindNames.h"
#include "editor/content/ContentImportTexts.h"
#include "presets/PresetCollections.h"

#include <map>
#include <set>

namespace tarvelo::ui
{
namespace
{
using Plan = state::ContentLibrary::Plan;
using Item = state::ContentLibrary::Item;

constexpr int kindBit (int index) { return 1 << index; }

// The inverse of kindBit(): 4 gives 2. Zero or a combined mask such as 12 equals no single bit and
// gives -1, which must not be used as an index.
int kindIndex (int kind)
{
    for (int i = 0; i < kContentKindCount; ++i)
        if (kind == kindBit (i))
            return i;
    return -1;
}

// The sound assets the presets need, one entry per distinct asset however many presets share it.
struct RequiredAssets
{
    int mask = 0;
    std::array<std::set<juce::String>, kContentKindCount> identities;
    juce::StringArray keptNames;
};

RequiredAssets requiredAssets (const Plan& plan)
{
    // Every asset of the plan by kind and identity, so that each dependency is one look-up.
    std::map<std::pair<int, juce::String>, const Item*> assets;
    // emplace keeps the first item when two share a kind and identity, so the name listed later is
    // that of the earlier one.
    for (const auto& item : plan.items)
        if (item.isKind (state::ContentKind::oneShots) || item.isKind (state::ContentKind::wavetables))
            assets.emplace (std::make_pair (item.kind, item.libraryIdentity()), &item);

    RequiredAssets required;
    for (const auto& preset : plan.items)
    {
        // Metadata that is not an array gives null here, so such a preset counts as having no
        // dependencies.
        const auto* dependencies = preset.isKind (state::ContentKind::presets) ? preset.metadata.getArray() : nullptr;
        if (dependencies == nullptr)
            continue;
        for (const auto& dependency : *dependencies)
        {
            const auto kind = state::contentKindNamed (dependency["kind"].toString()) == int (state::ContentKind::oneShots)
                                  ? int (state::ContentKind::oneShots)
                                  : int (state::ContentKind::wavetables);
            // The look-up succeeds only if this text equals the asset's libraryIdentity(), so the
            // two spellings must change together.
            const auto identity = dependency["id"].toString() + "@" + dependency["sha256"].toString();
            const auto found = assets.find ({ kind, identity });
            if (found == assets.end())
                continue;
            required.mask |= kind;
            // insert() reports whether the identity is new: two presets sharing one asset add one
            // name and raise the needed count by one.
            if (required.identities[size_t (kindIndex (kind))].insert (identity).second)
                required.keptNames.add (found->second->name);
        }
    }
    return required;
}

juce::String retainedBanks (const Plan& plan)
{
    juce::StringArray banks;
    for (const auto& item : plan.items)
        if (item.isKind (state::ContentKind::presets))
            banks.addIfNotAlreadyThere (item.bank.isEmpty() ? juce::String (state::kUserPresetsBank) : item.bank);
    return banks.joinIntoString (", ");
}

// The blocker applies whatever is ticked, while conflicts count only for the kinds in the mask.
juce::StringArray problemsOf (const Plan& plan, int kinds)
{
    juce::StringArray problems;
    if (plan.blocker.isNotEmpty())
        problems.add (plan.blocker);
    for (int i = 0; i < kContentKindCount; ++i)
        if ((kinds & kindBit (i)) != 0)
            problems.addArray (plan.conflicts[size_t (i)]);
    return problems;
}

juce::String reviewText (const Plan& plan, const ImportSummary& summary, const RequiredAssets& required)
{
    auto text = plan.name + "\n" + juce::File::descriptionOfSizeInBytes (plan.totalBytes) + importtext::kPackageLabel
              + plan.packageVersion + "\n\n";
    if (summary.counts[0] > 0)
        text << importtext::kBanksRetained << retainedBanks (plan) << "\n\n";
    if (required.mask != 0)
        text << importtext::kKeptForPresets << required.keptNames.joinIntoString (", ") << importtext::kKeptTail;
    for (const auto& note : plan.notes)
        text << note << "\n\n";
    // Required kinds are included even when unticked, because the assets kept for presets can
    // conflict too.
    const auto problems = problemsOf (plan, summary.selectedMask | summary.requiredMask);
    if (problems.isEmpty())
        return text + importtext::kChooseThenImport;
    return text + importtext::kResolveFirst + problems.joinIntoString ("\n") + "\n\n";
}
} // namespace

ImportSummary summarizeImport (const Plan& plan, int tickedMask)
{
    ImportSummary summary;
    summary.counts = plan.countByKind (kAllContentKinds);
    const auto required = (tickedMask & int (state::ContentKind::presets)) != 0 ? requiredAssets (plan) : RequiredAssets {};
    summary.requiredMask = required.mask;
    summary.selectedMask = tickedMask;
    for (int i = 0; i < kContentKindCount; ++i)
    {
        const auto count = summary.counts[size_t (i)];
        const auto needed = int (required.identities[size_t (i)].size());
        // With 3 wavetables and all 3 needed, the toggle is ticked and locked. With 2 needed it
        // stays changeable, and its label still reads "Wavetables (3) *".
        if (count > 0 && count == needed)
        {
            summary.lockedMask |= kindBit (i);
            summary.selectedMask |= kindBit (i);
        }
        else if (count > 0)
            summary.enabledMask |= kindBit (i);
        summary.labels[size_t (i)] = juce::String (importtext::kKindNames[i]) + " (" + juce::String (count) + ")"
                                   + (needed > 0 ? importtext::kRequiredMark : "");
    }
    summary.text = reviewText (plan, summary, required);
    // Uses the same mask as the review text, so the button is never enabled while that text lists
    // a problem.
    summary.importEnabled = summary.selectedMask != 0 && problemsOf (plan, summary.selectedMask | summary.requiredMask).isEmpty();
    return summary;
}
} // namespace tarvelo::ui
