#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The two forms of a hosted module's state: JUCE's hosting wraps the component state in XML.
namespace tarvelo::test
{
// The host's form of a module state: the component state inside the hosting's XML.
inline juce::MemoryBlock hostStateOf (const juce::MemoryBlock& componentState)
{
    juce::XmlElement xml ("VST3PluginState");
    xml.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

inline juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;
    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), int (hostState.getSize())))
        if (const auto* child = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());
    return component;
}
} // namespace tarvelo::test
