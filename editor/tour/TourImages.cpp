/*
 * Looks up embedded resources by name and decodes pictures from them.
 */
#include "editor/tour/TourImages.h"

#include <BinaryData.h>

namespace tarvelo::ui
{
EmbeddedResource embeddedResource (const juce::String& name)
{
    EmbeddedResource resource;
    resource.data = BinaryData::getNamedResource (name.toRawUTF8(), resource.size);
    // Keeps the pair consistent, so that a null pointer comes with a size of 0 whatever the lookup
    // left there.
    if (resource.data == nullptr)
        resource.size = 0;
    return resource;
}

juce::Image loadTourImage (const juce::String& name)
{
    const auto resource = embeddedResource (name);
    if (resource.data == nullptr)
        return {};
    return juce::ImageFileFormat::loadFrom (resource.data, size_t (resource.size));
}
} // namespace tarvelo::ui
