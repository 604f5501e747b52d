/*
 * Looks up a page's code in two small constant tables. One table maps a page and code to a single
 * step, the other tells whether the page closes before that step. The lookups are independent, so
 * a route may hold a closing, a step, both or neither. Nothing is kept between calls.
 */
#include "editor/navigation/ArtworkCodes.h"

#include <array>

namespace tarvelo::ui
{
namespace
{
struct CodeRow
{
    ArtboardPage page;
    const char* code;
    ArtworkStep step;
};

// The r34 page closes for any code but "ART-003" and "ART-005", the r30 page for any but "ART-020".
struct ClosingRule
{
    ArtboardPage page;
    std::array<const char*, 2> keepOpen;
};

constexpr std::array<CodeRow, 17> kCodes { {
    { ArtboardPage::productionMain, "ART-005", ArtworkStep::openEffects },
    { ArtboardPage::productionMain, "ART-006", ArtworkStep::openEnvelopeEditor },
    { ArtboardPage::productionMain, "ART-007", ArtworkStep::openPageLfoEditor },
    { ArtboardPage::productionMain, "ART-008", ArtworkStep::openModMatrix },
    { ArtboardPage::productionMain, "ART-009", ArtworkStep::openModMatrix },
    { ArtboardPage::classicMain, "ART-005", ArtworkStep::openEffects },
    { ArtboardPage::classicMain, "ART-006", ArtworkStep::openEnvelopeEditor },
    { ArtboardPage::classicMain, "ART-007", ArtworkStep::openPageLfoEditor },
    { ArtboardPage::classicMain, "ART-008", ArtworkStep::openModMatrix },
    { ArtboardPage::classicMain, "ART-009", ArtworkStep::openModMatrix },
    { ArtboardPage::productionEffects, "ART-003", ArtworkStep::openProductionPanel },
    { ArtboardPage::productionEffects, "ART-008", ArtworkStep::openModMatrix },
    { ArtboardPage::productionEffects, "ART-009", ArtworkStep::openModMatrix },
    { ArtboardPage::classicEffects, "ART-018", ArtworkStep::openMainPage },
    { ArtboardPage::classicEffects, "ART-021", ArtworkStep::openEnvelopeEditor },
    { ArtboardPage::classicEffects, "ART-022", ArtworkStep::openLfoEditor },
    { ArtboardPage::classicEffects, "ART-023", ArtworkStep::openModMatrix },
} };

// Both places must be filled, so a page with a single exception names it twice.
constexpr std::array<ClosingRule, 2> kClosingRules { {
    { ArtboardPage::classicMain, { "ART-003", "ART-005" } },
    { ArtboardPage::classicEffects, { "ART-020", "ART-020" } },
} };

// On a page with a closing rule, unknown and empty codes close it too, as only the exceptions are
// tested. For example, classicMain with "ART-006" closes and then opens the envelope editor, while
// "ART-005" opens the effects with the page kept open.
bool closesFirst (ArtboardPage page, const juce::String& code)
{
    for (const auto& rule : kClosingRules)
        if (rule.page == page)
            return code != rule.keepOpen[0] && code != rule.keepOpen[1];
    return false;
}
} // namespace

ArtworkRoute routeArtworkCode (ArtboardPage page, const juce::String& code)
{
    ArtworkRoute route { closesFirst (page, code), ArtworkStep::none };
    // The scan runs to the end, so if a page and code were listed twice the later row would win.
    for (const auto& row : kCodes)
        if (row.page == page && code == row.code)
            route.step = row.step;
    return route;
}
} // namespace tarvelo::ui
