/*
 * Measures the real main page, draws a demo skin from that measurement, and mounts it over the
 * page in a desktop window. SkinWindow does the setup; mount() then loads the skin and has to
 * succeed before the surface or interaction is used. Mouse events go straight to the interaction
 * component, which works the page's controls beneath, and the result is read from parameters,
 * actions or painted pixels. Painted values change only when a timer runs, so the tests pump
 * messages between a change and the check of its picture.
 */
#include "window/WindowTestSupport.h"

#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/ParameterRotary.h"
#include "pages/r73/MainPage.h"
#include "processor/TarveloAudioProcessor.h"
#include "skin/session/NativeSkinSession.h"
#include "support/MessagePump.h"
#include "support/ScopedTempFolder.h"
#include "support/ScopedWatchdog.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/PageMeasurer.h"
#include "tools/skinkit/PageProjection.h"

#include <cmath>

// The demo skin measured from the real r73 main page on a processor, mounted in a window on the
// display: the session's, the surface's and the interaction's own timers run with the message pump.
namespace tarvelo::skin::native
{
namespace
{
constexpr int kTimeoutMs = 10'000;
constexpr const char* kAttackId = "r34-6e6e03a5e1ae80d7e86e4fa8";
constexpr const char* kEffectsTabRef = "BU-305"; // opens the effects artwork, "ART-005"

// A copy of the session's state at one moment, so that the order of loading, ready and interaction
// can be checked afterwards.
struct Status
{
    bool loading = false, ready = false, interaction = false;
};

struct SkinWindow
{
    SkinWindow()
    {
        processor.prepareToPlay (48000.0, 256);
        environment.model = &processor;
        environment.parameters = &processor.parameters;
        page = std::make_unique<ui::r73::MainPage> (environment);
        page->setBounds (0, 0, ui::r73::MainPage::kWidth, ui::r73::MainPage::kHeight);
        editor.setSize (writer.profile().canvasWidth(), writer.profile().canvasHeight());
        editor.addAndMakeVisible (*page);
        session = std::make_unique<NativeSkinSession> (*page, processor.parameters, &editor);
        session->setBounds (editor.getLocalBounds());
        editor.addAndMakeVisible (*session);
        // Set before any load starts, so the first status change is recorded too.
        session->statusCallback = [this] { statuses.push_back (status()); };

        // The page needs its final bounds and its processor by now, because both the projection
        // and the drawn skin come from this measurement.
        const auto measurement = kit::measurePage (*page, processor.parameters);
        projection = kit::measuredProjection (measurement, writer.profile());
        kit::drawDemoSkin (writer, measurement);
        writer.withoutForeground(); // painted frames read exactly
        written = writer.write (folder.file ("skin"));

        editor.setTopLeftPosition (100, 100);
        editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor.setVisible (true);
    }

    ~SkinWindow()
    {
        // The session was built on the page and the page on the processor's parameters, so they
        // are destroyed in that order. The pump then delivers messages still queued while the rest
        // of the window exists.
        session.reset();
        page.reset();
        tarvelo::test::pumpPendingMessages();
    }

    [[nodiscard]] Status status() const { return { session->loadState().loading, session->loadState().ready, session->hasInteraction() }; }

    bool mount()
    {
        session->loadAsync (written.manifest, kit::sha256OfFile (written.manifest), projection, false, nullptr);
        // Read before any message is pumped, so it shows the state that loadAsync() itself leaves
        // behind.
        afterStart = status();
        // A failed load may report a status as well, so the interaction is required on top; a
        // timeout also gives false.
        return tarvelo::test::pumpMessagesUntil ([this] { return ! statuses.empty(); }, kTimeoutMs) && session->hasInteraction();
    }

    [[nodiscard]] juce::Component& interaction() const
    {
        // The child is dereferenced without a null check, so this is for use after mount() has
        // succeeded.
        return *session->findChildWithID (r27::ProjectedInteraction::kComponentId);
    }

    [[nodiscard]] NativeSkinSurface& surface() const
    {
        return *dynamic_cast<NativeSkinSurface*> (session->findChildWithID (NativeSkinSurface::kComponentId));
    }

