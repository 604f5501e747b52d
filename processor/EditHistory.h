#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The undo and redo history of the sound. [message] everything.
// This is the history's outer shape (actions, the busy flag, the change listener); its
// transactions, snapshots and limits arrive with the undo feature.
namespace tarvelo::state
{
class EditHistory
{
public:
    // An edit that knows how to undo (direction 0) and redo (direction 1) itself.
    class Action
    {
    public:
        struct SharedResource
        {
            const void* buffer = nullptr;
            std::uint64_t bytes = 0;
        };

        virtual ~Action() = default;
        // False leaves everything as it was.
        virtual bool apply (int direction) = 0;
        [[nodiscard]] virtual std::uint64_t memoryCost() const = 0;
        [[nodiscard]] virtual std::vector<SharedResource> sharedResources() const { return {}; }
    };

    void clear();

    // Undo and redo are refused while an oscillator operation is in flight.
    [[nodiscard]] bool isBusy() const noexcept { return busy; }
    void setBusy (bool isBusy) noexcept { busy = isBusy; }

    [[nodiscard]] bool isApplying() const noexcept { return applying; }

    [[nodiscard]] std::size_t undoSize() const noexcept { return undoStack.size(); }
    [[nodiscard]] std::size_t redoSize() const noexcept { return redoStack.size(); }

    // Pushes one step holding a single action; clears the redo stack.
    void pushAction (std::shared_ptr<Action> action);

    // Moves one step from the undo stack to the redo stack (direction 0) or back (1).
    // False, with both stacks unchanged, when there is no step, the history is busy or the
    // step refuses.
    bool step (int direction);

    void setChangeListener (std::function<void()> listener) { changeListener = std::move (listener); }
    void notifyChanged() const;

private:
    std::vector<std::shared_ptr<Action>> undoStack, redoStack;
    std::function<void()> changeListener;
    bool busy = false;
    bool applying = false;
};
} // namespace tarvelo::state
