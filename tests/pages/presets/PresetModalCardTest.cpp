/*
 * Opens the preset bar's modal card, acts on it through confirm(), clicks, keys and mouse
 * releases, and checks the card, the preset files and the manager's state afterwards. Most tests
 * build a PresetBarRig on kUser or clashLibrary(), while RecordedCard replaces the save callback
 * so that the texts handed over can be read. Fields are looked up by component ID, so those
 * strings must stay equal to the card's own. Once a card closes or is replaced, a reference to it
 * must not be used again, which is why tests go back to rig.bar.getCard().
 */
#include "pages/presets/PresetModalCard.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/PresetCategories.h"
#include "presets/PresetSaveTexts.h"

#include "support/MessagePump.h"
#include "support/PresetBarRig.h"
#include "support/PresetSaveFixture.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::child;
using test::PresetBarRig;
using test::preset;
using ModalCard = PresetBar::ModalCard;

// Limit for the one wait in which a change arrives through the message queue.
constexpr int kTimeoutMs = 5000;
// Must stay above kUser, whose initialiser reads it: objects at namespace scope in one file are
// initialised from top to bottom.
const int kOscLevel = state::parameterIndexOf (std::string_view ("osc1.level"));

juce::TextEditor& editor (ModalCard& card, const char* id)
{
    return child<juce::TextEditor> (card, id);
}

juce::ComboBox& box (ModalCard& card, const char* id)
{
    return child<juce::ComboBox> (card, id);
}

// The SAVE, REPLACE or OK button.
juce::TextButton& confirmButton (ModalCard& card)
{
    // The search works by exclusion, because the caption changes between SAVE, REPLACE and OK.
    // Another text button placed earlier among the children would be returned instead.
    for (auto* component : card.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (component); button != nullptr && button->getButtonText() != "CANCEL")
            return *button;
    // A reference cannot say "not found", and GoogleTest reports the exception as a failure of the
    // running test.
    throw std::runtime_error ("no confirm button");
}

// Offers the key to the component, then to each parent, until one takes it.
bool pressKey (juce::Component& focused, int keyCode)
{
    // Calls keyPressed directly, so no window needs keyboard focus, but KeyListeners attached to
    // the components are not asked.
    for (auto* component = &focused; component != nullptr; component = component->getParentComponent())
        if (component->keyPressed (juce::KeyPress (keyCode)))
            return true;
    return false;
}

// "Bass 1" is the preset that others are saved over, "Other" brings its own oscillator level, and
// "Artist Tone" has a category for which the card shows INIT.
const std::vector<test::LibraryPreset> kUser {
    preset ("Bass 1", "BASS", "Night", "Ann"),
    { "Other", "PAD", { { { kOscLevel, 0.25f } }, {} } },
    preset ("Artist Tone", "WQZE"),
};

struct SavedTexts
{
    // Filled by position from the callback's arguments, so the order has to stay name, category,
    // author, bank, description. Two swapped fields would still compile.
    juce::String name, category, author, bank, description;
    // Tells a confirm with empty texts from no confirm, and one confirm from two.
    int calls = 0;
};

// An open save card whose confirm is recorded instead of saving.
struct RecordedCard
{
    // The callback keeps a pointer to this object, so a RecordedCard must stay where it was built.
    // Tests bind references to its members and do not copy it.
    RecordedCard()
    {
        // The old count is read before the assignment overwrites the struct, so a second confirm
        // replaces the texts and leaves calls at 2.
        card.onSave = [this] (const juce::String& n, const juce::String& c, const juce::String& a,
                              const juce::String& b, const juce::String& d) { saved = { n, c, a, b, d, saved.calls + 1 }; };
    }

    // Opens the dialog while the members are being initialised, so that card can be a plain
    // reference.
    static ModalCard& openedCard (PresetBarRig& rig)
    {
        rig.bar.openSaveDialog();
        return rig.card();
    }

    // The rig has to come before card, which is initialised from it. Tests also unpack the three
    // members in this order.
    PresetBarRig rig { kUser };
    ModalCard& card = openedCard (rig);
    SavedTexts saved;
};

