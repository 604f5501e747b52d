/*
 * Answers lookups in a loaded package and draws its background, foreground and control patches.
 * drawControl finds the control by id, picks the frame nearest to the value and draws it at the
 * patch's origin.
 */
#include "skin/package/Package.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::skin::native
{
namespace
{
constexpr float kDefaultShaperStrength = 16.0f;

void callHook (Package::HookEvent event)
{
    // Loaded once, so the pointer tested is the one called even if another thread clears the hook
    // in between.
    if (const auto hook = Package::hook.load())
        hook (event, std::this_thread::get_id());
}

template <typename Item>
const Item* findById (const std::vector<Item>& items, const juce::String& id)
{
    const auto found = std::find_if (items.begin(), items.end(), [&] (const Item& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}
} // namespace

Package::Package() { shaperStrength = kDefaultShaperStrength; }

Package::~Package() { callHook (HookEvent::destroyed); }

const ValueFrame* Package::Control::frameFor (float value) const
{
    if (frames.empty())
        return nullptr;
    // Without this, positive infinity would pick the last frame.
    const auto v = std::isfinite (value) ? value : 0.0f;
    const auto at = std::lower_bound (frames.begin(), frames.end(), v, [] (const ValueFrame& f, float x) { return f.value < x; });
    if (at == frames.begin())
        return &*at;
    if (at == frames.end())
        return &frames.back();
    const auto before = std::prev (at);
    // With frames at 0, 0.5 and 1, a value of 0.6 lies between 0.5 and 1 and takes 0.5, as 0.1 <=
    // 0.4; 0.25 is a tie and takes 0.
    return (v - before->value) <= (at->value - v) ? &*before : &*at;
}

const Package::Control* Package::findControl (const juce::String& controlId) const { return findById (controls, controlId); }

const Package::Display* Package::findDisplay (const juce::String& displayId) const { return findById (displays, displayId); }

void Package::drawBackground (juce::Graphics& g) const { g.drawImageAt (background, 0, 0); }

void Package::drawForeground (juce::Graphics& g) const
{
    if (foreground.isValid())
        g.drawImageAt (foreground, 0, 0);
}

bool Package::drawControl (juce::Graphics& g, const juce::String& controlId, float value) const
{
    const auto* control = findControl (controlId);
    if (control == nullptr)
        return false;
    if (const auto* frame = control->frameFor (value))
        g.drawImageAt (frame->image, control->x, control->y);
    // True also for a control without frames, where nothing is drawn.
    return true;
}
} // namespace tarvelo::skin::native
