/*
 * Runs an import from inspecting the source, through the user's choice of kinds, to installing
 * them. The constructor queues an inspection at once; its plan fills the toggles and the summary,
 * and the Import button then queues the installation of the ticked kinds. The jobs run on a pool
 * and never touch the panel: progress and results come back on the message thread through weak
 * references. `plan` is null whenever there is nothing to install, and `cancelFlag` is shared with
 * the running job and its callbacks, so setting it reaches them all.
 */
#include "editor/content/ContentImportPanel.h"

#include "editor/content/ContentImportSummary.h"
#include "editor/content/ContentImportTexts.h"
#include "editor/content/ContentProgressText.h"
#include "editor/text/EmbeddedFonts.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
constexpr float kTitleHeight = 14.0f;
constexpr float kDetailsHeight = 10.0f;
constexpr int kSpinnerHz = 20;
constexpr int kOneShotKind = 4;
constexpr int kWavetableKind = 8;

// Each inspection gets a flag of its own. Setting a used flag back to false would revive the job
// and the callbacks that still hold it.
CancelFlag freshFlag()
{
    return std::make_shared<std::atomic<bool>> (false);
}
} // namespace

ContentImportPanel::ContentImportPanel (const juce::File& sourceFile, const juce::File& base, ImportedCallback imported)
    : source (sourceFile), libraryBase (base), onImported (std::move (imported)), cancelFlag (freshFlag())
{
    // The children must be set up before inspect, which already changes their text, visibility and
    // enabled state.
    buildChildren();
    setLookAndFeel (&look);
    inspect (0);
}

// A running job sees the flag and can stop early; it holds no pointer to the panel, so there is no
// need to wait for it. The look is detached because JUCE requires that no component still uses a
// LookAndFeel when it is destroyed.
ContentImportPanel::~ContentImportPanel()
{
    cancelFlag->store (true);
    setLookAndFeel (nullptr);
}

void ContentImportPanel::buildChildren()
{
    setComponentID (importtext::kPanelId);
    setWantsKeyboardFocus (true);

    title.setText (importtext::kTitle, juce::dontSendNotification);
    title.setFont (makeFont (kTitleHeight, 0));
    addAndMakeVisible (title);

    details.setComponentID (importtext::kDetailsId);
    details.setReadOnly (true);
    details.setMultiLine (true, true);
    details.setScrollbarsShown (true);
    details.setFont (makeUiFont (kDetailsHeight, 0));
    addAndMakeVisible (details);

    addChildComponent (spinner);

    for (size_t i = 0; i < kindToggles.size(); ++i)
    {
        auto& toggle = kindToggles[i];
        toggle.setButtonText (importtext::kKindNames[i]);
        toggle.setComponentID (importtext::kKindIdPrefix + juce::String (int (i)));
        toggle.setEnabled (false);
        // Code that changes a toggle passes dontSendNotification, so this runs for the user's
        // clicks and refreshImportSummary does not call itself.
        toggle.onClick = [this] { refreshImportSummary(); };
        addAndMakeVisible (toggle);
    }

    const std::array<std::pair<juce::TextButton*, std::pair<const char*, const char*>>, 4> buttons { {
        { &importButton, { importtext::kImport, importtext::kImportId } },
        { &cancelButton, { importtext::kCancel, importtext::kCancelId } },
        { &oneShotButton, { importtext::kOneShot, importtext::kOneShotId } },
        { &wavetableButton, { importtext::kWavetable, importtext::kWavetableId } },
    } };
    for (auto& [button, texts] : buttons)
    {
        button->setButtonText (texts.first);
        button->setComponentID (texts.second);
        // The buttons start hidden; Import and Cancel are shown below, while the two audio buttons
        // wait until an inspection asks for the kind.
        addChildComponent (*button);
    }
    importButton.setEnabled (false);
    importButton.setVisible (true);
    cancelButton.setVisible (true);
    importButton.onClick = [this] { install(); };
    cancelButton.onClick = [this] { cancel(); };
    oneShotButton.onClick = [this] { inspect (kOneShotKind); };
    wavetableButton.onClick = [this] { inspect (kWavetableKind); };
}