    // The red channel the surface paints at the middle of a page rectangle.
    [[nodiscard]] int redAt (juce::Rectangle<int> pageBounds) const
    {
        const auto at = writer.profile().toCanvas (pageBounds).getCentre();
        // Painting into a fresh software image reads what the surface would draw now, without
        // waiting for a repaint and even while it is hidden.
        juce::Image image (juce::Image::ARGB, surface().getWidth(), surface().getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        surface().paint (g);
        return image.getPixelAt (at.x, at.y).getRed();
    }

    // The red of the demo skin's frame nearest to a value (five frames, ties to the lower).
    static int frameRedFor (float value)
    {
        // Five frames cover 0 to 1 in quarters, with reds 0, 64, 128, 191 and 255. For 0.4: 1.6 -
        // 0.5 = 1.1, rounded up to frame 2, and 255 * 2 / 4 = 127.5 gives 128. For the tie 0.375:
        // 1.5 - 0.5 = 1, so the lower frame 1 is taken.
        const auto frame = std::ceil (value * 4.0f - 0.5f);
        return int (std::lround (255.0 * std::clamp (frame, 0.0f, 4.0f) / 4.0));
    }

    juce::MouseEvent mouseAt (juce::Point<float> at, juce::Point<float> downAt) const
    {
        const auto now = juce::Time::getCurrentTime();
        // The event counts as a drag only when it is away from the point of the press, so a
        // release on the same spot is a plain click.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &interaction(), &interaction(), now, downAt, now, 1, at != downAt);
    }

    // These call the handlers directly and bypass the desktop's mouse handling; positions are in
    // canvas coordinates, and drag and release also need the point where the press began.
    void press (juce::Point<float> at) { interaction().mouseDown (mouseAt (at, at)); }
    void drag (juce::Point<float> from, juce::Point<float> to) { interaction().mouseDrag (mouseAt (to, from)); }
    void release (juce::Point<float> from, juce::Point<float> to) { interaction().mouseUp (mouseAt (to, from)); }

    // Declared first and so destroyed last: the environment, page and session all refer to the
    // processor or its parameters.
    TarveloAudioProcessor processor;
    ui::ControlEnvironment environment;
    juce::Component editor;
    std::unique_ptr<ui::r73::MainPage> page;
    std::unique_ptr<NativeSkinSession> session;
    std::vector<Status> statuses;
    Status afterStart;
    tarvelo::test::ScopedTempFolder folder;
    kit::SkinManifestWriter writer;
    kit::SkinManifestWriter::Written written;
    juce::var projection;
};

class NativeSkinSessionWindow : public tarvelo::test::WindowTest
{
};
} // namespace

TEST_F (NativeSkinSessionWindow, TheSkinMountsAndAKnobDragShowsItsNewFrameAtTheSurfacesNextPoll)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the mounted skin in a window", 60'000);
    SkinWindow window;
    ASSERT_TRUE (window.mount()) << window.session->errorText();
    EXPECT_TRUE (window.afterStart.loading);
    EXPECT_FALSE (window.afterStart.ready);
    // Exactly one status report is expected for a mount, and it must already show the finished
    // state.
    ASSERT_EQ (window.statuses.size(), 1u);
    EXPECT_FALSE (window.statuses[0].loading);
    EXPECT_TRUE (window.statuses[0].ready);
    EXPECT_TRUE (window.statuses[0].interaction);
    EXPECT_TRUE (window.session->errorText().isEmpty());

    auto* knob = window.page->findComponentBySourceId (kAttackId);
    ASSERT_NE (knob, nullptr);
    auto* attack = window.processor.parameters.getParameter ("amp.attack");
    const auto before = attack->getValue();
    EXPECT_EQ (window.redAt (knob->getBounds()), SkinWindow::frameRedFor (before));

    const auto centre = window.writer.profile().toCanvas (knob->getBounds()).getCentre().toFloat();
    window.press (centre);
    // Ten moves of 6 units each take the pointer 60 units up; each event carries the total
    // distance from the press, not the last step.
    for (int step = 1; step <= 10; ++step)
        window.drag (centre, centre.translated (0.0f, -6.0f * (float) step));
    window.release (centre, centre.translated (0.0f, -60.0f));
    const auto after = attack->getValue();
    EXPECT_GT (after, before + 0.2f);
    const auto expectedRed = SkinWindow::frameRedFor (after);
    // A rise of more than 0.2 can stay within one frame: 0.13 and 0.35 both show frame 1, red 64.
    // The frames have to differ, or the wait below would pass without any new painting.
    ASSERT_NE (expectedRed, SkinWindow::frameRedFor (before));
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return window.redAt (knob->getBounds()) == expectedRed; }, kTimeoutMs));
}

