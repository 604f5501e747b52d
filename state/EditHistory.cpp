/*
 * Records edits as steps on an undo stack and moves them between that stack and the redo stack as
 * they are applied. A transaction collects the named items with their old values, and its
 * outermost commit reads the new values from the target's state and keeps the items that differ.
 * Finished actions enter through the same push, which empties the redo stack and enforces the
 * limits. The applying flag, the busy flag and the transaction depth decide together whether a
 * step may run.
 */
#include "state/EditHistory.h"

#include "state/EditHistoryItems.h"

#include <algorithm>

namespace tarvelo::state
{
namespace
{
namespace items = historyItems;

bool fitsHistory (const juce::MemoryBlock& state)
{
    return state.getSize() > 0 && state.getSize() <= EditHistory::kMaxStateBytes;
}

// Linear search by id; the invalid tree returned for an unknown id makes the caller drop the whole
// group.
juce::ValueTree findParam (const juce::ValueTree& tree, const juce::var& id)
{
    for (const auto& child : tree)
        if (child.hasType (items::param) && child[items::id] == id)
            return child;
    return {};
}

// The item with its after value, or invalid when the after tree lacks it; `changed` tells
// whether any value moved.
juce::ValueTree afterCopy (const juce::ValueTree& item, const juce::ValueTree& afterTree, bool& changed)
{
    // ValueTree handles share their data, so without a real copy the after values would overwrite
    // the before item.
    auto copy = item.createCopy();
    const auto& key = item[items::key].toString();
    if (item.hasType (items::rootProperty))
    {
        if (! afterTree.hasProperty (key))
            return {};
        copy.setProperty (items::value, afterTree[key], nullptr);
        changed = copy[items::value] != item[items::value];
        return copy;
    }
    changed = false;
    for (auto child : copy)
    {
        const auto after = findParam (afterTree, child[items::id]);
        if (! after.isValid())
            return {};
        // One moved parameter marks the whole group, which is kept complete: with 0.5 to 0.5 and
        // 0.2 to 0.4, both values are stored. Comparing as doubles ignores whether a number is
        // held as an integer or a double.
        changed = changed || double (after[items::value]) != double (child[items::value]);
        child.setProperty (items::value, after[items::value], nullptr);
    }
    return copy;
}
} // namespace

void EditHistory::beginTransaction (EditHistoryTarget& target)
{
    if (applying)
        return;
    // Only the step from depth 0 to 1 captures the state; nested calls just count and join the
    // open transaction.
    if (transactionDepth++ > 0)
        return;
    beforeState.reset();
    pendingItems.clear();
    target.writeHistoryState (beforeState);
}

bool EditHistory::hasPendingKey (const juce::String& key) const
{
    return std::any_of (pendingItems.begin(), pendingItems.end(),
                        [&key] (const juce::ValueTree& item) { return item[items::key].toString() == key; });
}

void EditHistory::touchRootProperty (const juce::String& key, const juce::var& value)
{
    // Outside a transaction, or while a step is applied, naming an item has no effect. A repeated
    // key is skipped so that the value from before the first edit stays the undo value.
    if (! isRecording() || hasPendingKey (key))
        return;
    juce::ValueTree item (items::rootProperty);
    item.setProperty (items::key, key, nullptr);
    item.setProperty (items::value, value, nullptr);
    pendingItems.push_back (item);
}

void EditHistory::touchParameters (const juce::String& key, const std::vector<ParameterValue>& values)
{
    if (! isRecording() || hasPendingKey (key))
        return;
    juce::ValueTree item (items::parameterGroup);
    item.setProperty (items::key, key, nullptr);
    for (const auto& value : values)
    {
        juce::ValueTree child (items::param);
        child.setProperty (items::id, value.id, nullptr);
        child.setProperty (items::value, value.plainValue, nullptr);
        item.appendChild (child, nullptr);
    }
    pendingItems.push_back (item);
}

void EditHistory::commitTransaction (EditHistoryTarget& target)
{
    // Refused while a step is applied, as beginTransaction is, so that the depth stays balanced.
    // An unmatched commit at depth 0 does nothing.
    if (applying || transactionDepth == 0)
        return;
    if (--transactionDepth > 0)
        return;

    juce::MemoryBlock afterState;
    target.writeHistoryState (afterState);
    EditHistoryEntries step;
    // The before state matters here only for its size; the old values come from the pending items.
    // If either state is empty or too large, no step is recorded.
    if (fitsHistory (beforeState) && fitsHistory (afterState))
        step = changedItems (juce::ValueTree::readFromData (afterState.getData(), afterState.getSize()));

    beforeState.reset();
    pendingItems.clear();
    if (! step.empty())
        pushHistoryEntry (std::move (step));
}

EditHistoryEntries EditHistory::changedItems (const juce::ValueTree& afterTree) const
{
    EditHistoryEntries step;
    for (const auto& item : pendingItems)
    {
        bool changed = false;
        auto copy = afterCopy (item, afterTree, changed);
        if (copy.isValid() && changed)
            step.push_back ({ item, copy, nullptr });
    }
    return step;
}

void EditHistory::pushHistoryEntry (EditHistoryEntries&& step)
{
    clearStack (redoStack);
    if (undoStack.size() >= kMaxUndoSteps)
        undoStack.pop_front();
    undoStack.push_back (std::move (step));
    // The redo stack is empty by now, so counting the undo stack covers the whole history. Three
    // steps of 100 MiB with nothing shared exceed 256 MiB and lose the oldest; a single step over
    // the budget is dropped itself, leaving no undo.
    while (! undoStack.empty() && memoryCost (undoStack) > kMemoryBudgetBytes)
        undoStack.pop_front();
    notifyChanged();
}

void EditHistory::pushAction (std::shared_ptr<Action> action)
{
    if (action == nullptr)
        return;
    EditHistoryEntries step;
    step.push_back ({ {}, {}, std::move (action) });
    pushHistoryEntry (std::move (step));
}

void EditHistory::MemoryCount::add (const Action& action)
{
    bytes += action.memoryCost();
    for (const auto& resource : action.sharedResources())
    {
        if (resource.buffer == nullptr || std::find (seen.begin(), seen.end(), resource.buffer) != seen.end())
            continue;
        if (seen.size() >= kMaxSharedBuffers)
        {
            // Past the limit of distinct buffers the sum is set just over the budget, which makes
            // pushHistoryEntry drop old steps until the buffers fit.
            bytes = kMemoryBudgetBytes + 1;
            break;
        }
        seen.push_back (resource.buffer);
        bytes += resource.bytes;
    }
}

std::uint64_t EditHistory::memoryCost (const Stack& stack)
{
    MemoryCount count;
    for (const auto& step : stack)
        for (const auto& item : step)
            if (item.action != nullptr)
                count.add (*item.action);
    return count.total();
}

bool EditHistory::step (int direction, EditHistoryTarget& target)
{
    return direction == 0 ? stepHistory (undoStack, redoStack, 0, target)
                          : stepHistory (redoStack, undoStack, 1, target);
}

bool EditHistory::stepHistory (Stack& from, Stack& to, int direction, EditHistoryTarget& target)
{
    if (transactionDepth != 0 || busy || from.empty() || applying)
        return false;

    // Set while foreign code runs, so edits made by the step itself open no transaction and a
    // nested step is refused.
    applying = true;
    bool applied = false;
    try
    {
        applied = applyStep (from.back(), direction, target);
    }
    catch (...)
    {
        // An exception counts as a refusal: the flag is still reset and the step stays on its
        // stack.
        applied = false;
    }
    applying = false;
    if (! applied)
        return false;

    to.push_back (std::move (from.back()));
    from.pop_back();
    notifyChanged();
    return true;
}

bool EditHistory::applyStep (const EditHistoryEntries& step, int direction, EditHistoryTarget& target)
{
    // Only a step of exactly one entry with an action undoes itself; all others go to the target
    // as a snapshot.
    if (step.size() == 1 && step.front().action != nullptr)
        return step.front().action->apply (direction);
    return target.applyHistorySnapshot (step, direction);
}

void EditHistory::clear()
{
    // The running step is held by reference into its stack, so emptying the stacks now would
    // destroy it during use.
    if (applying)
        return;
    beforeState.reset();
    pendingItems.clear();
    transactionDepth = 0;
    busy = false;
    clearStack (undoStack);
    clearStack (redoStack);
    notifyChanged();
}

void EditHistory::setBusy (bool isBusy)
{
    if (busy == isBusy)
        return;
    busy = isBusy;
    notifyChanged();
}

bool EditHistory::isAvailable (const Stack& stack) const noexcept
{
    return transactionDepth == 0 && ! busy && ! stack.empty();
}

void EditHistory::notifyChanged() const
{
    if (onChange)
        onChange();
}
} // namespace tarvelo::state
