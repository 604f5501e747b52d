#pragma once

// What every control that shows model state offers the editor's refresh. [message]
namespace tarvelo::ui
{
class BoundControl
{
public:
    virtual ~BoundControl() = default;

    // Re-reads the model and repaints only when what the control shows has changed. Reads only,
    // and leaves a gesture in progress alone.
    virtual void refreshFromModel() = 0;
};
} // namespace tarvelo::ui
