/*
 * Lets a test decide when and how each content library call of the import card ends. A call made
 * by a job becomes a slot with its arguments, and the job sleeps on a condition variable until the
 * test fills in the slot's answer, which is then returned or thrown. The test waits for a call by
 * its arrival index before it answers, and one mutex guards what both threads touch. A builder
 * makes the plans to answer with, and a view reads the card's children to check what it shows.
 */
#pragma once

#include "content/ContentJobPool.h"
#include "editor/content/ContentImportPanel.h"
#include "editor/content/ContentImportTexts.h"
#include "editor/looks/LoadingSpinner.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

// The content library calls of the import card replaced for one scope: each inspection and publish
// waits on its worker until the test answers it (or 30 s pass), and the test sees what each call
// received. At the end every call still waiting fails and the scope waits for the content jobs to end.
namespace tarvelo::test
{
class FakeContentOperations
{
public:
    using Plan = ui::ContentOperations::Plan;
    using Result = ui::ContentOperations::Result;

    struct Answer
    {
        std::shared_ptr<Plan> plan;
        Result result;
        juce::String error; // thrown as the exception's text when `fails`
        bool fails = false;
    };

    // One type records both operations, told apart by `install`. Fields an operation does not
    // receive stay neutral: a publish has no source, an inspection has selection 0 and a null
    // plan.
    struct Call
    {
        bool install = false;
        juce::File source, base;
        int audioKind = 0;
        int selection = 0;
        state::CancelCheck cancel;
        state::ProgressCallback progress;
        std::shared_ptr<Plan> plan;
    };

    FakeContentOperations() : previous (ui::replaceContentOperations (operations())) {}

    // The order matters: waiting calls are failed first, since the job count would otherwise stay
    // above zero, and the previous operations come back last, after the wait for jobs that run
    // lambdas capturing `this`.
    ~FakeContentOperations()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            for (auto& slot : slots)
                if (! slot->answered)
                {
                    slot->answer.fails = true;
                    slot->answered = true;
                }
        }
        // Sent after the lock's block has closed, because a woken worker needs the mutex to leave
        // its wait.
        changed.notify_all();
        // The jobs call these operations until they finish.
        for (int waited = 0; state::contentJobPool().getNumJobs() > 0 && waited < 30000; waited += 2)
            juce::Thread::sleep (2);
        EXPECT_EQ (state::contentJobPool().getNumJobs(), 0);
        ui::replaceContentOperations (std::move (previous));
    }

    FakeContentOperations (const FakeContentOperations&) = delete;
    FakeContentOperations& operator= (const FakeContentOperations&) = delete;

    // [message] The call of that index once it has arrived (a copy); fails the test after 20 s.
    Call call (size_t index)
    {
        std::unique_lock<std::mutex> lock (mutex);
        if (! changed.wait_for (lock, std::chrono::seconds (20), [&] { return slots.size() > index; }))
            throw std::runtime_error ("no content call " + std::to_string (index));
        return slots[index]->call;
    }

    [[nodiscard]] size_t calls() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return slots.size();
    }

    [[nodiscard]] int catalogRefreshes() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return refreshes;
    }

    void answer (size_t index, Answer answer)
    {
        // Used for its wait alone: a call that has not arrived yet has no slot to index. It locks
        // the mutex itself, so it must run before the lock below.
        call (index);
        {
            const std::lock_guard<std::mutex> lock (mutex);
            slots[index]->answer = std::move (answer);
            slots[index]->answered = true;
        }
        // Wakes all, since one condition variable serves both the waiting workers and a test
        // waiting for an arrival; a single wake could reach a thread whose condition is still
        // false.
        changed.notify_all();
    }

    void answerPlan (size_t index, std::shared_ptr<Plan> plan) { answer (index, { std::move (plan), {}, {}, false }); }
    void answerResult (size_t index, Result result) { answer (index, { nullptr, std::move (result), {}, false }); }
    void answerFailure (size_t index, const juce::String& error) { answer (index, { nullptr, {}, error, true }); }

private:
    // Held by pointer in `slots`, so the reference a worker keeps while it waits survives the
    // vector growing.
    struct Slot
    {
        Call call;
        Answer answer;
        bool answered = false;
    };

    // Runs on the job's thread. The arrival is announced with the lock held, but the test can only
    // look once the wait releases it, and by then the call is filled in.
    Answer wait (Call made)
    {
        std::unique_lock<std::mutex> lock (mutex);
        slots.push_back (std::make_unique<Slot>());
        auto& slot = *slots.back();
        slot.call = std::move (made);
        changed.notify_all();
        // After 30 s without an answer the call fails with an empty text, so a forgotten answer
        // ends the job instead of blocking it for good.
        if (! changed.wait_for (lock, std::chrono::seconds (30), [&slot] { return slot.answered; }))
            slot.answer.fails = true;
        return slot.answer;
    }

    static void throwIfFailed (const Answer& answer)
    {
        if (answer.fails)
            throw std::runtime_error (answer.error.toStdString());
    }

    // The lambdas stand in the order of the struct's members: inspection, publish, catalog
    // refresh. Failures are thrown after `wait` has returned and released the mutex.
    ui::ContentOperations operations()
    {
        return {
            [this] (const juce::File& source, const juce::File& base, int audioKind, const state::CancelCheck& cancel,
                    const state::ProgressCallback& progress)
            {
                const auto answer = wait ({ false, source, base, audioKind, 0, cancel, progress, nullptr });
                throwIfFailed (answer);
                return answer.plan;
            },
            [this] (const std::shared_ptr<Plan>& plan, int selection, const juce::File& base,
                    const state::CancelCheck& cancel, const state::ProgressCallback& progress)
            {
                const auto answer = wait ({ true, {}, base, 0, selection, cancel, progress, plan });
                throwIfFailed (answer);
                return answer.result;
            },
            [this] (const juce::File&)
            {
                // A refresh is counted and returns at once; it takes no slot and so does not shift
                // the call indices.
                const std::lock_guard<std::mutex> lock (mutex);
                ++refreshes;
            },
        };
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Slot>> slots;
    int refreshes = 0;
    // Declared last so that the mutex, condition variable and slots are already constructed when
    // the constructor installs operations that use them.
    ui::ContentOperations previous;
};