// The place of each save field relative to the card.
std::vector<juce::Rectangle<int>> fieldPlaces (ModalCard& card)
{
    // Subtracting the card's corner removes the shift of the centred card. This holds for fields
    // that are direct children, whose bounds share the coordinates of getCardBounds().
    std::vector<juce::Rectangle<int>> places;
    // Same order as the expected table in the first test, which is compared index by index.
    for (const auto* id : { "preset.save.name", "preset.save.author", "preset.save.category", "preset.save.bank",
                            "preset.save.hint", "preset.save.description" })
        places.push_back (test::findById (card, id)->getBounds() - card.getCardBounds().getPosition());
    return places;
}


// The library with "Bass 1" sounding apart from the fresh sound, so replacing it changes its file.
std::vector<test::LibraryPreset> clashLibrary()
{
    // Index 0 is "Bass 1", so reordering kUser would give the level to another preset.
    auto user = kUser;
    user[0].edit.values[kOscLevel] = 0.9f;
    return user;
}
} // namespace

TEST (PresetModalCard, AnAllSpacesNameReachesTheManagerAndTheCardGrowsKeepingWhatWasTyped)
{
    PresetBarRig rig (kUser);
    ASSERT_TRUE (rig.load ("Other"));
    rig.bar.openSaveDialog();
    auto& card = rig.card();
    EXPECT_EQ (card.getComponentID(), "preset.dialog");
    EXPECT_EQ (card.getBounds(), rig.host.getLocalBounds());
    EXPECT_TRUE (card.isCurrentlyModal());
    // The card is centred on (768, 450): half of 420 and half of 434 give its left and top edges.
    EXPECT_EQ (card.getCardBounds(), juce::Rectangle<int> (768 - 210, 450 - 217, 420, 434));
    const auto before = fieldPlaces (card);
    const std::vector<juce::Rectangle<int>> table { { 24, 102, 372, 30 }, { 24, 158, 372, 30 }, { 24, 214, 180, 28 },
                                                    { 220, 214, 176, 28 }, { 24, 248, 372, 20 }, { 24, 298, 372, 66 } };
    EXPECT_EQ (before, table);

    // The false argument stops the editor from sending a change message, so the texts are in place
    // without any listener running.
    editor (card, "preset.save.name").setText ("    ", false);
    editor (card, "preset.save.author").setText ("Me", false);
    editor (card, "preset.save.description").setText ("typed\nhere", false);
    card.confirm();
    // The lines below still use the old reference, so the test stops here if the card has closed
    // or been replaced.
    ASSERT_EQ (rig.bar.getCard(), &card);
    EXPECT_EQ (card.getMessage(), state::presetSaveTexts::kNoName);
    // The message adds 64 to the height: 434 becomes 498 and the top moves from 233 to 201. The
    // fields sit 64 lower within the card, which is 32 lower on the host.
    EXPECT_EQ (card.getCardBounds(), juce::Rectangle<int> (768 - 210, 450 - 249, 420, 498));
    auto after = fieldPlaces (card);
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ (after[i], table[i].translated (0, 64)) << i;
    EXPECT_EQ (editor (card, "preset.save.name").getText(), "    ");
    EXPECT_EQ (editor (card, "preset.save.author").getText(), "Me");
    EXPECT_EQ (editor (card, "preset.save.description").getText(), "typed\nhere");
    EXPECT_EQ (confirmButton (card).getButtonText(), "SAVE");
}

TEST (PresetModalCard, TheSaveCardIsFilledFromTheLoadedPreset)
{
    PresetBarRig rig (kUser, { preset ("Glass", "PAD", "Contemporary", "Corvo Audio") });
    // A preset's own category and bank are not always what the card shows: the factory preset's
    // "Contemporary" becomes "User Presets", and "WQZE" becomes "INIT".
    const struct
    {
        const char* preset;
        bool factory;
        const char* category;
        const char* author;
        const char* bank; // null: not checked
    } cases[] = { { "Glass", true, "PAD", "Corvo Audio", "User Presets" },
                  { "Bass 1", false, "BASS", "Ann", "Night" },
                  { "Artist Tone", false, "INIT", "", nullptr } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.preset);
        ASSERT_TRUE (rig.load (c.preset, c.factory)) << rig.manager().getLastError();
        // The card of the previous round is still open here and is replaced, so the reference has
        // to be fetched again each time.
        rig.bar.openSaveDialog();
        auto& card = rig.card();
        EXPECT_EQ (card.getTitle(), "SAVE PRESET");
        EXPECT_EQ (editor (card, "preset.save.name").getText(), c.preset);
        EXPECT_EQ (box (card, "preset.save.category").getText(), c.category);
        if (c.bank != nullptr)
            EXPECT_EQ (box (card, "preset.save.bank").getText(), c.bank);
        // The author is compared only where the table gives one.
        if (juce::String (c.author).isNotEmpty())
            EXPECT_EQ (editor (card, "preset.save.author").getText(), c.author);
        EXPECT_EQ (box (card, "preset.save.category").getItemText (0), "ONE NOTE ENGINE");
        EXPECT_EQ (box (card, "preset.save.bank").getItemText (0), "User Presets");
    }
}