TEST_F (NativeSkinSessionWindow, AClickOnAProjectedButtonFiresItOnce)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the mounted skin in a window", 60'000);
    SkinWindow window;
    ASSERT_TRUE (window.mount()) << window.session->errorText();
    juce::StringArray actions;
    window.page->onArtworkAction = [&actions] (const juce::String& code) { actions.add (code); };
    auto* tab = window.page->findVisibleComponentByRef (kEffectsTabRef);
    ASSERT_NE (tab, nullptr);
    const auto centre = window.writer.profile().toCanvas (tab->getBounds()).getCentre().toFloat();
    window.press (centre);
    window.release (centre, centre);
    // Gives a second, delayed action the chance to arrive before the list is compared, so that
    // firing twice would be noticed.
    tarvelo::test::pumpPendingMessages();
    EXPECT_EQ (actions, juce::StringArray ("ART-005"));
}

TEST_F (NativeSkinSessionWindow, AHiddenIdleSurfaceDoesNoWork)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the mounted skin in a window", 60'000);
    SkinWindow window;
    ASSERT_TRUE (window.mount()) << window.session->errorText();
    auto* knob = dynamic_cast<juce::Slider*> (window.page->findComponentBySourceId (kAttackId));
    ASSERT_NE (knob, nullptr);
    const auto shown = window.redAt (knob->getBounds());

    window.session->setVisible (false);
    // The value goes to the end farther from the frame on show: a red of 191 or 255 goes to 0,
    // while 0, 64 or 128 goes to 1. No notification is sent, so only a poll can discover the
    // change.
    knob->setValue (knob->proportionOfLengthToValue (shown > 128 ? 0.0 : 1.0), juce::dontSendNotification);
    const auto until = juce::Time::getMillisecondCounter() + 300; // nine polls of the surface's timer
    // The condition turns true only through time passing, which keeps timers running for the whole
    // 300 ms.
    tarvelo::test::pumpMessagesUntil ([until] { return juce::Time::getMillisecondCounter() > until; }, kTimeoutMs);
    EXPECT_EQ (window.redAt (knob->getBounds()), shown) << "a hidden surface polled the values";

    window.session->setVisible (true);
    // Once visible again, the surface has to pick up the value that was set while it was hidden.
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return window.redAt (knob->getBounds()) != shown; }, kTimeoutMs));
}
TEST_F (NativeSkinSessionWindow, ALabelsNewTextIsCompositedByTheSessionsOwnTimer)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the mounted skin in a window", 60'000);
    SkinWindow window;
    ASSERT_TRUE (window.mount()) << window.session->errorText();
    auto* label = dynamic_cast<juce::Label*> (window.page->findVisibleComponentByRef ("VAL-002"));
    ASSERT_NE (label, nullptr);
    // The page stores each control's source id as a property, and the surface's images carry the
    // same id, which links the label to its picture.
    const auto id = label->getProperties()["r73.sourceId"].toString();
    const auto shownImageOf = [&window, &id] {
        for (const auto& image : window.surface().widgetImagesShown())
            if (image.id == id)
                return image.image;
        return juce::Image();
    };
    // The first picture has to be there before the text changes, or its arrival would be taken for
    // the update.
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return shownImageOf().isValid(); }, kTimeoutMs));
    const auto before = shownImageOf();
    const auto posts = window.session->compositeCounts().posts;

    // Listeners are not told of the new text, so the session has to find the change by itself.
    label->setText ("ANOTHER PRESET", juce::dontSendNotification);
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return shownImageOf() != before; }, kTimeoutMs));
    // A null image would differ from the earlier one as well, so the new picture is checked for
    // being real.
    EXPECT_TRUE (shownImageOf().isValid());
    EXPECT_GT (window.session->compositeCounts().posts, posts);
    EXPECT_TRUE (window.session->errorText().isEmpty()) << window.session->errorText();
}
} // namespace tarvelo::skin::native
