/*
 * Follows a control's picture from the poll, which signs controls and posts a request, through the
 * job, which projects what changed, to the images on the surface. Most session tests mount a skin,
 * composite once, change one thing and compare the counters and image handles with those from
 * before. ProjectionGate stops the job in the middle of its work, so that a session can be
 * destroyed under it. The job tests at the end need no session: they fill a CompositeWorker by
 * hand and run its requests on the test's own thread.
 */
#include "editor/artboard/PianoKey.h"
#include "skin/art/ArtTexts.h"
#include "skin/session/CompositeJob.h"
#include "skin/session/CompositingRig.h"
#include "skin/session/ControlSnapshot.h"
#include "skin/session/SessionTexts.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

// The compositing poll and job on the demo skin measured from the real r73 main page, driven
// through the showing seam; every result is waited for, so each tick sees the job's last answer.
namespace tarvelo::skin::native
{
namespace
{
using test::CompositingRig;
using tarvelo::test::ScopedWatchdog;

constexpr int kLimitMs = 60'000;
constexpr const char* kPresetLabelRef = "VAL-002"; // the preset name, a juce::Label

juce::String sourceIdOf (const juce::Component& component) { return component.getProperties()["r73.sourceId"].toString(); }

juce::Label& presetLabel (CompositingRig& rig)
{
    // The cast is not checked, so the page must hold a label under this ref. Tests that hide the
    // label keep this reference and do not look it up again.
    return *dynamic_cast<juce::Label*> (rig.page->findVisibleComponentByRef (kPresetLabelRef));
}

// The document the session polls; edits reach its next tick.
juce::Array<juce::var>& activeControls (const CompositingRig& rig)
{
    return *rig.session->activeProjectionDocument()["controls"].getArray();
}

// The returned var shares its object with the document, so setting a property on it edits what the
// session polls. An id that is not there gives a void var.
juce::var activeControlOf (const CompositingRig& rig, const juce::String& sourceId)
{
    for (const auto& control : activeControls (rig))
        if (control["sourceId"].toString() == sourceId)
            return control;
    return {};
}

// Taking the var by value does not copy the object behind it, so the caller passes a clone unless
// the original is meant to move. With dx = -20 a corner [100, 30] becomes [80, 30].
juce::var movedBy (juce::var control, int dx)
{
    auto corners = juce::Array<juce::var>();
    for (const auto& corner : *control["sourcePlaneQuadFullPixels"].getArray())
        corners.add (juce::Array<juce::var> { int (corner[0]) + dx, corner[1] });
    control.getDynamicObject()->setProperty ("sourcePlaneQuadFullPixels", corners);
    return control;
}

int countOf (const std::vector<WidgetImage>& images, const juce::String& id)
{
    return (int) std::count_if (images.begin(), images.end(), [&id] (const WidgetImage& image) { return image.id == id; });
}
} // namespace

TEST (NativeSkinCompositing, SignedUnchangedControlsPostNothingForTenTicks)
{
    const ScopedWatchdog watchdog ("the skin load and its compositing", kLimitMs);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    // Two ticks: the first posts the request and waits for the job, the second takes the result.
    // The second finds every signature unchanged and posts nothing, which is why one post is
    // counted below.
    ASSERT_TRUE (rig.composite());
    const auto first = rig.counts();
    EXPECT_EQ (first.posts, 1);
    EXPECT_GT (first.items, 50);
    EXPECT_EQ (first.signatures, first.items); // every control of the demo document is signed
    EXPECT_EQ (first.projections, first.items);
    EXPECT_EQ ((std::int64_t) rig.images().size(), first.items);
    // A copy of the list, but each image in it is a handle to the same pixels. Comparing images
    // compares those handles, not colours, so equality below means that the very same picture is
    // still shown. Holding the copy also keeps the old pixels alive, so a new picture cannot be
    // mistaken for an old one.
    const auto shown = rig.images();

    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE (rig.tick());
    EXPECT_EQ (rig.counts().posts, 1);
    EXPECT_EQ (rig.counts().projections, first.projections);
    ASSERT_EQ (rig.images().size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ (rig.images()[i].image, shown[i].image) << shown[i].id;
    EXPECT_TRUE (rig.session->errorText().isEmpty());
}

TEST (NativeSkinCompositing, AnUnsignedControlPostsEveryTickButIsProjectedOnce)
{
    const ScopedWatchdog watchdog ("the skin load and its compositing", kLimitMs);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    ASSERT_TRUE (rig.composite());
    // Taken before the ref is changed, to tell the one extra projection and the one lost signature
    // from those of the mount.
    const auto mounted = rig.counts();
    // The pitch wheel under a ref no kind row knows: it cannot be described any more.
    const auto* wheel = rig.page->findVisibleComponentByRef ("SH-653");
    ASSERT_NE (wheel, nullptr);
    const auto id = sourceIdOf (*wheel);
    activeControlOf (rig, id).getDynamicObject()->setProperty ("ref", "SH-999");
    // Undescribed, it falls back to its own look: one new picture, which the next tick installs,
    // then never again.
    ASSERT_TRUE (rig.tick());
    // This tick takes the new picture and, as the control still has no signature, posts once more.
    // That request finds the same pixels and adds no projection.
    ASSERT_TRUE (rig.tick());
    const auto before = rig.counts();
    EXPECT_EQ (before.projections, mounted.projections + 1);
    const auto shown = rig.imageOf (id)->image;

    for (int i = 1; i <= 5; ++i)
    {
        ASSERT_TRUE (rig.tick());
        // With nothing to compare, the poll cannot know that the control is unchanged and has to
        // ask the job each time.
        EXPECT_EQ (rig.counts().posts, before.posts + i);
    }
    // This counter holds how many controls are signed at present, not a running total, so losing
    // one control lowers it by one.
    EXPECT_EQ (rig.counts().signatures, mounted.signatures - 1);
    EXPECT_EQ (rig.counts().projections, before.projections); // its pixels never changed
    ASSERT_NE (rig.imageOf (id), nullptr);
    EXPECT_EQ (rig.imageOf (id)->image, shown); // the same image object: the surface repaints nothing
}

TEST (NativeSkinCompositing, ALabelsNewTextGivesExactlyOneNewOverlay)
{
    const ScopedWatchdog watchdog ("the skin load and its compositing", kLimitMs);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    ASSERT_TRUE (rig.composite());
    const auto shown = rig.images();
    const auto projected = rig.counts().projections;
    auto& label = presetLabel (rig);

    label.setText ("ANOTHER PRESET", juce::dontSendNotification);
    ASSERT_TRUE (rig.composite());
    // One post for the mount and one for the text; the tick that takes the result adds none.
    EXPECT_EQ (rig.counts().posts, 2);
    EXPECT_EQ (rig.counts().projections, projected + 1);
    ASSERT_EQ (rig.images().size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        const auto& now = rig.images()[i];
        EXPECT_EQ (now.id, shown[i].id);
        EXPECT_EQ (now.rect, shown[i].rect);
        // Compares two truths: the picture is new exactly when the overlay is the label's. It
        // fails both when another overlay was redrawn and when the label's was not.
        EXPECT_EQ (now.image != shown[i].image, now.id == sourceIdOf (label)) << now.id;
    }
}

TEST (NativeSkinCompositing, TwoControlsOfOneSourceIdGiveTwoItemsEachOnItsOwnQuad)
{
    const ScopedWatchdog watchdog ("the skin load and its compositing", kLimitMs);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    ASSERT_TRUE (rig.composite());
    const auto before = rig.counts();
    const auto id = sourceIdOf (presetLabel (rig));
    // Cloned first, because movedBy would otherwise shift the original control as well. The copy
    // goes to the end of the document, and its overlay is therefore expected last.
    activeControls (rig).add (movedBy (activeControlOf (rig, id).clone(), -20));

    ASSERT_TRUE (rig.composite());
    EXPECT_EQ (rig.counts().items, before.items + 1);
    EXPECT_EQ (rig.counts().signatures, before.signatures); // the first control of the id is remembered
    ASSERT_EQ (countOf (rig.images(), id), 2);
    // imageOf gives the first overlay of the id, which belongs to the original control; the copy
    // has to be read from the back of the list.
    const auto firstRect = rig.imageOf (id)->rect;
    const auto secondRect = rig.images().back().rect;
    EXPECT_EQ (rig.images().back().id, id);
    EXPECT_EQ (secondRect, firstRect.translated (-20, 0));

    // Another control changes: both overlays of the id stay on their own quads.
    dynamic_cast<juce::Button*> (rig.page->findVisibleComponentByRef ("BU-029"))->setButtonText ("X");
    ASSERT_TRUE (rig.composite());
    // The label itself did not change here, so both of its pictures are reused. Reuse must still
    // tell them apart by their quads, although they share an id.
    EXPECT_EQ (rig.imageOf (id)->rect, firstRect);
    EXPECT_EQ (rig.images().back().rect, secondRect);
}

TEST (NativeSkinCompositing, HidingAControlPostsARequestAndDropsItsOverlay)
{
    const ScopedWatchdog watchdog ("the skin load and its compositing", kLimitMs);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    ASSERT_TRUE (rig.composite());
    const auto before = rig.counts();
    auto& label = presetLabel (rig);
    ASSERT_NE (rig.imageOf (sourceIdOf (label)), nullptr);

    label.setVisible (false);
    ASSERT_TRUE (rig.composite());
    // No remaining control has changed its signature; a shorter list of items is reason enough for
    // a post.
    EXPECT_EQ (rig.counts().posts, before.posts + 1);
    EXPECT_EQ (rig.counts().items, before.items - 1);
    EXPECT_EQ (rig.counts().projections, before.projections); // the rest is reused
    EXPECT_EQ (rig.imageOf (sourceIdOf (label)), nullptr);
    EXPECT_EQ ((std::int64_t) rig.images().size(), before.items - 1);
}

TEST (NativeSkinCompositing, SlidersNeverGiveItemsAndKeysOnlyWithoutKeyboardArt)
{
    const ScopedWatchdog watchdog ("the skin loads and their compositing", kLimitMs);
    for (const bool keyboardArt : { false, true })
    {
        CompositingRig rig;
        // The art has to be in the writer before the mount, which is when the package is loaded.
        if (keyboardArt)
            rig.writer.addKeyboard();
        ASSERT_TRUE (rig.mount()) << rig.session->errorText();
        int sliders = 0, keys = 0, others = 0;
        for (const auto& control : activeControls (rig))
        {
            const auto target = rig.session->resolveTarget (control["sourceId"].toString(), control["ref"].toString());
            auto* component = target.component.getComponent();
            // Controls that resolve to nothing, are hidden or have no area give no item, so they
            // must stay out of the tally as well.
            if (component == nullptr || ! target.showing || target.area.isEmpty())
                continue;
            if (dynamic_cast<juce::Slider*> (component) != nullptr)
                ++sliders;
            else if (dynamic_cast<ui::PianoKey*> (component) != nullptr)
                ++keys;
            else
                ++others;
        }
        // Without at least one slider and one key on the page, the checks below would pass without
        // testing anything.
        ASSERT_GT (sliders, 0);
        ASSERT_GT (keys, 0);
        ASSERT_TRUE (rig.composite());
        // Art for the keyboard takes the keys out of the items. With 3 others and 2 keys, 5 items
        // are expected without art and 3 with it.
        EXPECT_EQ (rig.counts().items, others + (keyboardArt ? 0 : keys)) << keyboardArt;
        // The count alone could hide a slider that took another control's place, so each image is
        // traced back to its component as well.
        for (const auto& image : rig.images())
        {
            auto* component = rig.page->findComponentBySourceId (image.id);
            ASSERT_NE (component, nullptr) << image.id;
            EXPECT_EQ (dynamic_cast<juce::Slider*> (component), nullptr) << image.id;
            if (keyboardArt)
                EXPECT_EQ (dynamic_cast<ui::PianoKey*> (component), nullptr) << image.id;
        }
    }
}

TEST (NativeSkinCompositing, ANewPackageEmptiesBothCaches)
{
    const ScopedWatchdog watchdog ("the skin loads and their compositing", kLimitMs);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    ASSERT_TRUE (rig.composite());
    const auto before = rig.counts();
    const auto shown = rig.images();

    rig.load (rig.projection, false, rig.session->package()); // the same package, a new generation
    ASSERT_TRUE (rig.finishLoad());
    // The old overlays are gone as soon as the load has finished, before any new tick has run.
    EXPECT_TRUE (rig.images().empty());
    ASSERT_TRUE (rig.composite());
    EXPECT_EQ (rig.counts().posts, before.posts + 1);
    // Nothing on the page changed, so signatures or pictures kept across the load would show as
    // fewer projections. The total must grow by the full number of items.
    EXPECT_EQ (rig.counts().projections, before.projections + before.items); // every item again
    ASSERT_EQ (rig.images().size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_NE (rig.images()[i].image, shown[i].image) << shown[i].id;
}

TEST (NativeSkinCompositing, AMalformedControlQuadSetsTheErrorAndKeepsTheCache)
{
    const ScopedWatchdog watchdog ("the skin load and its compositing", kLimitMs);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    auto& label = presetLabel (rig);
    // Hidden before the first compositing, so that the poll neither signs the label nor reads its
    // quad.
    label.setVisible (false);
    ASSERT_TRUE (rig.composite());
    const auto before = rig.counts();
    const auto shown = rig.images();

    // The hidden label was never signed, so its quad is read again once it shows: three corners.
    for (const auto& control : *rig.session->activeProjectionDocument()["controls"].getArray())
        if (control["sourceId"].toString() == sourceIdOf (label))
            control["sourcePlaneQuadFullPixels"].getArray()->remove (3);
    label.setVisible (true);
    ASSERT_TRUE (rig.tick());
    // The quad is read while the request is being put together, so the error ends the tick before
    // anything is posted or remembered, as the two counts below show.
    EXPECT_EQ (rig.session->errorText(), texts::kMissingWidgetQuad);
    EXPECT_EQ (rig.counts().posts, before.posts);
    EXPECT_EQ (rig.counts().signatures, before.signatures);

    // The next tick tries again; with the control hidden again nothing has changed.
    label.setVisible (false);
    ASSERT_TRUE (rig.tick());
    EXPECT_EQ (rig.counts().posts, before.posts);
    // The overlays from before the error are still there.
    ASSERT_EQ (rig.images().size(), shown.size());
}

TEST (NativeSkinCompositing, AnErrorResultIsReportedAndInstallsNoImages)
{
    const ScopedWatchdog watchdog ("the skin load and its compositing", kLimitMs);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    ASSERT_TRUE (rig.composite());
    const auto shown = rig.images();
    const auto posts = rig.counts().posts;
    const auto worker = rig.session->workerState().lock();
    ASSERT_NE (worker, nullptr);
    {
        // The job has finished, so its slot is free to be filled in its place. The lock is the one
        // that guards the result between the two threads.
        const std::lock_guard<std::mutex> lock (worker->mutex);
        worker->result = CompositeResult { rig.session->loadState().shownGeneration, {}, "Glass emission bounds differ" };
    }
    ASSERT_TRUE (rig.tick());
    // The tick also waited for the new attempt, but only a later poll would take that answer, so
    // the planted text is still the one reported.
    EXPECT_EQ (rig.session->errorText(), "Glass emission bounds differ");
    EXPECT_EQ (rig.counts().posts, posts + 1); // the error counts as a change: the job tries again
    ASSERT_EQ (rig.images().size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ (rig.images()[i].image, shown[i].image);

    // A result for another generation is dropped.
    {
        const std::lock_guard<std::mutex> lock (worker->mutex);
        worker->result = CompositeResult { rig.session->loadState().shownGeneration + 1, {}, "stale" };
    }
    ASSERT_TRUE (rig.tick());
    // The planted text "stale" never appears, because its generation is one above the shown one.
    // The message from the earlier result stays.
    EXPECT_EQ (rig.session->errorText(), "Glass emission bounds differ");
}

TEST (NativeSkinCompositing, AControlWithAGlassPlaneOfItsIdComesBackComposedAtThePlanesBounds)
{
    const ScopedWatchdog watchdog ("the skin load and its compositing", kLimitMs);
    CompositingRig rig;
    // The label is looked up before the mount, because the display plane must carry its id and be
    // in the package when that is loaded.
    auto& label = presetLabel (rig);
    const auto id = sourceIdOf (label);
    // Eight pixels are added on every side: a control of 100 × 20 would get a plane of 116 × 36.
    // The difference in size shows below which of the two rectangles the overlay took.
    rig.writer.addDisplay (id, rig.measuredBounds (id).expanded (8)); // a plane larger than the quad
    rig.writer.addOptics();
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    ASSERT_TRUE (rig.composite());
    const auto& planes = rig.session->package()->glassPlanes;
    ASSERT_EQ (planes.size(), 1u);
    const auto* composed = rig.imageOf (id);
    ASSERT_NE (composed, nullptr);
    const juce::Rectangle<int> planeBounds { planes[0].x, planes[0].y, planes[0].width, planes[0].height };
    EXPECT_EQ (composed->rect, planeBounds);
    // The image starts at zero and has the plane's size, one image pixel to each pixel of the
    // plane.
    EXPECT_EQ (composed->image.getBounds(), planeBounds.withZeroOrigin());
    EXPECT_NE (composed->rect, rig.onInteraction (rig.measuredBounds (id)));
    EXPECT_TRUE (rig.session->errorText().isEmpty());
}

TEST (NativeSkinCompositing, ALabelSnapshotCarriesItsText)
{
    // Text drawn with a typeface that is missing vanishes silently; the snapshot must show ink.
    CompositingRig rig;
    auto& label = presetLabel (rig);
    label.setText ("INIT", juce::dontSendNotification);
    const auto textImage = snapshotControl (label, kPresetLabelRef, 2.0f);
    // The same label without text is the baseline. Background and size are equal in both
    // snapshots, so any differing pixel has to come from the letters.
    label.setText ({}, juce::dontSendNotification);
    const auto emptyImage = snapshotControl (label, kPresetLabelRef, 2.0f);
    EXPECT_EQ (textImage.getBounds(), label.getLocalBounds() * 2);
    bool differs = false;
    // Both loops test the flag, so the search stops at the first differing pixel.
    for (int y = 0; y < textImage.getHeight() && ! differs; ++y)
        for (int x = 0; x < textImage.getWidth() && ! differs; ++x)
            differs = textImage.getPixelAt (x, y) != emptyImage.getPixelAt (x, y);
    EXPECT_TRUE (differs);
}

namespace
{
// Holds the compositing thread at its first projection until released.
struct ProjectionGate
{
    // The hook's lambda captures nothing and finds its gate through this pointer, so only one gate
    // may exist at a time.
    static ProjectionGate*& current()
    {
        static ProjectionGate* gate = nullptr;
        return gate;
    }

    ProjectionGate()
    {
        // Set before the hook is installed, so that the hook never finds a null gate.
        current() = this;
        compositeHook = [] { current()->hold(); };
    }

    ~ProjectionGate()
    {
        // Comes first, so that a thread waiting in hold is let go before the hook and the pointer
        // are cleared. It does not wait for that thread to leave; the test does that by watching
        // the worker's busy flag.
        release();
        compositeHook = nullptr;
        current() = nullptr;
    }

    void hold()
    {
        // Waiting gives the mutex up, so the test can read the count and open the gate while the
        // job is held. Once the gate is open, later calls are counted and pass straight through.
        std::unique_lock<std::mutex> lock (mutex);
        ++calls;
        entered.notify_all();
        opened.wait (lock, [this] { return open; });
    }

    bool waitEntered()
    {
        std::unique_lock<std::mutex> lock (mutex);
        // The condition is checked before sleeping, so a job that arrived earlier is not missed.
        // False means that no projection began within 30 seconds.
        return entered.wait_for (lock, std::chrono::seconds (30), [this] { return calls > 0; });
    }

    void release()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            // Changed under the mutex, so that the waiting thread cannot check the flag, miss the
            // notification and then sleep for good.
            open = true;
        }
        opened.notify_all();
    }

    int callCount()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return calls;
    }

    std::mutex mutex;
    std::condition_variable entered, opened;
    int calls = 0;
    bool open = false;
};
} // namespace

TEST (NativeSkinCompositing, DestroyingTheSessionWhileTheJobProjectsEndsItAndPublishesNothing)
{
    const ScopedWatchdog watchdog ("the skin load and a held compositing job", kLimitMs);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    ProjectionGate gate;
    // The plain poll and not tick, which would wait for a job that cannot finish while the gate is
    // closed.
    rig.session->pollCompositing();
    ASSERT_TRUE (gate.waitEntered());

    const auto weak = rig.session->workerState();
    // A strong reference of the test's own keeps the worker's state readable after the session has
    // gone.
    auto kept = weak.lock();
    rig.session.reset();
    // The gate is still closed here, so the session was destroyed without waiting for its job and
    // left it only the request to stop.
    EXPECT_TRUE (kept->cancelled.load());
    gate.release();
    for (int i = 0; i < 20'000; ++i)
    {
        {
            // The lock ends with this inner block, before the sleep; held any longer, it would
            // keep the job from clearing the flag the loop waits for.
            const std::lock_guard<std::mutex> lock (kept->mutex);
            if (! kept->busy)
                break;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    {
        const std::lock_guard<std::mutex> lock (kept->mutex);
        EXPECT_FALSE (kept->busy);
        EXPECT_FALSE (kept->result.has_value());
        EXPECT_FALSE (kept->pending.has_value());
    }
    EXPECT_EQ (gate.callCount(), 1); // ended at the check after the held projection
    // The held projection is not counted, since the job was cancelled before it got past it.
    EXPECT_EQ (kept->projections.load(), 0);

    // The test's own reference has to go first, or the weak one could never expire. The thread
    // lets go of its reference in its own time, hence the wait.
    kept.reset();
    for (int i = 0; i < 20'000 && ! weak.expired(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_TRUE (weak.expired()); // the job dropped the last reference
}

namespace
{
// A plane of the id under optics that were never read: its glass cannot be composed.
std::shared_ptr<Package> packageWithBrokenGlass (const juce::String& id)
{
    auto package = std::make_shared<Package>();
    package->canvasWidth = 64;
    package->canvasHeight = 64;
    GlassPlane plane;
    plane.id = id;
    plane.width = 8;
    plane.height = 8;
    plane.mask = juce::Image (juce::Image::ARGB, 8, 8, true, juce::SoftwareImageType());
    // Both buffers hold 8 × 8 × 3 = 192 floats, three for each pixel of the plane.
    plane.reflection.assign (8 * 8 * 3, 0.0f);
    plane.transmission.assign (8 * 8 * 3, 1.0f);
    package->glassPlanes.push_back (std::move (plane));
    return package;
}

CompositeItem itemOf (const juce::String& id, juce::Rectangle<int> r, juce::Colour colour)
{
    const Display::Quad corners { { r.getTopLeft().toDouble(), r.getTopRight().toDouble(), r.getBottomRight().toDouble(),
                                    r.getBottomLeft().toDouble() } };
    // Twice the size of the quad on each side, as in a snapshot at scale 2: a rectangle of 8 × 8
    // gets 16 × 16 pixels of one colour.
    juce::Image snapshot (juce::Image::ARGB, r.getWidth() * 2, r.getHeight() * 2, true, juce::SoftwareImageType());
    snapshot.clear (snapshot.getBounds(), colour);
    // The 64 × 64 matches the canvas of the packages used with these items.
    return { makeDisplayQuad (id, corners, 64, 64), snapshot };
}

void post (CompositeWorker& worker, CompositeRequest request)
{
    // The key, the request and the busy flag change under one lock, so the job cannot see one
    // without the others. A request still pending is replaced.
    const std::lock_guard<std::mutex> lock (worker.mutex);
    // Read before the request is moved from in the next line.
    worker.latestKey = request.key;
    worker.pending = std::move (request);
    worker.busy = true;
}
} // namespace

TEST (NativeSkinCompositeJob, ReusesPicturesByIdentityOrIdenticalRowsAndKeepsTheCacheOnAnError)
{
    CompositeWorker worker;
    const auto plain = std::make_shared<Package>();
    plain->canvasWidth = plain->canvasHeight = 64;
    auto a = itemOf ("a", { 4, 4, 8, 8 }, juce::Colours::red);
    auto b = itemOf ("b", { 20, 4, 8, 8 }, juce::Colours::blue);

    post (worker, { 1, { a, b }, plain });
    runCompositeRequests (worker);
    ASSERT_TRUE (worker.result.has_value());
    EXPECT_TRUE (worker.result->error.isEmpty());
    ASSERT_EQ (worker.result->images.size(), 2u);
    EXPECT_EQ (worker.result->images[0].rect, juce::Rectangle<int> (4, 4, 8, 8));
    EXPECT_FALSE (worker.busy);
    // Kept to tell later whether a's picture is the same object or a new one.
    const auto firstA = worker.result->images[0].image;
    // Emptied after each run that published, so that a result found later can only come from the
    // run before the check.
    worker.result.reset();

    // The same object for a and equal pixels in a copy for b: nothing changed, nothing published.
    auto bCopy = b;
    // Copying the item shares the snapshot; createCopy gives equal pixels in a new object, which
    // forces the job to compare rows instead of handles.
    bCopy.snapshot = b.snapshot.createCopy();
    post (worker, { 1, { a, bCopy }, plain });
    runCompositeRequests (worker);
    EXPECT_FALSE (worker.result.has_value());
    EXPECT_EQ (worker.projections.load(), 2);

    // One pixel of b differs: only b is projected again.
    bCopy.snapshot = b.snapshot.createCopy();
    // Drawn on a fresh copy, because the pixels are shared by every handle: writing to b's
    // snapshot, or to the copy posted before, would change the picture the job compares with.
    bCopy.snapshot.setPixelAt (3, 3, juce::Colours::green);
    post (worker, { 1, { a, bCopy }, plain });
    runCompositeRequests (worker);
    ASSERT_TRUE (worker.result.has_value());
    EXPECT_EQ (worker.projections.load(), 3);
    EXPECT_EQ (worker.result->images[0].image, firstA);
    worker.result.reset();

    // Glass that cannot be composed: the error is published and the cache is kept.
    const auto broken = packageWithBrokenGlass ("c");
    // The key stays 1 although the package differs, so the pictures of a and b remain usable and c
    // alone leads to the error.
    post (worker, { 1, { a, bCopy, itemOf ("c", { 40, 40, 8, 8 }, juce::Colours::white) }, broken });
    runCompositeRequests (worker);
    ASSERT_TRUE (worker.result.has_value());
    EXPECT_EQ (worker.result->error, artText::kInvalidGlassInput);
    // Still a and b: the failed request neither added c nor removed the others.
    EXPECT_EQ (worker.renderCache.size(), 2u);
    worker.result.reset();

    // A new key empties the cache: everything is projected again.
    post (worker, { 2, { a }, plain });
    runCompositeRequests (worker);
    ASSERT_TRUE (worker.result.has_value());
    // The failed request left the count at 3, so the one item of this request brings it to 4.
    // Picture a is projected again although its snapshot is the same object as before.
    EXPECT_EQ (worker.projections.load(), 4);
    EXPECT_NE (worker.result->images[0].image, firstA);
    EXPECT_EQ (worker.renderCache.size(), 1u);
}

TEST (NativeSkinCompositeJob, ASupersededOrCancelledRequestPublishesNothing)
{
    const auto plain = std::make_shared<Package>();
    plain->canvasWidth = plain->canvasHeight = 64;
    for (const bool cancel : { false, true })
    {
        CompositeWorker worker;
        post (worker, { 1, { itemOf ("a", { 4, 4, 8, 8 }, juce::Colours::red) }, plain });
        // Either change must come after post, which itself sets latestKey to the request's key of
        // 1. A cancelled worker keeps matching keys; in the other case the keys differ, 1 against
        // 2.
        if (cancel)
            worker.cancelled = true;
        else
            worker.latestKey = 2; // a newer request was posted meanwhile
        runCompositeRequests (worker);
        EXPECT_FALSE (worker.result.has_value()) << cancel;
        // The flag is cleared even when nothing is published, or whoever waits for the job to end
        // would wait in vain.
        EXPECT_FALSE (worker.busy) << cancel;
    }
}
} // namespace tarvelo::skin::native
