/*
 * Moves actions between an undo and a redo stack, running each action before it changes stacks and
 * telling the listener after each change.
 */
#include "processor/EditHistory.h"

namespace tarvelo::state
{
void EditHistory::clear()
{
    undoStack.clear();
    redoStack.clear();
    notifyChanged();
}

void EditHistory::pushAction (std::shared_ptr<Action> action)
{
    if (action == nullptr)
        return;
    undoStack.push_back (std::move (action));
    redoStack.clear();
    notifyChanged();
}

bool EditHistory::step (int direction)
{
    auto& from = direction == 0 ? undoStack : redoStack;
    auto& to = direction == 0 ? redoStack : undoStack;
    if (from.empty() || busy || applying)
        return false;

    // While this is set, a nested call to step is refused. The action stays on its stack until it
    // succeeds, so a refusal needs no repair.
    applying = true;
    const bool applied = from.back()->apply (direction);
    applying = false;
    if (! applied)
        return false;

    to.push_back (std::move (from.back()));
    from.pop_back();
    notifyChanged();
    return true;
}

void EditHistory::notifyChanged() const
{
    if (changeListener)
        changeListener();
}
} // namespace tarvelo::state
