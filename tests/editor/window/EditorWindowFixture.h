/*
 * Gives editor tests a processor, an editor on it and settings paths redirected into a temporary
 * folder. A test stores a view or writes the interface file first, then calls open() for the
 * factory's editor or construct() for one with no view restored. The returned reference is valid
 * until the next such call replaces the editor.
 */
#pragma once

#include "editor/EditorFactory.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::test
{
// A processor and its editor as the host opens it, with the settings files in a folder of its own.
class EditorWindowFixture : public ::testing::Test
{
protected:
    void writeInterfaceWidthSetting (int width)
    {
        interfaceFile.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"width\" val=\""
                                       + juce::String (width) + "\"/>\n</PROPERTIES>\n");
    }

    TarveloAudioProcessorEditor& open()
    {
        // The fixture takes ownership here; on a repeated call the new editor is created before
        // the old one is deleted.
        editor.reset (dynamic_cast<TarveloAudioProcessorEditor*> (ui::createEditor (processor)));
        return *editor;
    }

    // The editor before the view is restored.
    TarveloAudioProcessorEditor& construct()
    {
        editor = std::make_unique<TarveloAudioProcessorEditor> (processor, TarveloAudioProcessorEditor::standardLayout);
        return *editor;
    }

    void storeView (int page, int width)
    {
        state::ViewState view;
        view.page = page;
        view.editorWidth = width;
        processor.viewStateWord.store (state::packViewState (view));
    }

    // Declaration order matters: the folder and the variables are in place before the processor is
    // built, and the editor, declared last, is destroyed before its processor.
    ScopedTempFolder temp;
    juce::File interfaceFile = temp.file ("QuorvaneInterface.settings");
    ScopedEnvironment home { "HOME", temp.file ("home").getFullPathName().toStdString() };
    ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    ScopedEnvironment interface { ui::kInterfaceSettingsVariable, interfaceFile.getFullPathName().toStdString() };
    TarveloAudioProcessor processor;
    std::unique_ptr<TarveloAudioProcessorEditor> editor;
};
} // namespace tarvelo::test
