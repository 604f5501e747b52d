/*
 * Adds entries to a projection document's control list for live components it does not list
 * itself. Derivation runs the steps in a fixed order: aliases and menu buttons come first, then
 * one pass picks the templates, and the remaining controls are placed on the planes of those
 * templates. deriveControlFromTemplate does the geometry, taking a native rectangle through the
 * template's plane to canvas pixels, and relies on controlDisplayQuad to check the measured
 * corners. Absent components, templates or menu measurements skip a step quietly, while a
 * malformed template throws std::invalid_argument.
 */
#include "pages/r73/SourceIdentity.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/session/DerivedControlNames.h"
#include "skin/session/NativeSkinSession.h"
#include "skin/session/SessionTexts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>
#include <stdexcept>

// The controls a projection document gains from the live page: aliases, the settings-menu buttons
// mapped through their measured plane, and controls carried onto the planes of templates. [message]
namespace tarvelo::skin::native
{
namespace
{
using Page = ui::r73::MainPage;

constexpr std::array<const char*, 3> kSettingsMenuRefs { "BU-304", "BU-305", "BU-306" };
// Used with the height below when the document has no two-element logicalCanvas.
constexpr int kDefaultLogicalWidth = 1536;
constexpr int kDefaultLogicalHeight = 872;
constexpr const char* kSettingsMenuPlane = "settingsMenu";
using derived::kOneNoteHeaderId;
using derived::kOneNoteHeaderRef;
constexpr const char* kDiceRef = "BU-300";
constexpr const char* kLfoDestinationId = "r74-lfo-destination";
constexpr const char* kLfoDestinationRef = "R74-LFO-DESTINATION";
constexpr const char* kGlideBankIdPrefix = "r73-glide-bank-";
constexpr const char* kGlideBankRefPrefix = "R73-GLIDE-";
constexpr int kGlideBanks = 3;

juce::var objectOf (std::initializer_list<std::pair<const char*, juce::var>> members)
{
    auto result = std::make_unique<juce::DynamicObject>();
    for (const auto& [key, value] : members)
        result->setProperty (key, value);
    // The var becomes the owner of the reference-counted object; until then the unique_ptr frees
    // it should setting a property throw.
    return juce::var (result.release());
}

juce::var frameOf (juce::Rectangle<int> r)
{
    return objectOf ({ { "x", r.getX() }, { "y", r.getY() }, { "width", r.getWidth() }, { "height", r.getHeight() } });
}

juce::var cornerList (const std::array<juce::Point<double>, 4>& points)
{
    juce::Array<juce::var> result;
    // Each point becomes an inner [x, y] array, the shape that controlDisplayQuad reads back.
    for (const auto& p : points)
        result.add (juce::Array<juce::var> { p.x, p.y });
    return result;
}

// Top left, top right, bottom right, bottom left.
std::array<juce::Point<double>, 4> cornersOf (juce::Rectangle<int> r)
{
    const auto d = r.toDouble();
    return { d.getTopLeft(), d.getTopRight(), d.getBottomRight(), d.getBottomLeft() };
}

juce::String textOf (const juce::var& control, const char* key) { return control[key].toString(); }

// The numbers of an array of exactly n elements, or none.
std::optional<std::vector<double>> numbersOf (const juce::var& value, int n)
{
    const auto* list = value.getArray();
    if (list == nullptr || list->size() != n)
        return std::nullopt;
    std::vector<double> numbers;
    for (const auto& element : *list)
        numbers.push_back (double (element));
    return numbers;
}

// The 3 × 3 adjugate: the inverse up to scale, so it maps the unit square back onto the quad.
Display::Projection adjugate (const Display::Projection& m)
{
    // For a matrix that scales x by 2 and y by 4 this gives the diagonal 4, 2, 8. The point (1, 1)
    // becomes (4, 2) with w = 8, and dividing gives (0.5, 0.25), the true inverse; the common
    // factor cancels in that division.
    return { m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
             m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
             m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3] };
}

// Works for the length of one run call: it holds references to the list, the document and the
// page, so all three must outlive it. The list is the document's own array, so entries added by
// one step are seen by the later ones.
class Derivation
{
public:
    Derivation (juce::Array<juce::var>& controlList, const juce::var& doc, const Page& livePage, int width, int height)
        : controls (controlList), document (doc), page (livePage), canvasWidth (width), canvasHeight (height)
    {
    }