TEST (PresetModalCard, WithoutAManagerTheCardOffersTheBuiltInListsAndClosesOnConfirm)
{
    // Declared first so that it is destroyed after the host and the bar, since JUCE components do
    // not own the look-and-feel they use.
    wireframe::QuorvaneLookAndFeel look;
    juce::Component host;
    host.setSize (1000, 700);
    PresetBar bar (look, nullptr, {});
    // The bar needs its parent before the dialog opens, because the card is added to that parent.
    host.addAndMakeVisible (bar);
    bar.openSaveDialog();
    auto* card = bar.getCard();
    ASSERT_NE (card, nullptr);
    EXPECT_EQ (card->getParentComponent(), &host) << "the bar's parent when no host is set";
    EXPECT_EQ (editor (*card, "preset.save.name").getText(), "INIT");
    EXPECT_EQ (box (*card, "preset.save.category").getText(), "INIT");
    EXPECT_EQ (box (*card, "preset.save.bank").getText(), "User Presets");
    auto& categories = box (*card, "preset.save.category");
    // Equal sizes make each index of the loop valid in both lists.
    ASSERT_EQ (categories.getNumItems(), state::kPresetCategories.size());
    for (int i = 0; i < categories.getNumItems(); ++i)
        EXPECT_EQ (categories.getItemText (i), state::kPresetCategories[i]);
    EXPECT_EQ (box (*card, "preset.save.bank").getNumItems(), 1);
    card->confirm();
    EXPECT_EQ (bar.getCard(), nullptr);
}

TEST (PresetModalCard, ConfirmPassesTheTrimmedNameAndAuthorAndTheOtherTextsAsTyped)
{
    RecordedCard recorded;
    auto& [rig, card, saved] = recorded;
    // The spaces around "Deep" and "Ann" must be cut, while the one after "Night Drums" and those
    // around "words" must arrive.
    editor (card, "preset.save.name").setText ("  Deep  ", false);
    editor (card, "preset.save.author").setText (" Ann ", false);
    box (card, "preset.save.category").setText ("Night Drums ", juce::dontSendNotification);
    box (card, "preset.save.bank").setText ("My Bank", juce::dontSendNotification);
    editor (card, "preset.save.description").setText (" words ", false);
    // triggerClick() only posts the click to the message queue, so nothing is recorded until the
    // messages are pumped.
    confirmButton (card).triggerClick();
    test::pumpPendingMessages();
    EXPECT_EQ (saved.calls, 1);
    EXPECT_EQ (saved.name, "Deep");
    EXPECT_EQ (saved.author, "Ann");
    EXPECT_EQ (saved.category, "Night Drums ");
    EXPECT_EQ (saved.bank, "My Bank");
    EXPECT_EQ (saved.description, " words ");
}

TEST (PresetModalCard, EscapeClosesTheCardOnlyWhenNoFieldTookItAndReturnConfirmsOnlyOnTheCard)
{
    RecordedCard recorded;
    auto& [rig, card, saved] = recorded;
    // A JUCE text editor consumes Escape and Return by default, so the walk in pressKey ends at
    // the field and the card does not see the key.
    EXPECT_TRUE (pressKey (editor (card, "preset.save.name"), juce::KeyPress::escapeKey));
    EXPECT_TRUE (pressKey (editor (card, "preset.save.name"), juce::KeyPress::returnKey));
    EXPECT_TRUE (pressKey (editor (card, "preset.save.description"), juce::KeyPress::returnKey));
    ASSERT_EQ (rig.bar.getCard(), &card);
    EXPECT_EQ (saved.calls, 0);
    EXPECT_EQ (editor (card, "preset.save.description").getText().trim(), "") << "Return starts a new line";

    // The recording callback closes nothing, so the card stays open after this confirm and can be
    // given the next two keys.
    EXPECT_TRUE (pressKey (card, juce::KeyPress::returnKey));
    EXPECT_EQ (saved.calls, 1);
    EXPECT_FALSE (pressKey (card, 'a'));
    EXPECT_TRUE (pressKey (card, juce::KeyPress::escapeKey));
    EXPECT_EQ (rig.bar.getCard(), nullptr);
}

