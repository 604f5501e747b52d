/*
 * Builds both pages without a window on a soundless processor that only holds their parameters,
 * measures them, and paints them over a tinted plate. Controls that are shown live or from frames
 * are hidden while the art is painted and shown again right after, because the keyboard pass
 * paints the same pages. Measuring comes first, as it decides what to hide and where the dark
 * wells go. The effects page is then cut into one picture per module and a chassis without them,
 * so the modules can be placed in another order.
 */
#include "SilverConsolePages.h"

#include "SilverConsoleArt.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/DetachedUiModel.h"
#include "editor/text/DefaultTypeface.h"
#include "pages/r73/EffectsPage.h"
#include "pages/r73/MainPage.h"
#include "pages/r73/SourceIdentity.h"
#include "parameters/AtomicSinglePolivoksModes.h"
#include "processor/ParameterLayout.h"
#include "skin/session/DerivedControlNames.h"
#include "tools/skinkit/EffectsPageMeasurer.h"
#include "tools/skinkit/PageProjection.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace tarvelo::skin::builtin
{
namespace
{
// A strip's picture depends on five neighbouring notes, its white key in the middle, so 2^5 = 32
// renders cover each combination of held keys.
constexpr int kContextNotes = 5;

// Owns the parameter tree the pages bind to; makes no sound.
class TreeHost final : public juce::AudioProcessor
{
public:
    // No undo manager: the tree only has to exist for the pages to bind to.
    TreeHost() : tree (*this, nullptr, "TARVELO_ANALOG_M1", state::createParameterLayout (filterModes)) {}

    const juce::String getName() const override { return "silver-console"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    // Has to stay above tree: members are built in declaration order, and the tree's layout is
    // created from it.
    model::AtomicSinglePolivoksModes filterModes;
    juce::AudioProcessorValueTreeState tree;
};

// What one page needs to build its controls. The environment points at the members beside it, so
// an instance must stay where it was constructed; a copy would still point into the first one.
struct PageEnvironment
{
    explicit PageEnvironment (juce::AudioProcessorValueTreeState& parameters)
    {
        environment.model = &model;
        environment.parameters = &parameters;
        environment.registeredControls = &registered;
    }

    ui::DetachedUiModel model;
    std::vector<ui::RegisteredControl*> registered;
    ui::ControlEnvironment environment;
};

// Walks the whole component tree, a parent before its children. A component without a source id is
// not visited, but its children are still searched, and hidden ones are reached too, which
// setShown needs to bring them back.
void forEachSourceComponent (juce::Component& parent, const std::function<void (juce::Component&, const juce::String&)>& visit)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getProperties().contains (ui::r73::kSourceIdProperty))
            visit (*child, child->getProperties()[ui::r73::kSourceIdProperty].toString());
        forEachSourceComponent (*child, visit);
    }
}

void setShown (juce::Component& page, const std::set<juce::String>& ids, bool shown)
{
    forEachSourceComponent (page, [&ids, shown] (juce::Component& c, const juce::String& id)
                            {
                                if (ids.count (id) != 0)
                                    c.setVisible (shown);
                            });
}

// The page drawn over the plate, the controls with these ids hidden meanwhile.
kit::Picture renderOverSilver (juce::Component& page, const std::set<juce::String>& hidden, const kit::Picture& plate)
{
    setShown (page, hidden, false);
    // Begins transparent; the page is expected to paint its own ground, since pictureOf drops the
    // alpha.
    juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        page.paintEntireComponent (g, true);
    }
    // Restores the page for the next render, which may need just these controls, as renderKeyboard
    // does with the keys.
    setShown (page, hidden, true);
    return overSilver (pictureOf (image), plate);
}

