#include "presets/PresetFileWrite.h"

#include "platform/AtomicFileReplace.h"
#include "presets/PresetTexts.h"

namespace tarvelo::state
{
juce::Result writePresetFileAtomically (const juce::File& destination, const juce::String& text,
                                        const std::function<void (const juce::File&)>& beforeReadBack)
{
    namespace texts = presetTexts;
    using Failure = platform::AtomicReplaceFailure;
    if (destination.isDirectory())
        return juce::Result::fail (texts::kFolderInTheWay);

    const auto outcome = platform::replaceFileVerified (destination, text.toRawUTF8(), text.getNumBytesAsUTF8(),
                                                        beforeReadBack);
    switch (outcome.failure)
    {
        case Failure::none: return juce::Result::ok();
        case Failure::open: return juce::Result::fail (texts::kNoTemporaryFile);
        case Failure::write: return juce::Result::fail (texts::kIncompleteWrite);
        case Failure::flush: return juce::Result::fail (outcome.systemMessage);
        case Failure::readBack: return juce::Result::fail (texts::kSaveCheckFailed);
        case Failure::replace: return juce::Result::fail (texts::kReplaceFailed);
    }
    return juce::Result::fail (texts::kIncompleteWrite);
}
} // namespace tarvelo::state