TEST (PresetModalCard, AReleaseOnTheScrimClosesEitherCardAndOneOnTheCardDoesNot)
{
    PresetBarRig rig (kUser);
    for (const auto save : { true, false })
    {
        SCOPED_TRACE (save ? "save" : "message");
        if (save)
            rig.bar.openSaveDialog();
        else
            rig.bar.showMessage ("RESCAN", "Scanning.");
        auto& card = rig.card();
        const auto inside = card.getCardBounds().getCentre().toFloat();
        // No mouseDown comes first: the release alone decides, by its position.
        card.mouseUp (test::pressOn (card, juce::ModifierKeys::leftButtonModifier, inside));
        ASSERT_EQ (rig.bar.getCard(), &card);
        // Close to the upper left corner of the component and far outside the centred card.
        card.mouseUp (test::pressOn (card, juce::ModifierKeys::leftButtonModifier, { 5.0f, 5.0f }));
        EXPECT_EQ (rig.bar.getCard(), nullptr);
    }
}

TEST (PresetModalCard, TheMessageCardHasOnlyItsOkButtonAtTheLowerRight)
{
    PresetBarRig rig (kUser);
    rig.bar.openSaveDialog();
    // A SafePointer turns null when its component is deleted, so this shows that the old card is
    // destroyed and not merely hidden.
    juce::Component::SafePointer<juce::Component> saveCard (rig.bar.getCard());
    rig.bar.handlePluginMenuResult (2);
    EXPECT_EQ (saveCard, nullptr) << "a new card replaces the open one";
    auto& card = rig.card();
    EXPECT_FALSE (card.isSaveForm());
    const auto area = card.getCardBounds();
    EXPECT_EQ (area, juce::Rectangle<int> (768 - 230, 450 - 95, 460, 190));
    ASSERT_EQ (card.getNumChildComponents(), 1);
    auto& ok = confirmButton (card);
    EXPECT_EQ (ok.getButtonText(), "OK");
    // Leaves 460 - 352 - 84 = 24 to the right of the button and 190 - 138 - 30 = 22 below it.
    EXPECT_EQ (ok.getBounds(), juce::Rectangle<int> (area.getX() + 352, area.getY() + 138, 84, 30));
    ok.triggerClick();
    test::pumpPendingMessages();
    EXPECT_EQ (rig.bar.getCard(), nullptr);
    // Waited for while the rig still exists, as it is torn down at the end of the test.
    EXPECT_TRUE (test::waitForInstalledScan (rig.manager()));
}

TEST (PresetModalCard, SavingOverAnotherPresetAsksFirstAndASecondConfirmReplacesIt)
{
    PresetBarRig rig (clashLibrary());
    ASSERT_TRUE (rig.load ("Other"));
    const auto bassFile = rig.library.userFile ("Bass 1", "BASS");
    const auto bassDigest = state::sha256HexOfFile (bassFile);
    rig.bar.openSaveDialog();
    auto& card = rig.card();
    editor (card, "preset.save.name").setText ("Bass 1", false);
    box (card, "preset.save.category").setText ("BASS", juce::dontSendNotification);
    // Taken after the fields are filled and just before the confirm, so a difference can only come
    // from the refused save.
    const test::LibraryState untouched (*rig.processor);

    card.confirm();
    ASSERT_EQ (rig.bar.getCard(), &card);
    untouched.expectUnchanged (*rig.processor);
    EXPECT_EQ (state::sha256HexOfFile (bassFile), bassDigest);
    EXPECT_EQ (card.getMessage(), state::presetSaveTexts::alreadyInCategory ("Bass 1", "BASS") + " Press REPLACE to overwrite it.");
    EXPECT_EQ (confirmButton (card).getButtonText(), "REPLACE");
    EXPECT_EQ (card.getCardBounds().getHeight(), 498);

    // The fields are untouched since the refusal, so the offer still stands and this confirm
    // overwrites the file.
    EXPECT_TRUE (pressKey (card, juce::KeyPress::returnKey)) << "Return confirms as the button does";
    EXPECT_EQ (rig.bar.getCard(), nullptr);
    // The file held the level 0.9 and the sound now saved is that of "Other" with 0.25, so the
    // digest has to change.
    EXPECT_NE (state::sha256HexOfFile (bassFile), bassDigest);
    EXPECT_EQ (rig.current(), "Bass 1");
    EXPECT_TRUE (rig.bar.getDisplayText().startsWith ("Bass 1 / ")) << "refreshed after the save";
}