// Plans as the inspection hands them over.
struct PlanBuilder
{
    std::shared_ptr<FakeContentOperations::Plan> plan = std::make_shared<FakeContentOperations::Plan>();

    PlanBuilder& named (const juce::String& name, juce::int64 bytes, const juce::String& version = "1")
    {
        plan->name = name;
        plan->totalBytes = bytes;
        plan->packageVersion = version;
        return *this;
    }

    // An item of the kind bit; presets take a bank and their dependencies as {kind, id, sha256}.
    PlanBuilder& item (state::ContentKind kind, const juce::String& id, const juce::String& bank = {},
                       std::vector<std::array<juce::String, 3>> dependencies = {})
    {
        state::ContentLibrary::Item made;
        made.kind = int (kind);
        made.id = id;
        made.name = "Name " + id;
        // 64 characters that end in the item's position modulo 10: the first item ends in 0, the
        // third in 2. The eleventh ends in 0 again, so hashes differ only within ten consecutive
        // items.
        made.sha256 = juce::String::repeatedString ("a", 63) + juce::String (int (plan->items.size()) % 10);
        made.bank = bank;
        if (! dependencies.empty())
        {
            juce::Array<juce::var> list;
            for (const auto& [depKind, depId, depSha] : dependencies)
            {
                // The `juce::var` made below takes a counted reference and frees the object with
                // the last one.
                auto* entry = new juce::DynamicObject();
                entry->setProperty ("kind", depKind);
                entry->setProperty ("id", depId);
                entry->setProperty ("sha256", depSha);
                list.add (juce::var (entry));
            }
            made.metadata = list;
        }
        plan->items.push_back (made);
        return *this;
    }

    // The dependency that names the item of that index.
    [[nodiscard]] std::array<juce::String, 3> dependencyOn (size_t index, const juce::String& kind) const
    {
        // Unchecked: the item must have been added before.
        return { kind, plan->items[index].id, plan->items[index].sha256 };
    }
};

// What the card shows, read through its children's ids.
struct PanelView
{
    explicit PanelView (ui::ContentImportPanel& shown) : panel (shown) {}

    // Throws for a missing child and for one of another type alike, because the cast yields null
    // in both cases.
    template <typename Type>
    Type& child (const juce::String& id) const
    {
        if (auto* found = dynamic_cast<Type*> (panel.findChildWithID (id)))
            return *found;
        throw std::logic_error ("no child " + id.toStdString());
    }

    [[nodiscard]] juce::String details() const { return child<juce::TextEditor> (ui::importtext::kDetailsId).getText(); }
    [[nodiscard]] juce::TextButton& importButton() const { return child<juce::TextButton> (ui::importtext::kImportId); }
    [[nodiscard]] juce::TextButton& cancelButton() const { return child<juce::TextButton> (ui::importtext::kCancelId); }
    [[nodiscard]] juce::TextButton& oneShotButton() const { return child<juce::TextButton> (ui::importtext::kOneShotId); }
    [[nodiscard]] juce::TextButton& wavetableButton() const { return child<juce::TextButton> (ui::importtext::kWavetableId); }
    [[nodiscard]] juce::ToggleButton& toggle (int i) const
    {
        return child<juce::ToggleButton> (ui::importtext::kKindIdPrefix + juce::String (i));
    }

    [[nodiscard]] ui::LoadingSpinner& spinner() const
    {
        for (auto* c : panel.getChildren())
            if (auto* found = dynamic_cast<ui::LoadingSpinner*> (c))
                return *found;
        throw std::logic_error ("no spinner");
    }

    // Each toggle as "label|ticked|enabled", e.g. "Presets (2)|1|1".
    [[nodiscard]] juce::StringArray toggles() const
    {
        juce::StringArray shown;
        for (int i = 0; i < 4; ++i)
        {
            const auto& t = toggle (i);
            shown.add (t.getButtonText() + "|" + juce::String (int (t.getToggleState())) + "|" + juce::String (int (t.isEnabled())));
        }
        return shown;
    }

    ui::ContentImportPanel& panel;
};
} // namespace tarvelo::test
