#include "skin/session/ControlSnapshot.h"

namespace tarvelo::skin::native
{
juce::Image snapshotControl (juce::Component& component, const juce::String&, float scale)
{
    const auto snapshot = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    return juce::SoftwareImageType().convert (snapshot);
}
} // namespace tarvelo::skin::native
