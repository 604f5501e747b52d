/*
 * Gives JSON values one canonical text by rebuilding them with sorted object properties, so that
 * equality becomes a comparison of strings. The input is not changed: arrays and objects are
 * copied at each level.
 */
#include "content/SkinJson.h"

#include <algorithm>
#include <vector>

namespace tarvelo::skin
{
namespace
{
juce::var sortedCopy (const juce::var& value)
{
    if (const auto* array = value.getArray())
    {
        juce::Array<juce::var> copy;
        copy.ensureStorageAllocated (array->size());
        for (const auto& item : *array)
            copy.add (sortedCopy (item));
        return copy;
    }
    auto* object = value.getDynamicObject();
    if (object == nullptr)
        return value;

    // Pointers into the source's property set, valid because the set is not modified while they
    // are in use.
    std::vector<const juce::NamedValueSet::NamedValue*> properties;
    for (const auto& property : object->getProperties())
        properties.push_back (&property);
    std::sort (properties.begin(), properties.end(), [] (const auto* a, const auto* b) {
        return a->name.toString().compare (b->name.toString()) < 0;
    });
    auto* sorted = new juce::DynamicObject();
    // A DynamicObject keeps its properties in the order of insertion, and JSON::toString writes
    // them in that order. {"b":1,"a":2} and {"a":2,"b":1} therefore give the same text.
    for (const auto* property : properties)
        sorted->setProperty (property->name, sortedCopy (property->value));
    return juce::var (sorted);
}
} // namespace

juce::String canonicalJson (const juce::var& value)
{
    return juce::JSON::toString (sortedCopy (value), true, 15);
}

bool jsonEquals (const juce::var& a, const juce::var& b)
{
    return canonicalJson (a) == canonicalJson (b);
}
} // namespace tarvelo::skin
