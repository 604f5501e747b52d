/*
 * Builds ComponentRoutes from a measured inventory and projection and checks that the constructor
 * either yields the expected surface count or throws std::runtime_error with one exact text. The
 * measurement is taken from the fascia's own widgets, so it fits them until a test edits it, and a
 * table row makes at most one edit. Separate tests cover the legacy schema, which has its own
 * surface count, and a widget resized after it was measured. The order is measure, edit, build,
 * because the constructor judges the documents as they stand when it is called.
 */
#include "ComponentRoutesFixture.h"

#include <functional>
#include <stdexcept>

namespace tarvelo::skin::r25::test
{
namespace
{
using Edit = std::function<void (kit::MeasuredInventory&)>;

struct ConstructionRow
{
    const char* name;
    // Changes the measurement in place, so each row needs one of its own.
    Edit edit;
    const char* message; // null: construction succeeds
};

// Copies the leading entries into a new array and leaves list as it was. count must not exceed the
// length of list, because the loop does not check it.
juce::var firstEntries (const juce::var& list, int count)
{
    juce::Array<juce::var> kept;
    for (int i = 0; i < count; ++i)
        kept.add (list[i]);
    return kept;
}

// The surface is looked up by ref before the write, so a row that renames a ref still addresses
// the surface by its old one.
void inInventory (kit::MeasuredInventory& m, const juce::String& ref, const char* field, const juce::var& value)
{
    kit::setAtPath (m.inventory, m.surfacePath (ref, field), value);
}

const std::vector<ConstructionRow>& constructionRows()
{
    // Paths count from zero: removing controls/202 takes the last of 203 controls and leaves 202.
    // Rows that rename a ref keep the number of surfaces, so the count check passes and the later
    // check is the one that answers.
    static const std::vector<ConstructionRow> rows {
        { "the measured inventory", [] (kit::MeasuredInventory&) {}, nullptr },
        { "schema 2", [] (kit::MeasuredInventory& m) { kit::setAtPath (m.inventory, "schema", 2); }, texts::kUnsupportedSchema },
        { "schema v2 text",
          [] (kit::MeasuredInventory& m) { kit::setAtPath (m.inventory, "schema", "quorvane-r26-surface-inventory/v2"); },
          texts::kUnsupportedSchema },
        { "schema 1 as text", [] (kit::MeasuredInventory& m) { kit::setAtPath (m.inventory, "schema", "1"); }, texts::kUnsupportedSchema },
        { "a current inventory of 198 surfaces",
          [] (kit::MeasuredInventory& m) { kit::setAtPath (m.inventory, "surfaces", firstEntries (m.inventory["surfaces"], 198)); },
          texts::kIncompleteInventory },
        { "a projection of 202 controls",
          [] (kit::MeasuredInventory& m) { kit::removeAtPath (m.projection, "controls/202"); }, texts::kIncompleteInventory },
        { "no surfaces", [] (kit::MeasuredInventory& m) { kit::removeAtPath (m.inventory, "surfaces"); }, texts::kIncompleteInventory },
        { "a repeated ref", [] (kit::MeasuredInventory& m) { inInventory (m, "VAL-039", "ref", "KN-209"); }, texts::kDuplicateReference },
        { "MENU-016 in the current schema", [] (kit::MeasuredInventory& m) { inInventory (m, "SRF-1", "ref", kDelayMenuRef); },
          texts::kOmitsDelayMenu },
        { "a missing KN-209", [] (kit::MeasuredInventory& m) { inInventory (m, "KN-209", "ref", "KN-999"); },
          texts::kMissingConditionalSurface },
        { "a missing VAL-041", [] (kit::MeasuredInventory& m) { inInventory (m, "VAL-041", "ref", "VAL-999"); },
          texts::kMissingConditionalSurface },
        { "a repeated id", [] (kit::MeasuredInventory& m) { inInventory (m, "SRF-2", "id", m.sourceIdOf ("SRF-1")); },
          texts::kDuplicateSourceSurface },
        { "an empty id", [] (kit::MeasuredInventory& m) { inInventory (m, "SRF-2", "id", ""); }, texts::kDuplicateSourceSurface },
        { "a surface without its projection control",
          [] (kit::MeasuredInventory& m) { kit::setAtPath (m.projection, m.controlPath ("SRF-3", "sourceId"), "elsewhere"); },
          texts::kMissingOrDuplicateProjection },
        { "a surface with two projection controls",
          [] (kit::MeasuredInventory& m) {
              // SRF-2 now has two controls and SRF-3 has none; either state is refused with the
              // same text.
              kit::setAtPath (m.projection, m.controlPath ("SRF-3", "sourceId"), m.sourceIdOf ("SRF-2"));
          },
          texts::kMissingOrDuplicateProjection },
        { "an action component one pixel off",
          [] (kit::MeasuredInventory& m) {
              // The old x is read back and raised by one, so the row holds wherever the fascia
              // places BU-005: 40 would become 41.
              const auto path = m.surfacePath ("BU-005", "frame/x");
              kit::setAtPath (m.inventory, path, static_cast<int> (kit::valueAtPath (m.inventory, path)) + 1);
          },
          "Native geometry differs for BU-005" },
    };
    return rows;
}
} // namespace

TEST_F (ComponentRoutesFixture, ConstructionGivesEachMessageInItsOrder)
{
    for (const auto& row : constructionRows())
    {
        SCOPED_TRACE (row.name);
        // Measured again for each row, so no edit reaches the next one.
        auto measured = measure();
        row.edit (measured);
        if (row.message == nullptr)
        {
            EXPECT_EQ (build (measured)->size(), kCurrentSurfaceCount);
            continue;
        }
        try
        {
            // Returning at all is the failure here. An exception of another type is not caught
            // below and fails the test too.
            build (measured);
            ADD_FAILURE() << "built";
        }
        catch (const std::runtime_error& failure)
        {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ (failure.what(), row.message);
        }
    }
}

TEST_F (ComponentRoutesFixture, TheLegacyInventorySkipsTheReferenceChecks)
{
    auto measured = measure (kit::legacyInventoryPlan());
    // A ref two surfaces share: the first route's id answers for it.
    kit::setAtPath (measured.inventory, measured.surfacePath ("SRF-2", "ref"), "SRF-1");
    const auto routes = build (measured);
    EXPECT_EQ (routes->size(), kLegacySurfaceCount);
    EXPECT_FALSE (routes->usesCurrentSchema());
    EXPECT_EQ (routes->sourceIdForRef ("SRF-1"), measured.sourceIdOf ("SRF-1"));
    // A ref that no surface carries gives an empty string, not an exception.
    EXPECT_EQ (routes->sourceIdForRef ("KN-209"), juce::String());

    // 203 surfaces are a current inventory's count.
    auto current = measure();
    // Only the schema number changes, so the current surfaces are held against the legacy count
    // and refused.
    kit::setAtPath (current.inventory, "schema", 1);
    try
    {
        build (current);
        ADD_FAILURE() << "built";
    }
    catch (const std::runtime_error& failure)
    {
        EXPECT_STREQ (failure.what(), texts::kIncompleteInventory);
    }
}

TEST_F (ComponentRoutesFixture, AShrunkPreviewPassesOnlyThroughAStateVariantOfTheCurrentSchema)
{
    for (const bool legacy : { false, true })
    {
        SCOPED_TRACE (legacy ? "legacy" : "current");
        // Restores the full width before measuring, because the previous pass left the preview at
        // 128.
        fascia->previews[0].setSize (208, 96);
        auto measured = measure (legacy ? kit::legacyInventoryPlan() : kit::currentInventoryPlan());
        const auto narrow = juce::Rectangle<int> (40, 60, 128, 96);
        auto plane = kit::objectOf ({ { "frameNativeDocument", kit::objectOf ({ { "x", 40 }, { "y", 60 }, { "width", 128 }, { "height", 96 } }) } });
        // The variant carries the same rectangle as narrow. The control's main frame still has the
        // size measured above, so only the variant can match the shrunk preview.
        kit::setAtPath (measured.projection, measured.controlPath ("DSP-003", "stateVariants"),
                        juce::Array<juce::var> { kit::objectOf ({ { "projection", plane } }) });
        // Must follow measure(): shrinking first would put the narrow frame into the inventory and
        // leave no difference to accept or refuse.
        fascia->previews[0].setBounds (narrow);
        if (legacy)
            EXPECT_THROW (build (measured), std::runtime_error);
        else
            EXPECT_EQ (build (measured)->size(), kCurrentSurfaceCount);
    }
}
} // namespace tarvelo::skin::r25::test