// The controls the effects session composites live, by their page areas: the pedals' controls but
// their baked titles (buttons without a parameter), and the embedded ones; never a slider, a switch,
// a key or what only takes input, which frames, the art or nothing show.
std::map<juce::String, juce::Rectangle<int>> liveEffectsControls (juce::Component& page, const kit::EffectsPageMeasurement& measurement)
{
    std::map<juce::String, juce::Rectangle<int>> candidates;
    // A button without a parameter is left out here, so it stays painted in the module.
    for (const auto& module : measurement.modules)
        for (const auto& control : module.controls)
            if (control.kind != kit::MeasuredControl::Kind::button || ! control.parameterIds.isEmpty())
                candidates.emplace (control.sourceId, control.pageBounds);
    // An id already taken from a module keeps that area, since emplace does not overwrite.
    for (const auto& control : measurement.embedded)
        candidates.emplace (control.sourceId, control.pageBounds);
    std::map<juce::String, juce::Rectangle<int>> live;
    // The measurement does not say which widget class a control is, so the page is walked again to
    // sort out candidates by their component type.
    forEachSourceComponent (page, [&] (juce::Component& c, const juce::String& id)
                            {
                                const auto found = candidates.find (id);
                                if (found != candidates.end() && dynamic_cast<ui::ActiveSwitch*> (&c) == nullptr
                                    && dynamic_cast<juce::Slider*> (&c) == nullptr && dynamic_cast<ui::PianoKey*> (&c) == nullptr
                                    && ! (bool) c.getProperties()[ui::r73::kNativeSkinInputOnly])
                                    live.insert (*found);
                            });
    return live;
}

// Returns pointers owned by the page, for use while it lives. A hidden key is skipped, so the keys
// must not be hidden when this is called.
std::vector<ui::PianoKey*> keysOf (juce::Component& page)
{
    std::vector<ui::PianoKey*> keys;
    forEachSourceComponent (page, [&keys] (juce::Component& c, const juce::String&)
                            {
                                if (auto* key = dynamic_cast<ui::PianoKey*> (&c); key != nullptr && c.isVisible())
                                    keys.push_back (key);
                            });
    return keys;
}

// The keyboard art of the page's keys: their union, a strip per white key (its columns show only
// it and the black keys beside it) and the 32 context renders over the plate.
KeyboardRender renderKeyboard (juce::Component& page, const kit::Picture& plate)
{
    const auto keys = keysOf (page);
    if (keys.empty())
        throw std::runtime_error ("the page has no keyboard");
    KeyboardRender render;
    auto& layout = render.layout;
    layout.canvasWidth = page.getWidth();
    layout.canvasHeight = page.getHeight();
    // Starts the range inside out, so the first key sets both ends.
    layout.firstNote = 127;
    layout.lastNote = 0;
    juce::Rectangle<int> bounds;
    std::vector<std::pair<juce::Rectangle<int>, int>> whites;
    for (auto* key : keys)
    {
        const auto area = page.getLocalArea (key, key->getLocalBounds());
        bounds = bounds.isEmpty() ? area : bounds.getUnion (area);
        layout.firstNote = std::min (layout.firstNote, int (key->note()));
        layout.lastNote = std::max (layout.lastNote, int (key->note()));
        if (! key->isBlack())
            whites.emplace_back (area, int (key->note()));
    }
    layout.bounds = bounds;
    // Strips are measured between neighbours, so the white keys must run from left to right,
    // whatever order the page holds them in.
    std::sort (whites.begin(), whites.end(), [] (const auto& a, const auto& b) { return a.first.getX() < b.first.getX(); });
    for (std::size_t i = 0; i < whites.size(); ++i)
    {
        // A strip reaches from its key's left edge to that of the next white key; the first and
        // last reach out to the keyboard's edges. The widths therefore add up to the full width:
        // keys at 10, 30 and 50 in bounds from 10 to 70 give 20, 20 and 20.
        const auto left = i == 0 ? bounds.getX() : whites[i].first.getX();
        const auto right = i + 1 == whites.size() ? bounds.getRight() : whites[i + 1].first.getX();
        layout.stripWidths.push_back (right - left);
        // The window of five notes starts two below the white key and is held inside the keyboard.
        // With notes 36 to 96, note 60 gets 58 to 62, note 36 gets 36 to 40 and note 96 gets 92 to
        // 96. The keyboard needs at least five notes for these limits to be in order.
        layout.stripFirstNotes.push_back (juce::jlimit (layout.firstNote, layout.lastNote - (kContextNotes - 1), whites[i].second - 2));
    }

    // Bit k of the mask holds down the keys whose distance from the first note leaves k when
    // divided by five. Five notes in a row have five different remainders, so one render serves
    // each strip at once with a full pattern for its window. With first note 36, note 60 follows
    // bit 24 % 5 = 4, and its window 58 to 62 uses bits 2, 3, 4, 0 and 1.
    for (int mask = 0; mask < int (render.frames.size()); ++mask)
    {
        // Sets both held and released keys on each pass, so nothing is left over from the mask
        // before.
        for (auto* key : keys)
            key->setHeldBySound ((mask >> ((int (key->note()) - layout.firstNote) % kContextNotes) & 1) != 0);
        juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            // Shifts the page so that the keyboard's corner falls on 0,0 of an image no larger
            // than the keyboard.
            g.setOrigin (-bounds.getPosition());
            page.paintEntireComponent (g, true);
        }
        // The plate is cut at the same place, so the brushing runs on from the background without
        // a seam.
        render.frames[std::size_t (mask)] = overSilver (pictureOf (image), cropped (plate, bounds));
    }
    // Releases the keys again, so a later render of this page does not show the last mask.
    for (auto* key : keys)
        key->setHeldBySound (false);
    return render;
}
} // namespace