TEST (PresetModalCard, ChangingTheNameCategoryOrBankAfterTheOfferReturnsToSave)
{
    PresetBarRig rig (clashLibrary());
    ASSERT_TRUE (rig.load ("Other"));
    const auto bassDigest = state::sha256HexOfFile (rig.library.userFile ("Bass 1", "BASS"));
    rig.bar.openSaveDialog();
    auto& card = rig.card();
    auto& name = editor (card, "preset.save.name");
    // ASSERT_TRUE leaves only the lambda when it fails, so the rest of the test would still run.
    const auto refuse = [&] {
        // Set without a change message, because one still queued during confirm() would withdraw
        // the offer later.
        name.setText ("Bass 1", false);
        box (card, "preset.save.category").setText ("BASS", juce::dontSendNotification);
        card.confirm();
        ASSERT_TRUE (card.offersReplace());
    };
    const auto clash = state::presetSaveTexts::alreadyInCategory ("Bass 1", "BASS");

    refuse();
    // The synchronous notification reaches the card before setText returns, so the offer can be
    // checked without pumping messages.
    box (card, "preset.save.bank").setText ("Other Bank", juce::sendNotificationSync);
    EXPECT_FALSE (card.offersReplace());
    EXPECT_EQ (confirmButton (card).getButtonText(), "SAVE");
    EXPECT_EQ (card.getMessage(), clash) << "the refusal stays, without the offer";
    box (card, "preset.save.bank").setText ("Night", juce::dontSendNotification);

    refuse();
    // One trailing space is enough to count as a different category.
    box (card, "preset.save.category").setText ("BASS ", juce::sendNotificationSync);
    EXPECT_FALSE (card.offersReplace());

    refuse();
    // Unlike the combo boxes above, a text editor delivers its change message through the queue,
    // hence the wait.
    name.setText ("Bass 2", true);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return ! card.offersReplace(); }, kTimeoutMs));
    EXPECT_EQ (confirmButton (card).getButtonText(), "SAVE");
    box (card, "preset.save.category").setText ("BASS", juce::dontSendNotification);
    card.confirm();
    EXPECT_EQ (rig.bar.getCard(), nullptr) << "a fresh name saves at once";
    EXPECT_EQ (rig.current(), "Bass 2");
    // The withdrawn offer must not have touched the preset it was made for.
    EXPECT_EQ (state::sha256HexOfFile (rig.library.userFile ("Bass 1", "BASS")), bassDigest);
}

TEST (PresetModalCard, ReSavingTheLoadedUserPresetUnchangedReplacesItAtOnce)
{
    PresetBarRig rig (clashLibrary());
    ASSERT_TRUE (rig.load ("Bass 1"));
    const auto bassFile = rig.library.userFile ("Bass 1", "BASS");
    const auto bassDigest = state::sha256HexOfFile (bassFile);
    auto& level = *rig.processor->parameters.getParameter (state::parameterIdText (kOscLevel));
    // The stored level is 0.9, so 0.1 makes the preset count as modified and gives the save
    // something new to write.
    level.setValueNotifyingHost (0.1f);
    ASSERT_TRUE (rig.manager().isCurrentPresetModified());

    rig.bar.openSaveDialog();
    // The name, category and bank stay as the card filled them, so the save targets the preset
    // that is loaded.
    rig.card().confirm();
    EXPECT_EQ (rig.bar.getCard(), nullptr) << "no REPLACE for the preset's own edit";
    EXPECT_NE (state::sha256HexOfFile (bassFile), bassDigest);
    EXPECT_FALSE (rig.manager().isCurrentPresetModified());
    EXPECT_EQ (rig.bar.getDisplayText(), "Bass 1 / Ann");
}
} // namespace tarvelo::ui
