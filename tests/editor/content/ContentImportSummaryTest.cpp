/*
 * Checks ui::summarizeImport, which turns a plan and a mask of ticked kinds into labels, masks,
 * the review text and the decision whether Import is on. PlanBuilder makes the plans in memory, so
 * no card, job or message loop takes part. Several tests summarize one plan under different masks,
 * because what is locked, listed or blocking depends on the ticks.
 */
#include "editor/content/ContentImportSummary.h"
#include "FakeContentOperations.h"

namespace tarvelo::test
{
namespace
{
using state::ContentKind;
// Bit n stands for index n in the summary's labels and the plan's conflicts: one-shots are bit 4 =
// 1 << 2 and so labels[2], skins are conflicts[1].
constexpr int kPresets = 1, kSkins = 2, kOneShots = 4, kWavetables = 8;

const juce::String kDot (juce::CharPointer_UTF8 (" \xc2\xb7 Package "));
constexpr const char* kChoose = "Choose the content you want, then Import. All selected items are installed together.";

// Two presets that between them need all three one-shots, one in both.
PlanBuilder presetsNeedingEveryOneShot()
{
    PlanBuilder b;
    b.named ("Night Pack", 2048, "3")
        .item (ContentKind::oneShots, "kick")
        .item (ContentKind::oneShots, "snare")
        .item (ContentKind::oneShots, "hat");
    // The first preset needs items 0 and 1, the second 0 and 2. Together that is all three,
    // although neither preset alone needs them all.
    b.item (ContentKind::presets, "p1", "", { b.dependencyOn (0, "oneShots"), b.dependencyOn (1, "oneShots") })
        .item (ContentKind::presets, "p2", "Drums", { b.dependencyOn (0, "oneShots"), b.dependencyOn (2, "oneShots") });
    return b;
}

TEST (ContentImportSummary, PresetsThatNeedEveryOneShotLockThemOnAndKeepTheirNames)
{
    const auto b = presetsNeedingEveryOneShot();
    const auto summary = ui::summarizeImport (*b.plan, kPresets | kOneShots);
    EXPECT_EQ (summary.labels[2], "One-shots (3) *");
    EXPECT_EQ (summary.labels[0], "Presets (2)");
    EXPECT_EQ (summary.labels[3], "Wavetables (0)");
    EXPECT_EQ (summary.lockedMask, kOneShots);
    EXPECT_EQ (summary.enabledMask, kPresets) << "locked kinds and kinds without items stay disabled";
    EXPECT_EQ (summary.selectedMask, kPresets | kOneShots);
    EXPECT_TRUE (summary.importEnabled);
    // 2048 bytes read as 2.0 KB. The kick is needed twice but named once.
    EXPECT_EQ (summary.text, "Night Pack\n2.0 KB" + kDot + "3\n\n"
                             "Banks retained: User Presets, Drums\n\n"
                             "* Kept for selected presets: Name kick, Name snare, Name hat. Unchecking a type excludes only "
                             "its optional assets.\n\n"
                             + kChoose);

    const auto withoutPresets = ui::summarizeImport (*b.plan, kOneShots);
    EXPECT_EQ (withoutPresets.lockedMask, 0) << "only ticked presets need assets";
    EXPECT_EQ (withoutPresets.labels[2], "One-shots (3)");
    EXPECT_EQ (withoutPresets.enabledMask, kPresets | kOneShots);
    EXPECT_FALSE (withoutPresets.text.contains ("Kept for selected presets"));
}

TEST (ContentImportSummary, AssetsNeededByOnlySomePresetsAreMarkedButStayOptional)
{
    PlanBuilder b;
    b.named ("Mixed", 10).item (ContentKind::wavetables, "w1").item (ContentKind::wavetables, "w2");
    // Only the first dependency counts. The second has w2's digest but the wrong kind, the third
    // the right kind and name but another digest. One of two wavetables is needed, so the kind is
    // marked but not locked.
    b.item (ContentKind::presets, "p", "B", { b.dependencyOn (0, "wavetables"), { "oneShots", "w2", b.plan->items[1].sha256 },
                                              { "wavetables", "w2", juce::String::repeatedString ("f", 64) } });
    const auto summary = ui::summarizeImport (*b.plan, kPresets | kWavetables);
    EXPECT_EQ (summary.labels[3], "Wavetables (2) *");
    EXPECT_EQ (summary.lockedMask, 0) << "a one-shot dependency or another digest does not name w2";
    EXPECT_EQ (summary.enabledMask, kPresets | kWavetables);
    EXPECT_TRUE (summary.text.contains ("* Kept for selected presets: Name w1. "));
}

TEST (ContentImportSummary, ProblemsOfSelectedOrRequiredKindsAndTheBlockerKeepImportOff)
{
    PlanBuilder b;
    b.named ("Skins", 1).item (ContentKind::presets, "p").item (ContentKind::skins, "s");
    // A conflict blocks only while its kind is selected or required: this one disappears when
    // skins are unticked, and the wavetable one never shows.
    b.plan->conflicts[1].add ("Skin 'S' is already provided by the preset bank 'B'.");
    b.plan->conflicts[3].add ("Not shown: no wavetable is selected.");
    b.plan->notes.add ("A note.");

    const auto withSkins = ui::summarizeImport (*b.plan, kPresets | kSkins);
    EXPECT_FALSE (withSkins.importEnabled);
    EXPECT_TRUE (withSkins.text.endsWith ("A note.\n\nResolve before importing:\nSkin 'S' is already provided by the preset "
                                          "bank 'B'.\n\n"))
        << withSkins.text;

    const auto presetsOnly = ui::summarizeImport (*b.plan, kPresets);
    EXPECT_TRUE (presetsOnly.importEnabled);
    EXPECT_TRUE (presetsOnly.text.endsWith ("A note.\n\n" + juce::String (kChoose)));

    EXPECT_FALSE (ui::summarizeImport (*b.plan, 0).importEnabled) << "nothing ticked";

    // The same mask was importable a moment ago. A blocker applies to the whole plan, so no choice
    // of kinds gets round it.
    b.plan->blocker = "The package is damaged.";
    const auto blocked = ui::summarizeImport (*b.plan, kPresets);
    EXPECT_FALSE (blocked.importEnabled);
    EXPECT_TRUE (blocked.text.endsWith ("Resolve before importing:\nThe package is damaged.\n\n"));
}

TEST (ContentImportSummary, APlanWithoutPresetsListsNoBanks)
{
    PlanBuilder b;
    b.named ("Tables", 1536).item (ContentKind::wavetables, "w");
    // 1536 / 1024 gives 1.5 KB, and with no preset in the plan the whole bank paragraph is left
    // out.
    const auto summary = ui::summarizeImport (*b.plan, kWavetables);
    EXPECT_EQ (summary.text, "Tables\n1.5 KB" + kDot + "1\n\n" + kChoose);
    EXPECT_EQ (summary.enabledMask, kWavetables);
}
} // namespace
} // namespace tarvelo::test
