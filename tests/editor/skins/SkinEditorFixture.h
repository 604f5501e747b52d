#pragma once

#include "editor/EditorFactory.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/settings/SkinPreference.h"
#include "editor/settings/SkinSettingsButton.h"
#include "editor/skins/SkinRemovalJob.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/MessagePump.h"
#include "support/OneShotJobSupport.h"
#include "support/ScopedEnvironment.h"
#include "support/SkinLibraryFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tarvelo::test
{
// The remover of skin removal jobs for one scope, restored after it.
class ScopedSkinRemover
{
public:
    explicit ScopedSkinRemover (skin::SkinRemover remover) : previous (skin::replaceSkinRemover (std::move (remover))) {}
    ~ScopedSkinRemover() { skin::replaceSkinRemover (std::move (previous)); }
    ScopedSkinRemover (const ScopedSkinRemover&) = delete;
    ScopedSkinRemover& operator= (const ScopedSkinRemover&) = delete;

private:
    skin::SkinRemover previous;
};

// What a removal's completion received.
struct CompletionRecord
{
    std::optional<juce::String> text;
    skin::SkinRemovalCompletion completion()
    {
        return [this] (const juce::String& errorText) { text = errorText; };
    }
    bool arrived() const { return text.has_value(); }
};

// A processor and its editor whose user preset folder is a skin library in a temporary folder,
// with the settings files beside it.
class SkinEditorFixture : public ::testing::Test, protected SkinLibraryFixture
{
protected:
    // A notice's hide is a timer of the framework's that nothing cancels: the test waits it out, so
    // that none is left when the process ends.
    void TearDown() override { waitForTheNoticeToHide(); }

    void waitForTheNoticeToHide()
    {
        if (editor != nullptr)
            EXPECT_TRUE (pumpMessagesUntil ([this] { return ! noticeOf (*editor).isVisible(); }, 10000));
    }

    TarveloAudioProcessorEditor& open()
    {
        editor.reset (dynamic_cast<TarveloAudioProcessorEditor*> (ui::createEditor (processor)));
        return *editor;
    }

    // The editor of a second processor, closed before the first.
    TarveloAudioProcessorEditor& openSecond()
    {
        secondProcessor = std::make_unique<TarveloAudioProcessor>();
        secondEditor.reset (dynamic_cast<TarveloAudioProcessorEditor*> (ui::createEditor (*secondProcessor)));
        if (secondEditor == nullptr)
            throw std::logic_error ("no second editor");
        return *secondEditor;
    }

    static skin::SkinSettingsButton& settingsButtonOf (juce::Component& e)
    {
        if (auto* button = dynamic_cast<skin::SkinSettingsButton*> (e.findChildWithID ("quorvane.settings")))
            return *button;
        throw std::logic_error ("no settings button");
    }

    static juce::Label& noticeOf (juce::Component& e)
    {
        if (auto* label = dynamic_cast<juce::Label*> (e.findChildWithID ("preset.import.status")))
            return *label;
        throw std::logic_error ("no notice label");
    }

    static juce::String noticeText (juce::Component& e)
    {
        auto& notice = noticeOf (e);
        return notice.isVisible() ? notice.getText() : juce::String();
    }

    ScopedEnvironment home { "HOME", temp.file ("home").getFullPathName().toStdString() };
    ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    ScopedEnvironment appearance { ui::kAppearanceSettingsVariable,
                                   temp.file ("QuorvaneAppearance.settings").getFullPathName().toStdString() };
    ScopedEnvironment userFolder { "QUORVANE_PRESET_USER_FOLDER", base.getFullPathName().toStdString() };
    TarveloAudioProcessor processor;
    std::unique_ptr<TarveloAudioProcessorEditor> editor;
    std::unique_ptr<TarveloAudioProcessor> secondProcessor;
    std::unique_ptr<TarveloAudioProcessorEditor> secondEditor;
};
} // namespace tarvelo::test
