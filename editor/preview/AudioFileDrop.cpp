/*
 * Checks a drop as a whole and hands it to the model for one oscillator, so a single unsuitable
 * path rejects all of them.
 */
#include "editor/preview/AudioFileDrop.h"

#include "editor/preview/OscillatorSource.h"
#include "platform/RegularFile.h"

#include <string>
#include <vector>

namespace tarvelo::ui
{
namespace
{
bool isAudioFile (const juce::String& path)
{
    // juce::File expects an absolute path, so a bare file name is refused before a File is built
    // from it.
    if (! juce::File::isAbsolutePath (path))
        return false;
    const juce::File file (path);
    return file.hasFileExtension (kAudioFileExtensions) && platform::isRegularFileEntry (file);
}
} // namespace

bool isAudioFileDrop (const juce::StringArray& paths)
{
    if (paths.isEmpty() || paths.size() > kMaxAudioFilesPerDrop)
        return false;
    for (const auto& path : paths)
        if (! isAudioFile (path))
            return false;
    return true;
}

void dropAudioFilesOnOscillator (preview::UiModel* model, int oscillator, const juce::StringArray& paths,
                                 const dsp::oneshot::PlaybackSettings& settings)
{
    if (model == nullptr || ! isOscillator (oscillator) || ! isAudioFileDrop (paths))
        return;
    // The index is converted only after the range check, since a negative value would wrap to a
    // huge one.
    const auto lane = std::size_t (oscillator);
    if (paths.size() == 1)
    {
        model->loadOneShotFile (lane, paths[0].toStdString(), settings);
        return;
    }
    std::vector<std::string> utf8;
    // The order is kept, and one settings object applies to the whole set.
    for (const auto& path : paths)
        utf8.push_back (path.toStdString());
    model->loadOneShotFiles (lane, utf8, settings);
}
} // namespace tarvelo::ui
