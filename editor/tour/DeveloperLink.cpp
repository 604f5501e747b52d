/*
 * Turns the two build settings into a DeveloperLink; the fallbacks let the code compile when the
 * build defines neither.
 */
#include "editor/tour/DeveloperLink.h"

#ifndef QUORVANE_DEVELOPER_LINK_URL
#define QUORVANE_DEVELOPER_LINK_URL ""
#endif
#ifndef QUORVANE_DEVELOPER_LINK_TEXT
#define QUORVANE_DEVELOPER_LINK_TEXT ""
#endif

namespace tarvelo::ui
{
DeveloperLink builtDeveloperLink()
{
    return { juce::String::fromUTF8 (QUORVANE_DEVELOPER_LINK_URL), juce::String::fromUTF8 (QUORVANE_DEVELOPER_LINK_TEXT) };
}
} // namespace tarvelo::ui