void ContentImportPanel::startSpinner()
{
    if (! spinner.isTimerRunning())
        spinner.startTimerHz (kSpinnerHz);
    spinner.setVisible (true);
}

void ContentImportPanel::stopSpinner()
{
    spinner.stopTimer();
    spinner.setVisible (false);
}

void ContentImportPanel::setDetails (const juce::String& text)
{
    details.setText (text, false);
}

// Also serves as a restart: the audio buttons call it again with their kind, where the first run
// passes 0. The earlier run is cancelled before its flag is replaced, since afterwards the panel
// could no longer reach that flag.
void ContentImportPanel::inspect (int audioKind)
{
    cancelFlag->store (true);
    cancelFlag = freshFlag();
    startSpinner();
    plan.reset();
    importButton.setEnabled (false);
    oneShotButton.setVisible (false);
    wavetableButton.setVisible (false);
    for (auto& toggle : kindToggles)
        toggle.setEnabled (false);

    const auto headline = importtext::kInspectingPrefix + source.getFileName() + importtext::kEllipsis;
    setDetails (headline + importtext::kInspectingTail);
    queueInspection ({ source, libraryBase, audioKind, cancelFlag, progressTo (headline, cancelFlag),
                       [weak = juce::WeakReference<ContentImportPanel> (this), flag = cancelFlag] (
                           std::shared_ptr<Plan> inspected, const juce::String& error)
                       {
                           // The weak reference covers a deleted panel, and the captured flag a
                           // cancelled or superseded run. Reading the member cancelFlag here
                           // instead would let an old result through, as it may already belong to
                           // a newer run.
                           if (weak != nullptr && ! flag->load())
                               weak->inspectionFinished (std::move (inspected), error);
                       } });
}

void ContentImportPanel::inspectionFinished (std::shared_ptr<Plan> inspected, const juce::String& error)
{
    stopSpinner();
    if (inspected != nullptr)
    {
        plan = std::move (inspected);
        const auto counts = plan->countByKind (kAllContentKinds);
        for (size_t i = 0; i < kindToggles.size(); ++i)
        {
            // The toggles are set before refreshImportSummary, which reads the selection from
            // them. Kinds the package contains start ticked; those with a count of 0 stay off and
            // disabled.
            kindToggles[i].setToggleState (counts[i] > 0, juce::dontSendNotification);
            kindToggles[i].setEnabled (counts[i] > 0);
        }
        refreshImportSummary();
        return;
    }
    // An error that starts with the marker is a question, not a failure: the rest of its text is
    // shown, and the audio buttons let the user answer by inspecting again.
    if (error.startsWith (importtext::kAudioKindMarker))
    {
        setDetails (error.substring (juce::String (importtext::kAudioKindMarker).length()).trimStart());
        oneShotButton.setVisible (true);
        wavetableButton.setVisible (true);
        return;
    }
    setDetails (describeFailure (importtext::kInspectVerb, error));
    // Only the label changes; the button still calls cancel.
    cancelButton.setButtonText (importtext::kClose);
}

void ContentImportPanel::install()
{
    const auto selection = selectedContentKinds();
    // Nothing is queued without a plan or with no kind ticked.
    if (plan == nullptr || selection == 0)
        return;
    importButton.setEnabled (false);
    for (auto& toggle : kindToggles)
        toggle.setEnabled (false);
    setDetails (importtext::kInstalling + importtext::kInstallingTail);
    startSpinner();
    // The request shares ownership of the plan, so a plan.reset() in cancel does not destroy it
    // while the job is using it. The flag is the one from the inspection, which is still unset as
    // long as the user has not cancelled.
    queueInstall ({ plan, selection, libraryBase, cancelFlag, progressTo (importtext::kInstalling, cancelFlag),
                    [weak = juce::WeakReference<ContentImportPanel> (this), flag = cancelFlag] (const Result& result,
                                                                                                const juce::String& error)
                    {
                        // Unlike an inspection's result, this one is delivered even after a
                        // cancel, because the content may have been published before the job
                        // noticed the flag.
                        if (weak != nullptr)
                            weak->installFinished (result, error, flag->load());
                    } });
}

