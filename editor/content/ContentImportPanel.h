#pragma once

#include "editor/content/ContentImportJobs.h"
#include "editor/looks/LoadingSpinner.h"
#include "editor/looks/PresetDialogLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// The editor's card for importing one content package into the user's library: it inspects the
// package on the content job pool, shows the reviewed plan with a toggle per kind of content,
// installs the ticked kinds, reports progress and failures in its details box and hands a
// successful install to the editor. Workers only post messages, which carry a weak reference to
// the card and the cancel flag of their job; a message for a card that is gone or a cancelled job
// does nothing. [message]
namespace tarvelo::ui
{
class ContentImportPanel : public juce::Component
{
public:
    using Plan = ContentOperations::Plan;
    using Result = ContentOperations::Result;
    using ImportedCallback = std::function<void (const Result&)>;
    using ProgressReporter = state::ProgressCallback;

    // Builds the card and starts the inspection with the library deciding the audio kind.
    ContentImportPanel (const juce::File& source, const juce::File& libraryBase, ImportedCallback onImported);
    ~ContentImportPanel() override;

    // Abandons any running job and inspects again; audioKind 0 lets the library decide, 4 and 8
    // answer its question (one-shots, wavetables).
    void inspect (int audioKind);
    // Installs the ticked kinds of the reviewed plan; nothing without a plan or a ticked kind.
    void install();
    // Abandons the running job, drops the plan and hides the card.
    void cancel();

    // The reporter a job hands the library: each call posts one progress message to this card.
    [[nodiscard]] ProgressReporter progressTo (const juce::String& headline, CancelFlag cancelled);

    // The ContentKind mask of the ticked toggles.
    [[nodiscard]] int selectedContentKinds() const;
    // Rebuilds the toggles, the review text and the Import button from the plan; nothing without one.
    void refreshImportSummary();
    // "Could not <verb> <file name>." with the reason and what to try.
    [[nodiscard]] juce::String describeFailure (const juce::String& verb, const juce::String& error) const;

    [[nodiscard]] bool hasPlan() const noexcept { return plan != nullptr; }
    [[nodiscard]] const juce::File& getSource() const noexcept { return source; }

    // Where the card sits in a parent of that size: at most 700 x 490, 16 pixels clear of each
    // edge, centred.
    [[nodiscard]] static juce::Rectangle<int> placementIn (juce::Rectangle<int> parent);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentSizeChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void buildChildren();
    void startSpinner();
    void stopSpinner();
    void inspectionFinished (std::shared_ptr<Plan> inspected, const juce::String& error);
    void installFinished (const Result& result, const juce::String& error, bool cancelledMeanwhile);
    void showProgress (const juce::String& headline, const juce::String& stage, juce::int64 done, juce::int64 total);
    void setDetails (const juce::String& text);

    PresetDialogLook look;
    juce::File source;
    juce::File libraryBase;
    ImportedCallback onImported;
    CancelFlag cancelFlag;
    std::shared_ptr<Plan> plan;
    juce::Label title;
    juce::TextEditor details;
    LoadingSpinner spinner;
    std::array<juce::ToggleButton, 4> kindToggles;
    juce::TextButton importButton;
    juce::TextButton cancelButton;
    juce::TextButton oneShotButton;
    juce::TextButton wavetableButton;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ContentImportPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentImportPanel)
};
} // namespace tarvelo::ui
