#pragma once

#include "presets/OneShotLibrary.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/CatalogueTestSupport.h"
#include "support/ScopedTempFolder.h"

namespace tarvelo::test
{
// A processor whose one-shot library is the built factory one. A fresh user preset folder keeps
// the process-wide content catalogue apart; the variables change only while no catalogue
// rebuild runs. `folder` takes the test's own files.
struct OneShotProcessorFixture
{
    juce::TemporaryFile userFolder;
    ScopedContentEnvironment presets { "QUORVANE_PRESET_USER_FOLDER", userFolder.getFile().getFullPathName().toStdString() };
    ScopedContentEnvironment library { state::OneShotLibrary::kFolderVariable, std::string (QUORVANE_FACTORY_ONESHOTS) };
    ScopedTempFolder folder;
    TarveloAudioProcessor p;
};
} // namespace tarvelo::test
