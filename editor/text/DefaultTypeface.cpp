/*
 * Hands the process's one loaded Inter Regular to a look-and-feel, so repeated calls share that
 * typeface instead of loading it again.
 */
#include "editor/text/DefaultTypeface.h"

#include "editor/text/EmbeddedFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::ui
{
void useEmbeddedDefaultTypeface (juce::LookAndFeel& look)
{
    look.setDefaultSansSerifTypeface (embeddedTypeface (FontFamily::secondary, 0));
}

void useEmbeddedDefaultTypefaceOnDefaultLook()
{
    useEmbeddedDefaultTypeface (juce::LookAndFeel::getDefaultLookAndFeel());
}
} // namespace tarvelo::ui