    void run()
    {
        addAliases();
        addSettingsMenuButtons();
        // Has to follow the aliases, because an alias entry takes its ref from the live component
        // and can itself serve as a template, and has to precede the steps below, which read what
        // it finds.
        findTemplates();
        addOneNoteHeader();
        addDice();
        addLfoDestination();
        addGlideBanks();
    }

private:
    void addAliases()
    {
        // Copies are collected here first, since adding to the list while looping over it could
        // move its storage under the iterator.
        juce::Array<juce::var> queued;
        for (const auto& control : controls)
        {
            const auto sourceId = textOf (control, "sourceId");
            for (const auto* prefix : derived::kAliasPrefixes)
            {
                if (! sourceId.startsWith (prefix))
                    continue;
                const auto id = sourceId.substring (juce::String (prefix).length());
                if (const auto* component = page.findComponentBySourceId (id))
                {
                    // A deep copy, so the new id and ref do not change the prefixed entry. With a
                    // live component "abc", the entry "r54-icon-abc" gains a twin named "abc" on
                    // the same quad.
                    auto copy = control.clone();
                    copy.getDynamicObject()->setProperty ("sourceId", id);
                    copy.getDynamicObject()->setProperty ("ref", component->getProperties()[ui::r73::kSourceRefProperty]);
                    queued.add (copy);
                }
            }
        }
        controls.addArray (queued);
    }

    void addSettingsMenuButtons()
    {
        const auto& plane = document[kSettingsMenuPlane];
        const auto source = numbersOf (plane["sourceRect"], 4);
        const auto projected = numbersOf (plane["projectedLogicalRect"], 4);
        // The source width and height are divisors below, so both must be above zero; the negated
        // form rejects NaN as well.
        if (! source || ! projected || ! ((*source)[2] > 0.0) || ! ((*source)[3] > 0.0))
            return;
        const auto logical = numbersOf (document["logicalCanvas"], 2)
                                 .value_or (std::vector<double> { kDefaultLogicalWidth, kDefaultLogicalHeight });
        // Scales from logical units to canvas pixels: a canvas 3072 wide over a logical width of
        // 1536 gives kx = 2.
        const auto kx = canvasWidth / logical[0], ky = canvasHeight / logical[1];
        const auto& s = *source;
        const auto& p = *projected;
        for (const auto* ref : kSettingsMenuRefs)
        {
            const auto* component = page.findVisibleComponentByRef (ref);
            if (component == nullptr)
                continue;
            auto corners = cornersOf (component->getBounds());
            // Moves a corner from the source rectangle to the projected one, then to pixels. With
            // s = {100, 50, 200, 100}, p = {10, 20, 400, 200} and kx = 2, an x of 150 gives (50 *
            // 400 / 200 + 10) * 2 = 220.
            for (auto& c : corners)
                c = { ((c.x - s[0]) * p[2] / s[2] + p[0]) * kx, ((c.y - s[1]) * p[3] / s[3] + p[1]) * ky };
            controls.add (objectOf ({ { "sourceId", component->getProperties()[ui::r73::kSourceIdProperty] },
                                      { "ref", ref },
                                      { "frameNativeDocument", frameOf (component->getBounds()) },
                                      { "sourcePlaneQuadFullPixels", cornerList (corners) },
                                      { "derivedFromMeasuredPlane", kSettingsMenuPlane } }));
        }
    }

    // Where several entries match, the last one becomes the template. The members hold their own
    // references to the entries, so they stay valid when the list grows and moves its storage. The
    // two flags note controls the document already has, so that they are not added twice.
    void findTemplates()
    {
        for (const auto& control : controls)
        {
            const auto ref = textOf (control, "ref");
            if (derived::isHeaderTemplateRef (ref))
                headerTemplate = control;
            if (ref == "MENU-215")
                glideTemplate = control;
            if (ref == "MENU-016")
                lfoDestinationTemplate = control;
            if (ref == "PN-097")
                diceTemplate = control;
            hasDice = hasDice || ref == kDiceRef;
            hasHeader = hasHeader || textOf (control, "sourceId") == kOneNoteHeaderId;
        }
    }

    void derive (const juce::var& templateControl, const juce::String& sourceId, const juce::String& ref,
                 const juce::Component& component)
    {
        controls.add (NativeSkinSession::deriveControlFromTemplate (templateControl, sourceId, ref, component.getBounds(),
                                                                   canvasWidth, canvasHeight));
    }

    void addOneNoteHeader()
    {
        // A void template means that no entry with a suitable ref was found, so there is no plane
        // to place the header on.
        if (hasHeader || headerTemplate.isVoid())
            return;
        if (const auto* header = page.findComponentBySourceId (kOneNoteHeaderId))
            derive (headerTemplate, kOneNoteHeaderId, kOneNoteHeaderRef, *header);
    }

    void addDice()
    {
        if (hasDice || diceTemplate.isVoid())
            return;
        // Looked up by ref among visible components, so a hidden dice button adds no entry; its
        // source id is then read from the component itself.
        if (const auto* dice = page.findVisibleComponentByRef (kDiceRef))
            derive (diceTemplate, dice->getProperties()[ui::r73::kSourceIdProperty].toString(), kDiceRef, *dice);
    }

