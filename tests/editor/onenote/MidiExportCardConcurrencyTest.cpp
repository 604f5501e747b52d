#include "MidiExportCardSupport.h"

namespace tarvelo::onenote
{
namespace
{
using namespace test;

// Twenty selection changes, each superseding the last, on the pool's two threads with the real
// exporter: only the last result reaches the card and only its folder is left.
TEST (MidiExportCardConcurrency, QuickSelectionChangesApplyOnlyTheLastResult)
{
    auto card = std::make_unique<MidiExportCard> (phraseText(), 120.0, 1.0f);
    const int ids[] { MidiExportCard::kEachLayerId, MidiExportCard::kFirstSingleLayerId,
                      MidiExportCard::kFirstSingleLayerId + 1, MidiExportCard::kAllLayersId,
                      MidiExportCard::kFirstSingleLayerId + 2 };
    for (int change = 0; change < 20; ++change)
        choose (*card, ids[change % 5]);
    ASSERT_TRUE (waitUntilPrepared (*card));
    ASSERT_TRUE (waitUntil ([&] { return subfolders (card->getTemporaryRoot()).size() == 1; }));
    EXPECT_EQ (fileNames (card->getFiles()), juce::StringArray ("QUORVANE-Lead.mid"));
    EXPECT_EQ (juce::File (card->getFiles()[0]).getParentDirectory(), subfolders (card->getTemporaryRoot())[0]);
    EXPECT_EQ (sortedKeys (card->getNotes()), notesReadBack (card->getFiles()));
    const auto root = card->getTemporaryRoot();
    card.reset();
    EXPECT_FALSE (root.exists());
}
} // namespace
} // namespace tarvelo::onenote