void useEmbeddedFacesOnly()
{
    ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    const juce::Font font (14.0f);
    const auto face = juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (font);
    // Finding a typeface is not enough, since one without usable glyphs would leave blanks. Some
    // text is therefore laid out with it, and no glyphs or an empty outline count as failure. With
    // no face the arrangement stays empty.
    juce::GlyphArrangement glyphs;
    if (face != nullptr)
        glyphs.addLineOfText (juce::Font (face).withHeight (14.0f), "Silver Console", 0.0f, 0.0f);
    if (face == nullptr || glyphs.getNumGlyphs() == 0 || glyphs.getBoundingBox (0, -1, true).isEmpty())
        throw std::runtime_error ("No embedded typeface is set: the skin's text would not be drawn");
}

// Member order matters: the host's tree comes first, then the environments that point to it, then
// the pages built on them. Destruction runs the other way, so the pages go while their tree still
// exists.
struct SilverConsolePages::Pages
{
    TreeHost host;
    // Both pages share one tree but register their controls in separate lists.
    PageEnvironment mainEnvironment { host.tree }, effectsEnvironment { host.tree };
    ui::r73::MainPage main { mainEnvironment.environment };
    ui::r73::EffectsPage effects { effectsEnvironment.environment };

    Pages()
    {
        // The pages have no parent to lay them out, so they get their full size here, before the
        // first refresh and any measuring.
        main.setBounds (0, 0, ui::r73::MainPage::kWidth, ui::r73::MainPage::kHeight);
        effects.setBounds (0, 0, ui::r73::EffectsPage::kWidth, ui::r73::EffectsPage::kHeight);
        main.refresh();
        effects.refresh();
    }
};

SilverConsolePages::SilverConsolePages (std::array<float, 3> plateTint) : pages (std::make_unique<Pages>()), tint (plateTint) {}

// Defined here, where Pages is a complete type, as the owning pointer needs that to delete it.
SilverConsolePages::~SilverConsolePages() = default;

namespace
{
// The sessions derive the One Note header only from the plane of a header template, which these
// pages have none of; so the header is placed itself, composited and routed like the pages' other
// live controls instead of baked into the background with text it no longer shows.
const kit::MeasuredControl* underivedOneNoteHeader (const kit::PageMeasurement& measurement)
{
    // With a header template on the page the sessions derive the header themselves, so there is
    // nothing to add.
    if (std::any_of (measurement.begin(), measurement.end(),
                     [] (const auto& control) { return native::derived::isHeaderTemplateRef (control.ref); }))
        return nullptr;
    // The result points into the measurement and is valid only while that is unchanged; null when
    // the header is absent, hidden or without an area.
    for (const auto& control : measurement)
        if (control.sourceId == native::derived::kOneNoteHeaderId && control.visible && ! control.pageBounds.isEmpty())
            return &control;
    return nullptr;
}

juce::var mainProjection (const kit::PageMeasurement& measurement)
{
    const auto& profile = kit::productionProfile();
    auto projection = kit::measuredProjection (measurement, profile, true);
    // Added under the header's own reference instead of the measured one. As renderMain takes its
    // live controls from this projection, the entry also hides the header and gives it a well.
    if (const auto* header = underivedOneNoteHeader (measurement))
        projection["controls"].getArray()->add (
            kit::measuredPlane (header->sourceId, native::derived::kOneNoteHeaderRef, header->pageBounds, profile));
    return projection;
}
} // namespace

