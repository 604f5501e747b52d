#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

// The look of a control or page whose environment has none: one wireframe look shared by every
// such holder and alive while any holds it. The holder makes it its first member, so that it
// outlives every child that uses it, and clears setLookAndFeel in its destructor. Never a
// function-local static: a look holding typefaces would die at module unload, after the
// framework's shutdown. Message thread.
namespace tarvelo::ui
{
class FallbackLook
{
public:
    // The environment's look when it has one, else the shared one.
    wireframe::QuorvaneLookAndFeel& orEnvironment (wireframe::QuorvaneLookAndFeel* environmentLook)
    {
        return environmentLook != nullptr ? *environmentLook : *shared;
    }

private:
    juce::SharedResourcePointer<wireframe::QuorvaneLookAndFeel> shared;
};
} // namespace tarvelo::ui
