/*
 * Records each request the editor makes in a shared log and lets the test decide when a load ends
 * and what it shows. A load call adds an entry and marks the state as loading; nothing moves on
 * until the test calls finish or fail on the log, which update the state and then run the callback
 * given to create. The getters read the same log, so the editor sees the result as soon as that
 * callback runs. Everything happens in plain calls without locks, so test and editor must share
 * one thread.
 */
#pragma once

#include "editor/skins/SkinSessions.h"

#include <memory>
#include <optional>
#include <vector>

// Skin sessions that keep what the editor asks of them and end a load only when the test says,
// through a log that outlives the editor owning them. [message thread]
namespace tarvelo::test
{
struct FakeSkinSessionLog
{
    struct Load
    {
        skin::SkinPageKind kind;
        juce::File manifest;
        juce::String manifestSha256;
        juce::var projection;
        bool allowProof = false;
        std::shared_ptr<const void> package; // null: the session would decode
    };

    std::optional<skin::SkinPageKind> kind; // the session that exists
    skin::SkinSessionState state;
    // Set by create and emptied by destroy, so a load ended after the session is gone calls
    // nobody.
    std::function<void()> statusChanged;
    std::vector<Load> loads;
    int creations = 0, destructions = 0;
    std::shared_ptr<const skin::native::Package> mainShown;
    std::shared_ptr<const skin::native::EffectsSkinPackage> effectsShown;
    int interactionsInstalled = 0, interactionsRemoved = 0;
    bool hasFascia = false;
    juce::var fasciaInventory, fasciaProjection;

    // Ends the newest load showing the packages (main or effects, by the session's kind).
    void finish (std::shared_ptr<const skin::native::Package> main, std::shared_ptr<const skin::native::EffectsSkinPackage> effects = {})
    {
        // Both packages are replaced, so the one left out becomes null. State and packages are in
        // place before the callback, which may read them at once. The list of loads is untouched:
        // after two loads and one finish, loadCount() is still 2.
        mainShown = std::move (main);
        effectsShown = std::move (effects);
        state = { false, true, false, true, 1, {} };
        if (statusChanged)
            statusChanged();
    }

    // Ends the newest load with the error, keeping what is shown.
    void fail (const juce::String& error)
    {
        state.loading = false;
        state.error = error;
        if (statusChanged)
            statusChanged();
    }

    [[nodiscard]] std::size_t loadCount() const noexcept { return loads.size(); }
};

class FakeSkinSessions final : public skin::SkinSessions
{
public:
    explicit FakeSkinSessions (std::shared_ptr<FakeSkinSessionLog> toKeep) : log (std::move (toKeep)) {}

    bool create (skin::SkinPageKind kind, ui::StandInPage&, std::function<void()> statusChanged) override
    {
        // Clears the previous session first, including anything a late finish left in the log. Two
        // creates in a row give creations 2 and destructions 1.
        destroy();
        log->kind = kind;
        log->statusChanged = std::move (statusChanged);
        ++log->creations;
        return true;
    }

    void destroy() override
    {
        // Counted only while a session exists, so repeated calls do not raise the number. The
        // loads and counters survive for the test to read afterwards.
        if (log->kind.has_value())
            ++log->destructions;
        log->kind.reset();
        log->statusChanged = nullptr;
        log->state = {};
        log->mainShown.reset();
        log->effectsShown.reset();
    }

    [[nodiscard]] std::optional<skin::SkinPageKind> current() const override { return log->kind; }
    [[nodiscard]] skin::SkinSessionState state() const override { return log->kind ? log->state : skin::SkinSessionState {}; }

    void loadMain (const juce::File& manifest, const juce::String& sha, const juce::var& projection, bool allowProof,
                   std::shared_ptr<const skin::native::Package> package) override
    {
        // The kind follows from the method called, not from the session that exists, so a test can
        // compare the two.
        record ({ skin::SkinPageKind::main, manifest, sha, projection, allowProof, std::move (package) });
    }

    void loadEffects (const juce::File& manifest, const juce::String& sha, bool allowProof,
                      std::shared_ptr<const skin::native::EffectsSkinPackage> package) override
    {
        record ({ skin::SkinPageKind::effects, manifest, sha, {}, allowProof, std::move (package) });
    }

    [[nodiscard]] std::shared_ptr<const skin::native::Package> mainPackage() const override { return log->mainShown; }
    [[nodiscard]] std::shared_ptr<const skin::native::EffectsSkinPackage> effectsPackage() const override { return log->effectsShown; }

    [[nodiscard]] juce::Rectangle<int> projectedBoundsOf (juce::Component&) const override
    {
        // The same rectangle serves every component, and it is empty until the state reports an
        // interaction.
        return log->state.hasInteraction ? projected() : juce::Rectangle<int>();
    }
    void place() override {}

    juce::Result installInteraction (juce::Component&, const juce::var& inventory, const juce::var& projection) override
    {
        ++log->interactionsInstalled;
        log->hasFascia = true;
        log->fasciaInventory = inventory;
        log->fasciaProjection = projection;
        return juce::Result::ok();
    }
    void removeInteraction() override
    {
        // Only a removal that follows an install counts: two installs and two removals give 2 and
        // 1.
        if (log->hasFascia)
            ++log->interactionsRemoved;
        log->hasFascia = false;
    }
    [[nodiscard]] bool hasFasciaInteraction() const override { return log->hasFascia; }
    [[nodiscard]] juce::Rectangle<int> fasciaBoundsOf (juce::Component&) const override
    {
        return log->hasFascia ? projected() : juce::Rectangle<int>();
    }
    void placeInteraction (juce::Rectangle<int>, juce::AffineTransform) override {}

    // Where every projected control lies while there is an interaction.
    static juce::Rectangle<int> projected() { return { 10, 20, 30, 40 }; }

private:
    void record (FakeSkinSessionLog::Load load)
    {
        log->loads.push_back (std::move (load));
        // The packages shown stay until finish replaces them, and the callback is not run here.
        log->state.loading = true;
        log->state.error.clear();
    }

    // Shared with the test and used without a null check, so the constructor needs a real log.
    std::shared_ptr<FakeSkinSessionLog> log;
};
} // namespace tarvelo::test
