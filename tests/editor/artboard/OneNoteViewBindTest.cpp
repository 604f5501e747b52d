/*
 * Checks how the artboard ties the dice options of the one-note actions to the packed view state
 * word of the processor. The first bind loads the options from the word, and later toggles write
 * them back into it.
 */
#include "ArtboardFixture.h"

#include "editor/onenote/OneNoteActions.h"
#include "phrases/OneNoteEngine.h"

namespace tarvelo::ui::test
{
namespace
{
using onenote::Actions;

using OneNoteViewBindTest = ArtboardFixture;

TEST_F (OneNoteViewBindTest, TheBindReadsTheViewOnceAndTheTogglesStoreTheWord)
{
    state::ViewState view { 1, 3, 2, 1920, false, true };
    processor.viewStateWord.store (state::packViewState (view));
    Actions actions (processor.oneNote, {}, {}, [] {});

    artboard->bindOneNoteViewState (&actions);
    EXPECT_EQ (actions.getDiceOptions(), (onenote::DiceOptions { false, true }));

    actions.toggleSound (false); // forces pattern on
    // The other fields must survive the toggle, so the expected word is packed from the same view
    // with just the two options changed.
    view.randomizePattern = true;
    view.randomizeSound = false;
    EXPECT_EQ (processor.viewStateWord.load(), state::packViewState (view));

    // A second bind leaves the options and the callback alone.
    processor.viewStateWord.store (state::packViewState ({ 1, 3, 2, 1920, false, true }));
    artboard->bindOneNoteViewState (&actions);
    EXPECT_EQ (actions.getDiceOptions(), (onenote::DiceOptions { true, false }));
    artboard->bindOneNoteViewState (nullptr);
}

TEST_F (OneNoteViewBindTest, WithoutARandomizerTheStoredSoundOptionIsDropped)
{
    processor.viewStateWord.store (state::packViewState ({ 0, 0, 0, 0, false, true }));
    // The last argument is empty, unlike in the test above, so there is no randomizer; the stored
    // sound option is dropped and pattern comes on in its place.
    Actions actions (processor.oneNote, {}, {}, {});
    artboard->bindOneNoteViewState (&actions);
    EXPECT_EQ (actions.getDiceOptions(), (onenote::DiceOptions { true, false }));
}
} // namespace
} // namespace tarvelo::ui::test
