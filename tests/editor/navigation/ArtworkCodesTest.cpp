/*
 * Checks the table that turns an artwork code into a route for the page it was pressed on. A route
 * has two independent parts: whether the current page closes first, and which step follows. The
 * same code can therefore lead to different results on different pages.
 */
#include "editor/navigation/ArtworkCodes.h"

#include <gtest/gtest.h>

namespace tarvelo::ui::test
{
// The production pages stay open for each code listed. The classic main page closes except for
// ART-003 and ART-005, and the classic effects page except for ART-020. Closing needs no step:
// ART-020 on the classic main page closes it and opens nothing. An unmatched spelling takes the
// page's general rule, so art-005 closes the classic main page while ART-005 keeps it open and
// opens the effects.
TEST (ArtworkCodes, EachPageRoutesItsCodesAndClosesByItsOwnRule)
{
    using Step = ArtworkStep;
    constexpr auto r73Main = ArtboardPage::productionMain, r34Main = ArtboardPage::classicMain;
    constexpr auto r73Effects = ArtboardPage::productionEffects, r30Effects = ArtboardPage::classicEffects;
    struct Case
    {
        ArtboardPage page;
        const char* code;
        ArtworkRoute route;
    };
    const Case cases[] {
        { r73Main, "ART-003", { false, Step::none } },
        { r73Main, "ART-004", { false, Step::none } },
        { r73Main, "ART-005", { false, Step::openEffects } },
        { r73Main, "ART-006", { false, Step::openEnvelopeEditor } },
        { r73Main, "ART-007", { false, Step::openPageLfoEditor } },
        { r73Main, "ART-008", { false, Step::openModMatrix } },
        { r73Main, "ART-009", { false, Step::openModMatrix } },
        { r73Main, "ART-018", { false, Step::none } },
        { r73Main, "", { false, Step::none } },

        { r34Main, "ART-003", { false, Step::none } },
        { r34Main, "ART-005", { false, Step::openEffects } },
        { r34Main, "ART-004", { true, Step::none } },
        { r34Main, "ART-006", { true, Step::openEnvelopeEditor } },
        { r34Main, "ART-007", { true, Step::openPageLfoEditor } },
        { r34Main, "ART-008", { true, Step::openModMatrix } },
        { r34Main, "ART-009", { true, Step::openModMatrix } },
        { r34Main, "ART-020", { true, Step::none } },
        { r34Main, "art-005", { true, Step::none } }, // codes are exact

        { r73Effects, "ART-005", { false, Step::none } },
        { r73Effects, "ART-003", { false, Step::openProductionPanel } },
        { r73Effects, "ART-008", { false, Step::openModMatrix } },
        { r73Effects, "ART-009", { false, Step::openModMatrix } },
        { r73Effects, "ART-006", { false, Step::none } },
        { r73Effects, "ART-004", { false, Step::none } },

        { r30Effects, "ART-020", { false, Step::none } },
        { r30Effects, "ART-018", { true, Step::openMainPage } },
        { r30Effects, "ART-019", { true, Step::none } },
        { r30Effects, "ART-021", { true, Step::openEnvelopeEditor } },
        { r30Effects, "ART-022", { true, Step::openLfoEditor } },
        { r30Effects, "ART-023", { true, Step::openModMatrix } },
        { r30Effects, "ART-005", { true, Step::none } },

        { ArtboardPage::modMatrix, "ART-008", { false, Step::none } },
        { ArtboardPage::routing, "ART-005", { false, Step::none } },
    };
    for (const auto& c : cases)
    {
        // Both halves are compared separately, so a failure shows whether the closing or the step
        // is wrong.
        const auto route = routeArtworkCode (c.page, c.code);
        EXPECT_EQ (route.closeFirst, c.route.closeFirst) << int (c.page) << " " << c.code;
        EXPECT_EQ (route.step, c.route.step) << int (c.page) << " " << c.code;
    }
}
} // namespace tarvelo::ui::test
