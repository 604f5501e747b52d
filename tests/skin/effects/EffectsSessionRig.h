#pragma once

#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"
#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/DetachedUiModel.h"
#include "editor/controls/SyntheticMouse.h"
#include "pages/r73/EffectsPage.h"
#include "skin/effects/NativeEffectsSkinSession.h"
#include "skin/effects/package/SharedEffectsRegistry.h"
#include "support/DestinationDescriptorFixture.h"
#include "support/EffectsV1Fixture.h"
#include "support/ParameterTreeHost.h"
#include "support/ScopedShowingOverride.h"
#include "tools/skinkit/EffectsPageMeasurer.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

// The real r73 effects page on a detached model over a real parameter tree, an effects session
// over it sized to the kit's canvas, and the measurement the kit writes its packages from. The
// session's tick runs by hand, through the showing seam. [message thread]
namespace tarvelo::skin::native::test
{
// The built-in Silver Console's effects descriptor, generated into the skin root beside the build.
inline juce::File builtInEffectsDescriptor() { return skinRoot().getChildFile ("silver-console/effects/effects.json"); }

inline constexpr PedalPlacement kLeftToRight { 128, 388, 648, 908, 1168 };
inline constexpr ui::r73::RackOrder kLeftToRightOrder { 0, 1, 2, 3, 4 };

struct EffectsSessionRig
{
    EffectsSessionRig()
    {
        environment.model = &model;
        environment.parameters = &tree.tree;
        page = std::make_unique<ui::r73::EffectsPage> (environment);
        page->setBounds (0, 0, ui::r73::EffectsPage::kWidth, ui::r73::EffectsPage::kHeight);
        editor.setSize (ui::r73::EffectsPage::kWidth, ui::r73::EffectsPage::kHeight);
        editor.addAndMakeVisible (*page);
        measurement = kit::measureEffectsPage (*page, tree.tree);
        session = std::make_unique<NativeEffectsSkinSession> (*page, tree.tree, &editor);
        session->statusCallback = [this] { ++statusCalls; };
        editor.addAndMakeVisible (*session);
        // Sized to the canvas, so interaction and canvas coordinates are the same.
        const auto& profile = kit::tinyProfile();
        session->setBounds (0, 0, profile.canvasWidth(), profile.canvasHeight());
    }

    ~EffectsSessionRig()
    {
        session.reset();
        waitForIdlePool();
    }

    // A version 3 package of the measurement with the views of the placements (all without any).
    std::unique_ptr<tarvelo::test::DestinationDescriptorFixture> writeVersion3 (bool grounded = false,
                                                                                const std::vector<PedalPlacement>& placements = {}) const
    {
        auto fixture = std::make_unique<tarvelo::test::DestinationDescriptorFixture> (measurement, 3);
        if (grounded)
        {
            fixture->writer.ground();
            fixture->writer.artwork().addAllBaselines();
            fixture->writer.artwork().useOrderArchive();
        }
        fixture->write (placements);
        return fixture;
    }

    std::unique_ptr<tarvelo::test::EffectsV1Fixture> writeVersion1() const
    {
        auto fixture = std::make_unique<tarvelo::test::EffectsV1Fixture> (measurement);
        fixture->write();
        return fixture;
    }

    template <typename Fixture>
    void load (const Fixture& fixture, bool allowProof = false, std::shared_ptr<const EffectsSkinPackage> current = nullptr)
    {
        session->loadAsync (fixture.written.descriptor, fixture.written.sha256, allowProof, std::move (current));
    }

