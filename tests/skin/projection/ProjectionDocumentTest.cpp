#include "skin/projection/ProjectedInteraction.h"
#include "skin/projection/ProjectionTexts.h"
#include "skin/projection/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvelo::skin::r27
{
namespace
{
using test::control;
using test::document;
using test::identityControl;
using test::object;
using test::quadOf;

const juce::Rectangle<double> kRenderCrop { 0, 0, 1536, 872 };
const juce::Point<double> kRenderSize { 1536, 872 };

// Two live controls and documents for them; the interaction is built on the first good one.
struct DocumentRig
{
    juce::Component root, first, second;
    test::FakeRoutes routes { root };
    std::unique_ptr<ProjectedInteraction> interaction;

    DocumentRig()
    {
        root.setBounds (0, 0, 400, 300);
        root.addAndMakeVisible (first);
        root.addAndMakeVisible (second);
        first.setBounds (10, 10, 50, 20);
        second.setBounds (100, 10, 50, 20);
        routes.add ("a", &first);
        routes.add ("b", &second);
    }

    static juce::Array<juce::var> goodControls()
    {
        return { identityControl ("a", { 10, 10, 50, 20 }), identityControl ("b", { 100, 10, 50, 20 }) };
    }

    ProjectedInteraction& build (const juce::var& projection = document (kRenderCrop, kRenderSize, goodControls()))
    {
        interaction = std::make_unique<ProjectedInteraction> (root, routes.adapter(), projection);
        return *interaction;
    }
};

juce::var withControl (int index, const char* key, const juce::var& value)
{
    auto controls = DocumentRig::goodControls();
    controls.getReference (index).getDynamicObject()->setProperty (key, value);
    return document (kRenderCrop, kRenderSize, controls);
}

juce::var withFraming (const juce::var& crop, const juce::var& full)
{
    auto result = document (kRenderCrop, kRenderSize, DocumentRig::goodControls());
    result["framing"].getDynamicObject()->setProperty ("crop", crop);
    result["framing"].getDynamicObject()->setProperty ("fullRenderSize", full);
    return result;
}
} // namespace

TEST (ProjectionDocument, EachFaultIsRefusedWithItsText)
{
    auto oneMore = DocumentRig::goodControls();
    oneMore.add (identityControl ("c", { 0, 0, 5, 5 }));
    oneMore.getReference (0).getDynamicObject()->setProperty ("sourcePlaneQuadFullPixels", test::list ({}));
    auto duplicate = DocumentRig::goodControls();
    duplicate.getReference (1) = identityControl ("a", { 100, 10, 50, 20 });
    auto badVariant = DocumentRig::goodControls();
    badVariant.set (1, control ("b", { 100, 10, 50, 20 }, quadOf ({ 100, 10, 50, 20 }),
                                { test::planeOf ({ 100, 10, 80, 20 }, test::corners ({ { 0, 0 }, { 1, 1 }, { 1, 0 }, { 0, 1 } })) }));

    struct Case
    {
        const char* name;
        juce::var projection;
        const char* text;
    };
    const Case cases[] = {
        { "a crop of three numbers", withFraming (test::list ({ 0, 0, 1536 }), test::list ({ 1536, 872 })), texts::kMissingRenderSizeOrCrop },
        { "no full render size", withFraming (test::list ({ 0, 0, 1536, 872 }), juce::var()), texts::kMissingRenderSizeOrCrop },
        { "no framing", object ({ { "controls", DocumentRig::goodControls() } }), texts::kMissingRenderSizeOrCrop },
        { "a document that is no object", "{}", texts::kMissingRenderSizeOrCrop },
        { "a crop moved off the render", withFraming (test::list ({ 1, 0, 1536, 872 }), test::list ({ 1536, 872 })), texts::kCropEscapesRender },
        { "a negative crop origin", withFraming (test::list ({ 0, -1, 10, 10 }), test::list ({ 1536, 872 })), texts::kCropEscapesRender },
        { "an empty crop", withFraming (test::list ({ 0, 0, 0, 872 }), test::list ({ 1536, 872 })), texts::kCropEscapesRender },
        { "a coordinate as a string", withFraming (test::list ({ 0, 0, "12", 872 }), test::list ({ 1536, 872 })), texts::kNonFiniteCoordinate },
        { "one control more, the first broken", document (kRenderCrop, kRenderSize, oneMore), texts::kIncompleteProjectionRoutes },
        { "no controls", object ({ { "framing", document (kRenderCrop, kRenderSize, {})["framing"] } }), texts::kIncompleteProjectionRoutes },
        { "a repeated source id", document (kRenderCrop, kRenderSize, duplicate), texts::kUnknownOrDuplicateSource },
        { "an empty source id", withControl (0, "sourceId", ""), texts::kUnknownOrDuplicateSource },
        { "a numeric source id", withControl (0, "sourceId", 7), texts::kUnknownOrDuplicateSource },
        { "a ref of another source", withControl (0, "ref", "REF-b"), texts::kUnknownOrDuplicateSource },
        { "no ref", withControl (0, "ref", juce::var()), texts::kUnknownOrDuplicateSource },
        { "an empty native frame", withControl (1, "frameNativeDocument", test::frameOf ({ 0, 0, 10, 0 })), texts::kEmptyNativeFrame },
        { "a quad in crossed order", document (kRenderCrop, kRenderSize, badVariant), texts::kDegeneratePlane },
        { "a coordinate given as \"12\"", withControl (1, "frameNativeDocument", object ({ { "x", "12" }, { "y", 0 }, { "width", 5 }, { "height", 5 } })), texts::kNonFiniteCoordinate },
    };
    for (const auto& c : cases)
    {
        DocumentRig rig;
        try
        {
            rig.build (c.projection);
            ADD_FAILURE() << c.name << ": accepted";
        }
        catch (const std::invalid_argument& failure)
        {
            EXPECT_EQ (std::string (failure.what()), c.text) << c.name;
        }
    }
}

TEST (ProjectionDocument, ACropFillingTheRenderIsAccepted)
{
    DocumentRig rig;
    auto& interaction = rig.build();
    const auto crop = interaction.projectionCrop();
    EXPECT_EQ (crop.x, 0.0);
    EXPECT_EQ (crop.width, 1536.0);
    EXPECT_EQ (crop.height, 872.0);
    EXPECT_EQ (interaction.getComponentID(), "quorvane.r27.projected-interaction");
    EXPECT_FALSE (interaction.getWantsKeyboardFocus());
    bool self = false, children = true;
    interaction.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
    EXPECT_FALSE (children);
}

TEST (ProjectionDocument, StateVariantsFollowTheControlsOwnPlane)
{
    DocumentRig rig;
    auto controls = DocumentRig::goodControls();
    controls.set (1, control ("b", { 100, 10, 50, 20 }, quadOf ({ 100, 10, 50, 20 }),
                              { test::planeOf ({ 100, 10, 80, 20 }, quadOf ({ 100, 10, 80, 20 })),
                                test::planeOf ({ 100, 10, 30, 20 }, quadOf ({ 100, 10, 30, 20 })) }));
    const auto& read = rig.build (document (kRenderCrop, kRenderSize, controls)).controlProjections();
    ASSERT_EQ (read.size(), 2u);
    EXPECT_EQ (read[0].sourceId, "a");
    EXPECT_EQ (read[0].planes.size(), 1u);
    ASSERT_EQ (read[1].planes.size(), 3u);
    EXPECT_EQ (read[1].planes[0].frame.getWidth(), 50.0);
    EXPECT_EQ (read[1].planes[1].frame.getWidth(), 80.0);
    EXPECT_EQ (read[1].planes[2].frame.getWidth(), 30.0);
}

TEST (ProjectionDocument, AFailedRereadKeepsTheControlsAndCropAndStoresTheError)
{
    DocumentRig rig;
    auto& interaction = rig.build();
    EXPECT_TRUE (interaction.lastError().isEmpty());

    EXPECT_FALSE (interaction.parseProjectionDocument (withControl (0, "ref", "REF-b")));
    EXPECT_EQ (interaction.lastError(), texts::kUnknownOrDuplicateSource);
    EXPECT_EQ (interaction.controlProjections().size(), 2u);
    EXPECT_EQ (interaction.projectionCrop().width, 1536.0);

    const auto smaller = document ({ 0, 0, 100, 100 }, { 100, 100 }, DocumentRig::goodControls());
    EXPECT_TRUE (interaction.parseProjectionDocument (smaller));
    EXPECT_TRUE (interaction.lastError().isEmpty());
    EXPECT_EQ (interaction.projectionCrop().width, 100.0);
}

TEST (ProjectionDocument, AnIncompleteAdapterOrAGoneRootIsNoOwner)
{
    struct Case
    {
        const char* name;
        std::function<void (ProjectedInteraction::Adapter&)> spoil;
    };
    const Case cases[] = {
        { "no resolver", [] (auto& a) { a.resolve = nullptr; } },
        { "no ref map", [] (auto& a) { a.sourceIdForRef = nullptr; } },
        { "no controls", [] (auto& a) { a.controlCount = 0; } },
    };
    for (const auto& c : cases)
    {
        DocumentRig rig;
        auto adapter = rig.routes.adapter();
        c.spoil (adapter);
        try
        {
            ProjectedInteraction refused (rig.root, adapter, document (kRenderCrop, kRenderSize, DocumentRig::goodControls()));
            ADD_FAILURE() << c.name << ": accepted";
        }
        catch (const std::invalid_argument& failure)
        {
            EXPECT_STREQ (failure.what(), texts::kRouteOwnerUnavailable) << c.name;
        }
    }

    DocumentRig rig;
    auto root = std::make_unique<juce::Component>();
    ProjectedInteraction orphan (*root, rig.routes.adapter(), document (kRenderCrop, kRenderSize, DocumentRig::goodControls()));
    root.reset();
    EXPECT_FALSE (orphan.parseProjectionDocument (document (kRenderCrop, kRenderSize, DocumentRig::goodControls())));
    EXPECT_EQ (orphan.lastError(), texts::kRouteOwnerUnavailable);
}

TEST (ProjectionDocument, TheReplacementCheckRunsFirstAndMayRefuse)
{
    DocumentRig rig;
    auto adapter = rig.routes.adapter();
    int checks = 0;
    adapter.replaceProjection = [&checks] (const juce::var& projection) {
        ++checks;
        if (projection["refuse"])
            throw std::invalid_argument ("Skin projection replacement needs a new measured adapter");
    };
    ProjectedInteraction interaction (rig.root, adapter, document (kRenderCrop, kRenderSize, DocumentRig::goodControls()));
    EXPECT_EQ (checks, 1);

    auto refused = object ({ { "refuse", true } }); // refused before its framing is looked at
    EXPECT_FALSE (interaction.parseProjectionDocument (refused));
    EXPECT_EQ (interaction.lastError(), "Skin projection replacement needs a new measured adapter");
    EXPECT_EQ (checks, 2);
}
} // namespace tarvelo::skin::r27