void ContentImportPanel::installFinished (const Result& result, const juce::String& error, bool cancelledMeanwhile)
{
    stopSpinner();
    if (error.isEmpty() && onImported)
    {
        // The callback may delete this panel, so no member may be touched after it until the weak
        // reference has been checked.
        const juce::WeakReference<ContentImportPanel> self (this);
        onImported (result);
        if (self == nullptr)
            return;
    }
    // After a cancel the card is already hidden and its plan released, so only the callback above
    // had to run.
    if (cancelledMeanwhile)
        return;
    cancelButton.setButtonText (importtext::kClose);
    if (error.isEmpty())
    {
        setDetails (result.message);
        plan.reset();
        return;
    }
    // The order matters: the refresh enables the toggles and the button again, writes the summary
    // into the details and labels the button Import. The failure text is then put in front of that
    // summary and the label becomes Retry.
    refreshImportSummary();
    setDetails (describeFailure (importtext::kInstallVerb, error) + "\n\n" + details.getText());
    importButton.setButtonText (importtext::kRetry);
}

// Hides the card but does not delete it, so an installation that is under way can still report its
// result.
void ContentImportPanel::cancel()
{
    cancelFlag->store (true);
    stopSpinner();
    plan.reset();
    setVisible (false);
}

ContentImportPanel::ProgressReporter ContentImportPanel::progressTo (const juce::String& headline, CancelFlag cancelled)
{
    return [weak = juce::WeakReference<ContentImportPanel> (this), headline, cancelled] (
               const juce::String& stage, juce::int64 done, juce::int64 total)
    {
        // The reporter is called from the job, so it only copies its arguments and posts them; the
        // weak reference and the flag are checked later, on the message thread, just before the
        // panel is touched.
        juce::MessageManager::callAsync (
            [weak, headline, cancelled, stage, done, total]
            {
                if (weak != nullptr && ! cancelled->load())
                    weak->showProgress (headline, stage, done, total);
            });
    };
}

void ContentImportPanel::showProgress (const juce::String& headline, const juce::String& stage, juce::int64 done,
                                       juce::int64 total)
{
    // A plan with Import enabled means the summary is on show, and a late progress message must
    // not overwrite it. During an installation the button is disabled, so progress gets through.
    if (plan != nullptr && importButton.isEnabled())
        return;
    setDetails (headline + "\n\n" + contentProgressText (stage, done, total) + importtext::kProgressTail);
}

int ContentImportPanel::selectedContentKinds() const
{
    int mask = 0;
    for (size_t i = 0; i < kindToggles.size(); ++i)
        if (kindToggles[i].getToggleState())
            mask |= 1 << i;
    return mask;
}

void ContentImportPanel::refreshImportSummary()
{
    if (plan == nullptr)
        return;
    const auto summary = summarizeImport (*plan, selectedContentKinds());
    for (size_t i = 0; i < kindToggles.size(); ++i)
    {
        auto& toggle = kindToggles[i];
        const auto bit = 1 << i;
        toggle.setButtonText (summary.labels[i]);
        // Locked kinds are ticked whatever the user chose, so a click that clears one is undone
        // here. A lockedMask of 2 forces toggle 1 on.
        if ((summary.lockedMask & bit) != 0)
            toggle.setToggleState (true, juce::dontSendNotification);
        toggle.setEnabled ((summary.enabledMask & bit) != 0);
    }
    setDetails (summary.text);
    importButton.setEnabled (summary.importEnabled);
    // After a failed installation this also turns Retry back into Import as soon as the user
    // changes a toggle.
    importButton.setButtonText (importtext::kImport);
}

juce::String ContentImportPanel::describeFailure (const juce::String& verb, const juce::String& error) const
{
    // The jobs report an exception without a text as kTextlessError, which would tell the user
    // nothing, so the generic reason takes its place.
    const auto generic = error.trim().isEmpty() || error.equalsIgnoreCase (importtext::kTextlessError);
    return importtext::kCouldNot + verb + " " + source.getFileName() + ".\n\n"
         + (generic ? juce::String (importtext::kGenericReason) : error) + importtext::kFailureAdvice
         + libraryBase.getFullPathName();
}

// Escape does the same as the Cancel button; returning false for other keys lets JUCE offer them
// to the parent components.
bool ContentImportPanel::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    cancel();
    return true;
}
} // namespace tarvelo::ui