    // Waits until the worker holds a finished load; false when none came.
    bool waitForResult() const
    {
        const auto shared = session->workerState().lock();
        for (int i = 0; i < 30'000; ++i)
        {
            {
                const std::lock_guard<std::mutex> lock (shared->mutex);
                if (shared->loadResult.has_value())
                    return true;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return false;
    }

    // Waits until no load job runs; false when one still does.
    bool waitForIdleJob() const
    {
        const auto shared = session->workerState().lock();
        for (int i = 0; i < 30'000; ++i)
        {
            {
                const std::lock_guard<std::mutex> lock (shared->mutex);
                if (! shared->loadJobRunning)
                    return true;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return false;
    }

    [[nodiscard]] bool hasPendingLoad() const
    {
        const auto shared = session->workerState().lock();
        const std::lock_guard<std::mutex> lock (shared->mutex);
        return shared->pendingLoad.has_value();
    }

    [[nodiscard]] bool hasLoadResult() const
    {
        const auto shared = session->workerState().lock();
        const std::lock_guard<std::mutex> lock (shared->mutex);
        return shared->loadResult.has_value();
    }

    // Ticks until the newest load is taken; false when it never was.
    bool settle()
    {
        const tarvelo::test::ScopedShowingOverride showing (true);
        for (int i = 0; i < 30'000 && session->loadState().loading; ++i)
        {
            session->tick();
            if (session->loadState().loading)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return ! session->loadState().loading;
    }

    // Loads the fixture's package and takes it; whether it was presented.
    template <typename Fixture>
    bool present (const Fixture& fixture, bool allowProof = false)
    {
        return present (fixture.written.descriptor, fixture.written.sha256, allowProof);
    }

    bool present (const juce::File& descriptor, const juce::String& sha256, bool allowProof = false)
    {
        session->loadAsync (descriptor, sha256, allowProof, nullptr);
        return settle() && session->loadState().message.isEmpty() && session->package() != nullptr;
    }

    bool presentBuiltIn() { return present (builtInEffectsDescriptor(), state::sha256HexOfFile (builtInEffectsDescriptor())); }

    void tick()
    {
        const tarvelo::test::ScopedShowingOverride showing (true);
        session->tick();
    }

    // Waits until no composite job runs; false when one still does.
    bool waitForCompositeIdle() const
    {
        const auto shared = session->workerState().lock();
        for (int i = 0; i < 30'000; ++i)
        {
            {
                const std::lock_guard<std::mutex> lock (shared->mutex);
                if (! shared->compositeJobRunning)
                    return true;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return false;
    }

    // Ticks (sending what changed), lets the composite job finish, then ticks again to take its result.
    bool roundTrip()
    {
        tick();
        const auto idle = waitForCompositeIdle();
        tick();
        return idle;
    }

    // The effects pool finishes every job in flight (each ends at its next check once superseded).
    static void waitForIdlePool()
    {
        for (int i = 0; i < 30'000 && effectsLoadPool().getNumJobs() > 0; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    [[nodiscard]] juce::Component& dragFace (int engine) const
    {
        auto* module = page->getModule (engine);
        for (auto* child : module->getChildren())
            if (child->getComponentID() == "r73.effects.drag-face." + juce::String (engine))
                return *child;
        throw std::logic_error ("no drag face");
    }

    // Presses an engine's drag face and drags it by dx page units in one move (the face moves with
    // its module, so a second move would count twice); the mouse stays down.
    std::unique_ptr<ui::test::SyntheticMouse> startPedalDrag (int engine, float dx)
    {
        auto mouse = std::make_unique<ui::test::SyntheticMouse> (dragFace (engine));
        mouse->press ({}, kFreeSurface);
        mouse->dragTo (kFreeSurface.translated (dx, 0.0f));
        return mouse;
    }

    static void releasePedalDrag (ui::test::SyntheticMouse& mouse) { mouse.releaseAt (kFreeSurface); }

    // A point on a drag face's free surface, below the knobs and above the tab.
    static constexpr juce::Point<float> kFreeSurface { 10.0f, 30.0f };

    state::test::ParameterTreeHost tree;
    ui::DetachedUiModel model;
    ui::ControlEnvironment environment;
    juce::Component editor;
    std::unique_ptr<ui::r73::EffectsPage> page;
    kit::EffectsPageMeasurement measurement;
    std::unique_ptr<NativeEffectsSkinSession> session;
    int statusCalls = 0;
};
} // namespace tarvelo::skin::native::test
