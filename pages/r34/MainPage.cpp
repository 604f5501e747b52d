/*
 * Assembles the main page from the r35 geometry tables and joins it to the parameter model.
 * Construction mounts the parameter controls hidden, adds buttons, special nodes and keys, decodes
 * the images, and refreshes only once everything exists. Piano keys reach the model through
 * keyNote, which remembers per note where a press went. Hiding, disabling and destroying the page
 * all go through stopInteraction, so gestures and held buttons end the same way each time.
 */
#include "pages/r34/MainPage.h"

#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/SegmentedTab.h"
#include "pages/r34/MainPageImpl.h"
#include "pages/r34/MainPageTables.h"
#include "pages/r34/PageArtwork.h"
#include "pages/r34/SourceIdentity.h"
#include "parameters/ParameterLookup.h"

namespace tarvelo::ui::r34
{
namespace
{
constexpr float kSelectorTextHeight = 9.0f;
constexpr float kKeyVelocity = 0.82f;
constexpr std::int32_t kLastKeyNote = 84;
constexpr juce::uint32 kButtonColour = 0xff242b2b;
constexpr juce::uint32 kButtonOnColour = 0xff737e74;
constexpr juce::uint32 kButtonTextColour = 0xffeee9db;

template <typename Row>
juce::Rectangle<int> areaOf (const Row& row)
{
    return { row.x, row.y, row.w, row.h };
}
} // namespace

MainPage::Impl::Impl (MainPage& owner, ControlEnvironment& env)
    : page (owner), environment (env), envelopeGraph (env)
{
    envelopeGraph.refresh();
    nodes.reserve (r35::geometry::kControlNodes.size());
    for (const auto& node : r35::geometry::kControlNodes)
        buildNode (node);
    for (const auto& node : r35::geometry::kNavigationNodes)
        buildNavigation (node);
    for (const auto& node : r35::geometry::kSpecialNodes)
        addSpecial (node);
    buildOneNoteStrip();
    keys.reserve (r35::geometry::kKeyNodes.size());
    for (const auto& key : r35::geometry::kKeyNodes)
        buildKey (key);
    decodeImages();
    connectSurfaces();
    refresh();
}

juce::LookAndFeel& MainPage::Impl::lookAndFeel() { return fallback.orEnvironment (environment.lookAndFeel); }

std::unique_ptr<juce::Component> MainPage::Impl::makeControl (const r35::geometry::ControlNode& node,
                                                             std::uint16_t control)
{
    switch (node.kind)
    {
        case r35::geometry::ControlKind::rotary: return std::make_unique<ParameterRotary> (environment, control);
        case r35::geometry::ControlKind::choice:
        {
            // Only this kind has its id, cursor, focus and first model read set up here.
            auto selector = std::make_unique<ChoiceSelector> (environment, control, kSelectorTextHeight);
            selector->setComponentID (state::parameterIdText (control));
            selector->setMouseCursor (juce::MouseCursor::PointingHandCursor);
            selector->setWantsKeyboardFocus (true);
            selector->refreshFromModel();
            return selector;
        }
        case r35::geometry::ControlKind::segmented:
            return std::make_unique<SegmentedTab> (environment, control,
                                                   isLfoSyncControl (control) ? juce::StringArray { "FREE", "SYNC" }
                                                                       : juce::StringArray {});
    }
    // An unknown kind asserts in debug builds and otherwise gives an empty component, so buildNode
    // can still mount something and the entry keeps one component per control.
    jassertfalse;
    return std::make_unique<juce::Component>();
}

void MainPage::Impl::mount (juce::Component& component, const char* sourceId, const char* sourceRef,
                            juce::Rectangle<int> area, bool visible)
{
    component.setBounds (area);
    // The table strings are decoded as UTF-8 explicitly, since juce::String's plain char
    // constructor expects ASCII.
    applySourceIdentity (component, juce::String::fromUTF8 (sourceId), juce::String::fromUTF8 (sourceRef));
    // A component starts out not visible and addChildComponent leaves it so, while
    // addAndMakeVisible turns it on.
    if (visible)
        page.addAndMakeVisible (component);
    else
        page.addChildComponent (component);
}

void MainPage::Impl::buildNode (const r35::geometry::ControlNode& node)
{
    NodeControls entry;
    // Keeps the row's address, not a copy, so the row must outlive the entry.
    entry.node = &node;
    for (std::size_t i = 0; i < (std::size_t) node.count; ++i)
    {
        auto control = makeControl (node, node.controls[i]);
        // All controls of a node get the same bounds and would cover one another if shown
        // together, so each is mounted hidden.
        mount (*control, node.sourceId, node.sourceRef, areaOf (node), false);
        // The map only borrows the pointer, and must take it before the move below empties
        // control. An index that occurs twice keeps its first control.
        byControl.try_emplace (node.controls[i], control.get());
        entry.controls.push_back (std::move (control));
    }
    nodes.push_back (std::move (entry));
}

// The button is already on the page and in bySourceId when this returns, so the caller must store
// the pointer: dropping it would delete the button and leave a dangling map entry.
std::unique_ptr<juce::TextButton> MainPage::Impl::makeButton (const r35::geometry::Node& node, const juce::String& text)
{
    auto button = std::make_unique<juce::TextButton> (text);
    button->setComponentID ("r34.main." + juce::String::fromUTF8 (node.sourceRef));
    button->setColour (juce::TextButton::buttonColourId, juce::Colour (kButtonColour));
    button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (kButtonOnColour));
    button->setColour (juce::TextButton::textColourOffId, juce::Colour (kButtonTextColour));
    bySourceId.try_emplace (juce::String::fromUTF8 (node.sourceId), button.get());
    mount (*button, node.sourceId, node.sourceRef, areaOf (node), true);
    return button;
}

