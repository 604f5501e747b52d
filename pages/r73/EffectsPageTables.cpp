/*
 * Checks the constant tables of the effects page at compile time; there is nothing here to call at
 * run time. Some checks look inside one table, some compare two tables of this page, and the last
 * ones compare this page with the main page. A search that finds no offending row yields kNoRow,
 * so any other result stops the build with the message beside it.
 */
#include "pages/r73/EffectsPageTables.h"

#include "pages/r73/EffectsPageSources.h"
#include "pages/r73/EffectsPageTableChecks.h"
#include "pages/r73/MainPageTables.h"

// The tables keep their rules, or the build stops here.
namespace tarvelo::ui::r73::geometry
{
static_assert (firstMalformedEffectsControl (kEffectsPageControls) == kNoRow, "a control row is malformed");
static_assert (firstDuplicateSourceId (kEffectsPageSourceIdentities) == kNoRow, "two components share a source id");
static_assert (firstRowOutsideItsModule (kEffectsPageControls) == kNoRow, "a control lies outside its pedal");
static_assert (firstRowOutsideItsModule (kEffectsPageLights) == kNoRow, "a light lies outside its pedal");
static_assert (firstRowOutsideItsModule (kEffectsPageTitles) == kNoRow, "a title lies outside its pedal");
static_assert (firstRowOutsideItsModule (kEffectsPageNodes) == kNoRow, "a painted row lies outside its pedal");
static_assert (firstPedalWithoutOneBodyPanel (kEffectsPageNodes) == kNoRow, "a pedal lacks its one body panel");
static_assert (firstLightOffItsPlace (kEffectsPageLights) == kNoRow, "a light is off its place in the pedal");
static_assert (firstTitleOffItsPlace (kEffectsPageTitles) == kNoRow, "a title is off its place in the pedal");
static_assert (firstSwitchOffItsPlace (kEffectsPageControls) == kNoRow, "a switch is off its place in the pedal");
static_assert (firstSelectorOffItsPlace (kEffectsPageControls) == kNoRow, "a selector is off its place in the pedal");
static_assert (firstBodyPanelOffItsPlace (kEffectsPageNodes) == kNoRow, "a body panel is off its place in the pedal");
static_assert (firstMisplacedScrew (kEffectsPageNodes) == kNoRow, "a pedal's screws are misplaced");
// Reads both tables, so a new parameter on a pedal's switch has to reach its light in the same
// change.
static_assert (firstLightOffItsSwitch (kEffectsPageLights, kEffectsPageControls) == kNoRow,
               "a light shows another parameter than its pedal's switch");
static_assert (firstUncaptionedPedalKnob (kEffectsPageControls, kEffectsPageNodes) == kNoRow,
               "a knob lacks its one caption");
// From here on the main page's tables are the reference, so an edit there can stop this file from
// building.
static_assert (firstTabOffTheMainPage (kEffectsPageTabs, kButtonNodes) == kNoRow, "a tab differs from the main page's");
static_assert (firstPagePanelOffTheMainPage (kEffectsPageNodes, kPanels) == kNoRow,
               "a page panel differs from the main page's frame");
static_assert (firstStripRowOffTheMainPage (kEffectsPageStripRemap, kSourceIdentities, kPanels) == kNoRow,
               "a remapped component differs from the main page's");
// Only as many rows as kPaintedStripRows holds may name no identity. With 10 remapped rows and 3
// painted ones, 7 must name one; a painted row added to the remap alone gives 11 - 3 = 8 against 7
// and fails.
static_assert (stripRowsNamingIdentities (kEffectsPageStripRemap, kSourceIdentities)
                   == kEffectsPageStripRemap.size() - kPaintedStripRows.size(),
               "a remapped component names no main-page identity");
} // namespace tarvelo::ui::r73::geometry
