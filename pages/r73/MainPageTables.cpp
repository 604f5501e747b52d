/*
 * Runs the design table checks at compile time and adds no code to the program. Each check gives
 * the index of the first bad row, so anything but kNoRow stops the build with its message.
 */
#include "pages/r73/MainPageTables.h"

#include "pages/r73/MainPageSources.h"
#include "pages/r73/MainPageTableChecks.h"

// The tables keep their rules, or the build stops here.
namespace tarvelo::ui::r73::geometry
{
static_assert (firstMalformedControl (kControls) == kNoRow, "a control row is malformed");
// The destination is a single row, so it is wrapped in a one-element array to fit the check.
static_assert (firstMalformedControl (std::array<ControlSpec, 1> { kLfoDestination }) == kNoRow,
               "the LFO destination row is malformed");
// Runs over the joined list, so a key and a knob sharing an id are caught too.
static_assert (firstDuplicateSourceId (kSourceIdentities) == kNoRow, "two components share a source id");
static_assert (firstMalformedPanel (kPanels) == kNoRow, "a panel or caption row is malformed");
static_assert (firstUncaptionedKnob (kControls, kPanels) == kNoRow, "a knob lacks its one caption");
// For example, row 13 must lie 2 * 130 = 260 units right of row 1.
static_assert (firstUnrepeatedOscillatorColumn (kControls) == kNoRow, "the oscillator columns differ");
// Each knob is compared with the one before it.
static_assert (firstUnevenEnvelopeKnob (kControls) == kNoRow, "the envelope knobs are unevenly spaced");
static_assert (firstMisplacedOscillatorNode (kButtonNodes, kSpecialNodes, kControls) == kNoRow,
               "a glide menu button or an oscillator preview is misplaced");
static_assert (firstKeyOutOfOrder (kKeys) == kNoRow, "the keys are out of order");
static_assert (firstKeyOfWrongHeight (kKeys) == kNoRow, "a key has the wrong height or top");
static_assert (firstGapBetweenWhiteKeys (kKeys) == kNoRow, "the white keys do not abut");
static_assert (firstBlackKeyOffItsEdge (kKeys) == kNoRow, "a black key is off its white key's edge");
static_assert (firstMisplacedMacroCaption (kControls, kPanels, kMacroCaptionSourceIds) == kNoRow,
               "a macro caption row differs from the caption the page places");
} // namespace tarvelo::ui::r73::geometry
