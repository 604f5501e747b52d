#pragma once

#include "engine/voice/oneshot/PlaybackSettings.h"
#include "models/UiModel.h"

#include <juce_core/juce_core.h>

// Audio files dropped on an oscillator become its one-shot sample set. [message]
namespace tarvelo::ui
{
// The extensions of the files a one-shot set is loaded from, in the framework's list form.
inline constexpr const char* kAudioFileExtensions = "wav;aif;aiff;flac";
// The most files one drop or choice loads, as one round-robin set.
inline constexpr int kMaxAudioFilesPerDrop = 4;

// One to four absolute paths, each a regular file (not a link, folder or device) whose extension
// is wav, aif, aiff or flac in any letter case.
bool isAudioFileDrop (const juce::StringArray& paths);

// With a model, an oscillator 0..2 and paths that pass isAudioFileDrop: one path is queued
// through loadOneShotFile, two to four through loadOneShotFiles in the given order, as UTF-8.
// Otherwise nothing.
void dropAudioFilesOnOscillator (preview::UiModel* model, int oscillator, const juce::StringArray& paths,
                                 const dsp::oneshot::PlaybackSettings& settings);
} // namespace tarvelo::ui
