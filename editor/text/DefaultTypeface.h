#pragma once

namespace juce
{
class LookAndFeel;
}

// Framework-drawn text (labels, text editors, tooltips, combo boxes) asks its look-and-feel for
// the default sans-serif typeface; these make that the embedded Inter Regular, so no such text
// depends on a font of the system. Message thread.
namespace tarvelo::ui
{
void useEmbeddedDefaultTypeface (juce::LookAndFeel& look);

// The same on JUCE's default look-and-feel, before any editor is built. Cheap when already done;
// called for every editor, since JUCE makes a fresh default look-and-feel after a shutdown.
void useEmbeddedDefaultTypefaceOnDefaultLook();
} // namespace tarvelo::ui