    void addLfoDestination()
    {
        if (lfoDestinationTemplate.isVoid())
            return;
        if (const auto* destination = page.findComponentBySourceId (kLfoDestinationId))
            derive (lfoDestinationTemplate, kLfoDestinationId, kLfoDestinationRef, *destination);
    }

    void addGlideBanks()
    {
        if (glideTemplate.isVoid())
            return;
        for (int i = 1; i <= kGlideBanks; ++i)
        {
            const auto id = kGlideBankIdPrefix + juce::String (i);
            // Checked for each bank separately, so a document that lists only bank 2 still gains
            // banks 1 and 3.
            const auto present = std::any_of (controls.begin(), controls.end(),
                                              [&id] (const juce::var& control) { return textOf (control, "sourceId") == id; });
            if (present)
                continue;
            if (const auto* bank = page.findComponentBySourceId (id))
                derive (glideTemplate, id, kGlideBankRefPrefix + juce::String (i), *bank);
        }
    }

    juce::Array<juce::var>& controls;
    const juce::var& document;
    const Page& page;
    const int canvasWidth, canvasHeight;
    juce::var headerTemplate, glideTemplate, lfoDestinationTemplate, diceTemplate;
    bool hasDice = false, hasHeader = false;
};
} // namespace

void NativeSkinSession::addDerivedControls (juce::var& document, const Page& page, int canvasWidth, int canvasHeight)
{
    // getArray points at the array inside the document, so additions land there directly; a
    // document without such an array is left as it is. If a template throws, entries added before
    // it stay in the list.
    if (auto* controls = document["controls"].getArray())
        Derivation (*controls, document, page, canvasWidth, canvasHeight).run();
}

Package::Display NativeSkinSession::controlDisplayQuad (const juce::var& control, int canvasWidth, int canvasHeight)
{
    const auto* points = control["sourcePlaneQuadFullPixels"].getArray();
    if (points == nullptr || points->size() != 4)
        throw std::invalid_argument (texts::kMissingWidgetQuad);
    Display::Quad quad;
    for (int i = 0; i < 4; ++i)
    {
        const auto* pair = (*points)[i].getArray();
        // The type is tested explicitly because converting a var that holds text or nothing would
        // quietly yield a coordinate of 0.
        if (pair == nullptr || pair->size() != 2 || ! isNumber ((*pair)[0]) || ! isNumber ((*pair)[1]))
            throw std::invalid_argument (texts::kInvalidWidgetCorner);
        quad[(std::size_t) i] = { double ((*pair)[0]), double ((*pair)[1]) };
    }
    return makeDisplayQuad (textOf (control, "sourceId"), quad, canvasWidth, canvasHeight);
}

juce::var NativeSkinSession::deriveControlFromTemplate (const juce::var& templateControl, const juce::String& sourceId,
                                                        const juce::String& ref, juce::Rectangle<int> rectangle,
                                                        int canvasWidth, int canvasHeight)
{
    // Checks the template's corners as well, so a malformed quad throws before anything is
    // computed from it.
    const auto display = controlDisplayQuad (templateControl, canvasWidth, canvasHeight);
    const auto& frame = templateControl["frameNativeDocument"];
    const auto frameX = double (frame["x"]), frameY = double (frame["y"]);
    const auto frameWidth = double (frame["width"]), frameHeight = double (frame["height"]);
    // A missing frame reads as zeros and is caught here, ahead of the divisions by its size.
    if (! (frameWidth > 0.0) || ! (frameHeight > 0.0))
        throw std::invalid_argument (texts::kMissingParentFrame);

    // The display's projection leads from the canvas to the unit square, and the opposite
    // direction is needed here.
    const auto forward = adjugate (display.projection);
    auto corners = cornersOf (rectangle);
    for (auto& c : corners)
    {
        // Expresses the corner as a fraction of the template's frame. Values outside 0 to 1 are
        // allowed and extend the plane: with a frame at x = 100 and width 50, an x of 175 gives u
        // = 1.5.
        const auto u = (c.x - frameX) / frameWidth, v = (c.y - frameY) / frameHeight;
        const auto x = forward[0] * u + forward[1] * v + forward[2];
        const auto y = forward[3] * u + forward[4] * v + forward[5];
        const auto w = forward[6] * u + forward[7] * v + forward[8];
        // The division by w gives the perspective, so the corners follow the template's tilt.
        c = { x / w, y / w };
    }

    // Cloned so that the template stays untouched; properties not overwritten below carry over
    // from it.
    auto result = templateControl.clone();
    auto* object = result.getDynamicObject();
    object->setProperty ("sourceId", sourceId);
    object->setProperty ("ref", ref);
    object->setProperty ("frameNativeDocument", frameOf (rectangle));
    object->setProperty ("sourcePlaneQuadFullPixels", cornerList (corners));
    // Names the template by its ref, where the settings-menu buttons name the measured plane.
    object->setProperty ("derivedFromMeasuredPlane", templateControl["ref"]);
    return result;
}
} // namespace tarvelo::skin::native
