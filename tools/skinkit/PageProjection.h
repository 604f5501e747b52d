#pragma once

#include "tools/skinkit/KitProfile.h"
#include "tools/skinkit/PageMeasurer.h"
#include "tools/skinkit/SkinManifestWriter.h"

// The skin kit's artwork over a measured page. The projection document places every measured
// control that takes clicks and has both identities, once per source id and per ref (a projection
// holds each once), leaving out the special surfaces the session derives from templates (the One
// Note header, the LFO destination and the glide banks), on the canvas rectangle the profile maps its page rectangle onto, framed by
// the whole canvas. The demo skin gives every measured knob and slider a frame strip of the
// profile's proof frames, driven by its parameter ids.
namespace tarvelo::skin::kit
{
// With displays, the live displays ("DSP-" refs) are placed too, though they take no clicks, so a
// session composites them (through glass where a plane has their id).
juce::var measuredProjection (const PageMeasurement& measurement, const Profile& profile, bool withDisplays = false);

// One control of such a projection: its page rectangle and the canvas rectangle the profile maps it onto.
juce::var measuredPlane (const juce::String& sourceId, const juce::String& ref, juce::Rectangle<int> pageBounds, const Profile& profile);

// Adds the demo skin's controls to the writer, whose profile places them.
void drawDemoSkin (SkinManifestWriter& writer, const PageMeasurement& measurement);
} // namespace tarvelo::skin::kit
