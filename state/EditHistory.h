#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The undo and redo history of the sound: snapshot steps recorded by transactions (root
// properties and parameter groups that really changed) and action steps that undo themselves
// (finished oscillator operations). Bounded to 8 steps and a 256 MiB budget. No lock of its
// own: [message] everything.
namespace tarvelo::state
{
// An edit that knows how to undo (direction 0) and redo (direction 1) itself.
class EditHistoryAction
{
public:
    struct SharedResource
    {
        const void* buffer = nullptr;
        std::uint64_t bytes = 0;
    };

    virtual ~EditHistoryAction() = default;
    // False leaves everything as it was.
    virtual bool apply (int direction) = 0;
    // Bytes the action itself holds.
    [[nodiscard]] virtual std::uint64_t memoryCost() const = 0;
    // Buffers several actions may share; the history counts each one once.
    [[nodiscard]] virtual std::vector<SharedResource> sharedResources() const { return {}; }
};

// One item of a step: a snapshot item (before/after state items, no action) or an action.
struct EditHistoryEntry
{
    juce::ValueTree before, after;
    std::shared_ptr<EditHistoryAction> action;
};

using EditHistoryEntries = std::vector<EditHistoryEntry>;

// What the history changes: the owner of the sound writes its state for the snapshots and
// applies a snapshot step.
class EditHistoryTarget
{
public:
    // The state in its history form: no payloads, no view trailer.
    virtual void writeHistoryState (juce::MemoryBlock& destination) = 0;
    // Sets the before (direction 0) or after (1) side of every item; false leaves all unchanged.
    virtual bool applyHistorySnapshot (const EditHistoryEntries& step, int direction) = 0;

protected:
    ~EditHistoryTarget() = default;
};

class EditHistory
{
public:
    using Action = EditHistoryAction;
    using Stack = std::deque<EditHistoryEntries>; // oldest first

    static constexpr std::size_t kMaxUndoSteps = 8;
    static constexpr std::uint64_t kMemoryBudgetBytes = 268'435'456;
    static constexpr std::size_t kMaxSharedBuffers = 64;
    static constexpr std::size_t kMaxStateBytes = 2'097'152;

    // Actions counted against the budget: their costs plus each distinct shared buffer once;
    // a 65th distinct buffer counts as over.
    class MemoryCount
    {
    public:
        MemoryCount() { seen.reserve (kMaxSharedBuffers); }
        void add (const Action& action);
        [[nodiscard]] std::uint64_t total() const noexcept { return bytes; }
        [[nodiscard]] bool isOverBudget() const noexcept { return bytes > kMemoryBudgetBytes; }

    private:
        std::uint64_t bytes = 0;
        std::vector<const void*> seen;
    };

    struct ParameterValue
    {
        juce::String id;
        double plainValue;
    };

    // Opens a transaction; the outermost one writes the target's history-form state.
    void beginTransaction (EditHistoryTarget& target);
    // Name an item with its current value; the first value named for a key counts.
    void touchRootProperty (const juce::String& key, const juce::var& value);
    void touchParameters (const juce::String& key, const std::vector<ParameterValue>& values);
    // Closes one level; the outermost close records every named item that changed.
    void commitTransaction (EditHistoryTarget& target);

    // Records a step: empties the redo stack, then drops the oldest steps beyond the limits.
    void pushHistoryEntry (EditHistoryEntries&& step);
    // A step holding this one action; null does nothing.
    void pushAction (std::shared_ptr<Action> action);

    // Applies the newest undo (direction 0) or redo (direction 1) step and moves it to the
    // other stack. False, with both stacks unchanged, when refused or when the step fails.
    bool step (int direction, EditHistoryTarget& target);

    // Empties everything and clears the busy flag; does nothing while a step is applied.
    void clear();

    // Budget count: action costs plus each distinct shared buffer once; over budget past 64.
    [[nodiscard]] static std::uint64_t memoryCost (const Stack& stack);

    [[nodiscard]] bool canUndo() const noexcept { return isAvailable (undoStack); }
    [[nodiscard]] bool canRedo() const noexcept { return isAvailable (redoStack); }
    [[nodiscard]] std::size_t undoSize() const noexcept { return undoStack.size(); }
    [[nodiscard]] std::size_t redoSize() const noexcept { return redoStack.size(); }
    [[nodiscard]] std::uint64_t undoMemoryCost() const { return memoryCost (undoStack); }
    [[nodiscard]] int getTransactionDepth() const noexcept { return transactionDepth; }
    [[nodiscard]] bool isApplying() const noexcept { return applying; }

    // Undo and redo are refused while an oscillator operation is in flight; a change notifies.
    [[nodiscard]] bool isBusy() const noexcept { return busy; }
    void setBusy (bool isBusy);

    // Called after every change of the stacks or of the busy flag; empty to detach.
    void setChangeListener (std::function<void()> listener) { onChange = std::move (listener); }

private:
    bool stepHistory (Stack& from, Stack& to, int direction, EditHistoryTarget& target);
    bool applyStep (const EditHistoryEntries& step, int direction, EditHistoryTarget& target);
    [[nodiscard]] EditHistoryEntries changedItems (const juce::ValueTree& afterTree) const;
    [[nodiscard]] bool hasPendingKey (const juce::String& key) const;
    [[nodiscard]] bool isRecording() const noexcept { return ! applying && transactionDepth > 0; }
    [[nodiscard]] bool isAvailable (const Stack& stack) const noexcept;
    static void clearStack (Stack& stack) { stack.clear(); }
    void notifyChanged() const;

    std::function<void()> onChange;
    Stack undoStack, redoStack;
    juce::MemoryBlock beforeState;
    std::vector<juce::ValueTree> pendingItems;
    std::int32_t transactionDepth = 0;
    bool applying = false;
    bool busy = false;
};
} // namespace tarvelo::state