MainPageRender SilverConsolePages::renderMain() const
{
    MainPageRender render;
    render.measurement = kit::measurePage (pages->main, pages->host.tree);
    // What the session draws live, composited over its projected area or from frames, stays out of
    // the background; light-inked widgets sit in dark wells. What it derives stays drawn.
    render.projection = mainProjection (render.measurement);
    std::set<juce::String> projected;
    for (const auto& plane : *render.projection["controls"].getArray())
        projected.insert (plane["sourceId"].toString());
    std::set<juce::String> live;
    std::vector<juce::Rectangle<int>> wells;
    for (const auto& control : render.measurement)
    {
        using Kind = kit::MeasuredControl::Kind;
        // Rotary frames and the keyboard art cover these completely, so they are hidden without a
        // well.
        if (control.kind == Kind::rotary || control.kind == Kind::key)
            live.insert (control.sourceId);
        else if (projected.count (control.sourceId) != 0)
        {
            // A projected control is left out of the background, and its dark well takes its
            // place.
            live.insert (control.sourceId);
            wells.push_back (control.pageBounds);
        }
    }
    // One plate serves the background and the keyboard, so the two line up. The tint is applied
    // before the page's ink darkens the plate.
    const auto plate = tinted (brushedSilver (pages->main.getWidth(), pages->main.getHeight()), tint);
    render.background = renderOverSilver (pages->main, live, plate);
    // Drawn after the page is laid over the plate, so the wells keep their own colours, untouched
    // by tint or ink.
    drawWells (render.background, wells);
    render.keyboard = renderKeyboard (pages->main, plate);
    return render;
}

EffectsPageRender SilverConsolePages::renderEffects() const
{
    EffectsPageRender render;
    render.measurement = kit::measureEffectsPage (pages->effects, pages->host.tree, kit::productionProfile());
    render.sourceComponents = kit::measureSourceComponents (pages->effects, pages->host.tree);
    // Has to be added before liveEffectsControls reads the embedded list, or the header would be
    // painted into the art and get no well.
    if (const auto* header = underivedOneNoteHeader (render.sourceComponents))
        render.measurement.embedded.push_back (
            { header->sourceId, native::derived::kOneNoteHeaderRef, header->pageBounds, header->parameterIds, header->kind });
    // Rotaries come from frames and the live controls are composited, so neither is drawn into the
    // art; the live ones sit in dark wells, as on the main page.
    std::set<juce::String> hidden;
    for (const auto& control : render.sourceComponents)
        if (control.kind == kit::MeasuredControl::Kind::rotary)
            hidden.insert (control.sourceId);
    std::vector<juce::Rectangle<int>> wells;
    // A control already hidden as a rotary is not inserted again, and so gets no well under its
    // frames.
    for (const auto& [id, area] : liveEffectsControls (pages->effects, render.measurement))
        if (hidden.insert (id).second)
            wells.push_back (area);
    const auto silver = tinted (brushedSilver (pages->effects.getWidth(), pages->effects.getHeight()), tint);
    auto plate = renderOverSilver (pages->effects, hidden, silver);
    drawWells (plate, wells);
    // Copied after the wells are drawn, so those outside the modules remain on the chassis.
    render.chassis = plate;
    for (std::size_t engine = 0; engine < 5; ++engine)
    {
        // The module is cut from the finished plate, wells included, and its place on the chassis
        // is filled with bare silver from the same spot. The brushing stays unbroken there, and
        // PedalBoard can paste any module over it.
        const auto area = render.measurement.modules[engine].bounds;
        render.modules[engine] = cropped (plate, area);
        paste (render.chassis, cropped (silver, area), area.getPosition());
    }
    // Uses the bare silver, because the finished plate already has the page painted on it and
    // would be darkened twice.
    render.keyboard = renderKeyboard (pages->effects, silver);
    return render;
}
} // namespace tarvelo::skin::builtin
