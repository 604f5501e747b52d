/*
 * Returns two page addresses taken from preprocessor macros, so a build can define either one
 * without touching this code.
 */
#include "editor/settings/SettingsLinks.h"

#ifndef QUORVANE_DOWNLOAD_PAGE
#define QUORVANE_DOWNLOAD_PAGE ""
#endif
#ifndef QUORVANE_EXPANSIONS_PAGE
#define QUORVANE_EXPANSIONS_PAGE ""
#endif

namespace tarvelo::ui
{
juce::String downloadPageAddress()
{
    return QUORVANE_DOWNLOAD_PAGE;
}

juce::String expansionsPageAddress()
{
    return QUORVANE_EXPANSIONS_PAGE;
}
} // namespace tarvelo::ui