void MainPage::Impl::buildNavigation (const r35::geometry::Node& node)
{
    auto button = makeButton (node, juce::String::fromUTF8 (node.text));
    // The target is captured by value; the callback is looked up at click time and may be set
    // after construction.
    button->onClick = [this, target = juce::String::fromUTF8 (node.role)]
    {
        if (page.onNavigate)
            page.onNavigate (target);
    };
    owned.push_back (std::move (button));
}

void MainPage::Impl::buildKey (const r35::geometry::KeyNode& node)
{
    const auto note = (std::uint8_t) node.note;
    auto key = std::make_unique<PianoKey> (environment, note, node.black != 0, node.note == kLastKeyNote,
                                           [this] (std::uint8_t n, bool down) { keyNote (n, down); });
    key->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    key->setComponentID ("r34.key." + juce::String (node.note));
    bySourceId.try_emplace (juce::String::fromUTF8 (node.sourceId), key.get());
    mount (*key, node.sourceId, node.sourceRef, areaOf (node), true);
    keys.push_back (std::move (key));
}

void MainPage::Impl::decodeImages()
{
    // Decoding happens once here, so paint only has to draw the finished images.
    for (const auto& node : r35::geometry::imageNodes())
        images.push_back ({ areaOf (node), decodeEmbeddedImage (node.pieces, node.pieceCount) });
}

// The release goes to the model that took the press, even when the environment's model changed.
void MainPage::Impl::keyNote (std::uint8_t note, bool down)
{
    // The mask keeps the index within 0 to 127: note 60 uses entry 60. The entry is a plain
    // pointer, so a model must outlive the keys held on it.
    auto& remembered = keyModels[note & 0x7f];
    if (down)
    {
        // With no model the press is dropped and nothing new is remembered.
        if (environment.model == nullptr)
            return;
        remembered = environment.model;
        remembered->pressKey (note, kKeyVelocity);
        return;
    }
    // The exchange empties the entry, so a second release, or one without a press, finds null and
    // sends nothing.
    if (auto* model = std::exchange (remembered, nullptr))
        model->releaseKey (note);
}

void MainPage::Impl::setEnvelopeView (int view)
{
    // Choosing the current view again returns here and so leaves open gestures alone.
    if (view < 0 || view >= kEnvelopeViews || view == envelopeView)
        return;
    // Gestures end while the old view is still set, before the refresh below works with the new
    // one.
    page.endGestures();
    envelopeView = view;
    envelopeGraph.setView (view);
    refresh();
}

void MainPage::Impl::paint (juce::Graphics& g) const
{
    g.fillAll (juce::Colour (0xffe5e1d7));
    // Images are drawn after the decorations and cover them where they overlap; child components
    // are painted over both.
    for (const auto& row : r35::geometry::kDecorations)
        paintDecoration (g, row);
    for (const auto& decoded : images)
        paintImage (g, decoded.image, decoded.area);
}

MainPage::MainPage (ControlEnvironment& environment) : impl (std::make_unique<Impl> (*this, environment))
{
    setLookAndFeel (&impl->lookAndFeel());
    setComponentID ("r34.main.page");
    setSize (kWidth, kHeight);
}

MainPage::~MainPage()
{
    // Needs a live Impl, so it runs before the reset. The look is dropped before the reset too,
    // since it may be Impl's own fallback.
    stopInteraction();
    setLookAndFeel (nullptr);
    impl.reset();
}

void MainPage::refresh() { impl->refresh(); }
void MainPage::endGestures() { impl->endGestures(); }
void MainPage::releaseHeldButtons() { impl->releaseHeldButtons(); }
int MainPage::getLfoBank() const noexcept { return impl->lfoBank; }
void MainPage::setEnvelopeView (int view) { impl->setEnvelopeView (view); }
int MainPage::getEnvelopeView() const noexcept { return impl->envelopeView; }
void MainPage::paint (juce::Graphics& g) { impl->paint (g); }

juce::Component* MainPage::findControl (int controlIndex) const
{
    // The clamp stops large values from wrapping in the cast: 65536 would turn into 0 and find
    // another control, but becomes 65535 instead.
    const auto found = impl->byControl.find ((std::uint16_t) juce::jlimit (0, 0xffff, controlIndex));
    return found != impl->byControl.end() ? found->second : nullptr;
}

juce::Component* MainPage::findComponentBySourceId (const juce::String& sourceId) const
{
    const auto found = impl->bySourceId.find (sourceId);
    return found != impl->bySourceId.end() ? found->second : nullptr;
}

void MainPage::stopInteraction()
{
    // unique_ptr::reset clears the pointer before it deletes, so a callback that arrives while
    // Impl is being destroyed finds null and returns.
    if (impl == nullptr)
        return;
    endGestures();
    releaseHeldButtons();
}

void MainPage::visibilityChanged()
{
    // isVisible reports the page's own flag, not whether its parents are showing.
    if (! isVisible())
        stopInteraction();
}

void MainPage::enablementChanged()
{
    // isEnabled also takes the parents into account, so disabling an enclosing component stops
    // interaction as well.
    if (! isEnabled())
        stopInteraction();
}
} // namespace tarvelo::ui::r34
