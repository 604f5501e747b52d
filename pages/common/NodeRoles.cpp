/*
 * Maps a preset button's role to its action word, with a fallback for unknown roles.
 */
#include "pages/common/NodeRoles.h"

#include <map>

namespace tarvelo::ui
{
juce::String presetActionFor (const juce::String& role)
{
    // Built on the first call and then reused; find, unlike operator[], adds no entry for an
    // unknown role.
    static const std::map<juce::String, juce::String> words { { "preset-browser", "browse" },
                                                              { "preset-previous", "previous" },
                                                              { "preset-next", "next" },
                                                              { "preset-save", "save" } };
    const auto found = words.find (role);
    return found != words.end() ? found->second : juce::String ("menu");
}
} // namespace tarvelo::ui
