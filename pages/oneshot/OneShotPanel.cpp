// The panel's construction and lifecycle, the refresh from the preview record, the commit of the
// playback settings and the audition note.
#include "pages/oneshot/OneShotPanel.h"

#include "editor/preview/OscillatorSource.h"
#include "pages/oneshot/OneShotNoteNames.h"
#include "pages/oneshot/OneShotPanelTexts.h"
#include "pages/oneshot/OneShotRangeRules.h"

#include <algorithm>
#include <initializer_list>

namespace tarvelo::ui
{
namespace
{
constexpr double kSliderInterval = 0.00001;
constexpr int kListRowHeight = 31;
constexpr int kFitMargin = 24;
constexpr int kLoopFadeSlider = 4;

bool isLoadedSample (const preview::SharedOneShotPreview& p)
{
    return p != nullptr && p->hasSample && ! p->busy;
}

// The sample under a held audition note is another one.
bool changesSound (const preview::SharedOneShotPreview& old, const preview::SharedOneShotPreview& next)
{
    // The null tests come before the comparisons that read through each pointer. A record that
    // differs only in its playback settings gives false, so a held note sounds on while a slider's
    // commit comes back.
    return next == nullptr || next->busy || ! next->hasSample || old == nullptr || next->rootNote != old->rootNote
           || next->name != old->name || next->factoryId != old->factoryId;
}

juce::String sampleNameText (const preview::SharedOneShotPreview& p)
{
    if (p == nullptr)
        return kChooseSampleText;
    // Busy wins over a name the record already carries. A finished set of three named Kick reads
    // "Kick / 3 samples"; a single sample gets no count.
    juce::String text = p->busy ? juce::String (kLoadingText)
                      : p->hasSample ? juce::String::fromUTF8 (p->name.c_str())
                                     : juce::String (kChooseSampleText);
    if (p->sampleCount > 1)
        text << " / " << p->sampleCount << " samples";
    return text;
}

juce::String sampleNameTooltip (const preview::SharedOneShotPreview& p)
{
    if (p != nullptr && p->sampleCount > 1)
    {
        juce::String tip (kRoundRobinTooltip);
        for (std::size_t i = 0; i < p->sampleNames.size(); ++i)
            tip << "\n" << int (i + 1) << ". " << juce::String::fromUTF8 (p->sampleNames[i].c_str());
        return tip;
    }
    return p != nullptr && p->hasSample ? juce::String::fromUTF8 (p->name.c_str()) : juce::String (kChooseSampleTooltip);
}

juce::String loopModeText (std::int32_t loopMode)
{
    return kLoopModeTexts[std::clamp (loopMode, 0, 2)];
}
} // namespace

// The order carries dependencies: the listing is taken before rebuildFilteredRows filters it, and
// both precede refresh, whose adoptPreview looks the record up in the library and selects its row.
// The timer starts last. If canEdit() is false from the outset, refresh does nothing and the first
// tick closes the panel.
OneShotPanel::OneShotPanel (preview::UiModel* uiModel, int oscillatorIndex, juce::Component& opener, bool startInEdit)
    : model (uiModel), oscillator (oscillatorIndex), owner (&opener)
{
    setUpButtons();
    addAndMakeVisible (sampleName);
    setUpList();
    setUpWaveform();
    setUpSliders();
    setComponentID (kOneShotPanelId);
    setLookAndFeel (&look.get());
    if (model != nullptr)
        takeListing (model->listOneShotLibrary());
    setWantsKeyboardFocus (true);
    rebuildFilteredRows();
    refresh();
    setMode (startInEdit);
    setSize (kWidth, kHeight);
    startTimerHz (kTimerHz);
}

// detach releases a held key while the model can still be reached. The list is then cut from this
// object, its row model, and the look is unset because JUCE wants no component to hold a look that
// may be destroyed.
OneShotPanel::~OneShotPanel()
{
    detach();
    list.setModel (nullptr);
    setLookAndFeel (nullptr);
    fileChooser.reset();
}

void OneShotPanel::setUpButtons()
{
    struct ButtonRow
    {
        juce::TextButton* button;
        const char* text;
        const char* id;
        std::function<void()> onClick;
    };
    const ButtonRow rows[] {
        { &browse, kBrowseText, kOneShotBrowseId, [this] { setMode (false); } },
        { &edit, kEditText, kOneShotEditId, [this] { setMode (true); } },
        { &category, kAllCategoriesText, kOneShotCategoryId, [this] { showCategories(); } },
        { &previous, kPreviousText, kOneShotPreviousId, [this] { stepLibrary (-1); } },
        { &next, kNextText, kOneShotNextId, [this] { stepLibrary (1); } },
        { &audition, kAuditionText, kOneShotAuditionId, {} },
        { &import, kImportText, "", [this] { chooseFile(); } },
        { &clear, kClearText, "", [this] { clearSet(); } },
        { &closeButton, kCloseText, kOneShotCloseId, [this] { close(); } },
        { &root, kRootPrefix, kOneShotRootId, [this] { showRootNotes(); } },
        { &direction, kNormalText, kOneShotDirectionId, [this] { toggleDirection(); } },
        { &loopMode, kLoopModeTexts[0], kOneShotLoopModeId, [this] { showLoopModes(); } },
    };
    for (const auto& row : rows)
    {
        row.button->setButtonText (row.text);
        row.button->setComponentID (row.id);
        row.button->onClick = row.onClick;
        addChildComponent (*row.button);
    }
    audition.setTooltip (kAuditionTooltip);
    audition.setTitle (kAuditionTitle);
    // Audition needs both the press and the release, which a click handler cannot tell apart, so
    // its onClick stays empty and the state change drives it.
    audition.onStateChange = [this] { auditionStateChanged(); };
    import.setTooltip (kImportTooltip);
    closeButton.setTitle (kCloseTitle);
    closeButton.setTooltip (kCloseTitle);
    root.setButtonText (kRootPrefix + oneShotNoteName (kDefaultOneShotRoot));
    for (auto* shown : { &browse, &edit, &previous, &next, &audition, &import, &clear, &closeButton })
        shown->setVisible (true);
}

void OneShotPanel::setUpList()
{
    list.setName (kSamplesListName);
    list.setComponentID (kOneShotSamplesId);
    list.setModel (this);
    list.setRowHeight (kListRowHeight);
    list.setOutlineThickness (1);
    list.setMultipleSelectionEnabled (false);
    addChildComponent (list);
}

void OneShotPanel::setUpWaveform()
{
    waveform.setComponentID (kOneShotWaveformId);
    waveform.setTooltip (kWaveformTooltip);
    waveform.onChange = [this] (const Settings& changed, bool commit) { waveformChanged (changed, commit); };
    addChildComponent (waveform);
}

void OneShotPanel::setUpSliders()
{
    for (int i = 0; i < kSliderCount; ++i)
    {
        auto& slider = sliders[size_t (i)];
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 1.0, kSliderInterval);
        slider.setComponentID (juce::String (kOneShotSliderIdPrefix) + kOneShotSliderTexts[i].key);
        // While an index is held here, sliderValueChanged only updates the working settings and
        // the commit waits for onDragEnd. A fresh drag also lifts an earlier cancellation.
        slider.onDragStart = [this, i] {
            sliderDragCancelled = false;
            draggedSlider = i;
        };
        slider.onValueChange = [this, i] { sliderValueChanged (i); };
        slider.onDragEnd = [this] { endSliderDrag(); };
        addChildComponent (slider);
    }
    sliders[kLoopFadeSlider].setTooltip (kLoopFadeTooltip);
}

// releaseAudition needs the model, so it runs before the pointer is dropped. A repeated call finds
// no model and no held note and changes nothing more, which close(), the timer and the destructor
// rely on.
void OneShotPanel::detach()
{
    stopTimer();
    releaseAudition();
    model = nullptr;
    auditionNote = -1;
    owner = nullptr;
    fileChooser.reset();
    for (auto* child : getChildren())
        child->setEnabled (false);
}

// dismiss() only posts a message, so the box is taken down after this call has returned. Without a
// box the panel is merely hidden.
void OneShotPanel::close()
{
    detach();
    setVisible (false);
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void OneShotPanel::fitToParent()
{
    const auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    const auto pw = float (parent->getWidth());
    const auto ph = float (parent->getHeight());
    const auto w = float (getWidth());
    const auto h = float (getHeight());
    // The smaller ratio wins so that both sides fit: in a 354 x 464 parent, 330/660 = 0.5 beats
    // 440/440 = 1, and the panel is drawn 330 x 220 at (12, 122). The floors of 1 keep tiny
    // parents and an unset size from giving a zero or negative scale or a division by zero.
    const auto scale = std::min ({ 1.0f, std::max (pw - kFitMargin, 1.0f) / std::max (w, 1.0f),
                                   std::max (ph - kFitMargin, 1.0f) / std::max (h, 1.0f) });
    // The transform does all the placing; a top-left other than zero would be scaled and added to
    // the centring offset.
    setTopLeftPosition (0, 0);
    setTransform (juce::AffineTransform::scale (scale).translated ((pw - w * scale) / 2.0f, (ph - h * scale) / 2.0f));
}

bool OneShotPanel::canEdit() const
{
    return owner != nullptr && oscillatorSourceKind (model, oscillator) == kOneShotSource;
}

bool OneShotPanel::hasSample() const
{
    return preview != nullptr && preview->hasSample;
}

void OneShotPanel::refresh()
{
    if (! canEdit())
        return;
    auto p = model->getOneShotPreview (lane());
    // Records are compared by pointer: the same one brings nothing to adopt, yet showPreviewState
    // still runs because the play position is read separately from the record.
    if (p != preview)
        adoptPreview (std::move (p));
    showPreviewState();
}

void OneShotPanel::releaseAuditionForChange (const preview::SharedOneShotPreview& nextRecord)
{
    if (auditionNote >= 0 && changesSound (preview, nextRecord))
        releaseAudition();
}

// Takes over a new record in a fixed order: drags end first, so values aimed at the old record are
// not applied to the next; then the audition check, which compares both records and so must
// precede the assignment; then the settings and the list selection.
void OneShotPanel::adoptPreview (preview::SharedOneShotPreview p)
{
    if (draggedSlider >= 0)
    {
        sliderDragCancelled = true;
        draggedSlider = -1;
    }
    waveform.cancelDrag();
    releaseAuditionForChange (p);
    preview = std::move (p);
    const auto finished = preview != nullptr && ! preview->busy;
    // A finished record settles the commit if it is newer than the one held when committing,
    // carries a message, or already has the settings asked for. After a commit at serial 7, a
    // record of serial 7 with other settings and no message leaves it pending; serial 8 ends it.
    if (finished
        && (preview->serial > committedGeneration || ! preview->message.empty() || preview->playback == settings))
        commitPending = false;
    // While a commit is pending the user's settings stay, or the sliders would jump back to the
    // old values until the answer arrives.
    if (! commitPending)
    {
        settings = preview != nullptr ? preview->playback : Settings {};
        pushSettingsToSliders();
        waveform.setSample (preview, settings);
    }
    // A busy record leaves the row picked in selectLibraryRow as the current one. A finished
    // record without an id is looked up by name.
    if (finished)
    {
        currentId = preview->factoryId;
        currentName = preview->name;
        if (currentId.empty())
            currentId = libraryIdOfName (library, currentName);
        selectCurrentRow();
    }
    repaint();
}

void OneShotPanel::showPreviewState()
{
    sampleName.setText (sampleNameText (preview), juce::dontSendNotification);
    showPlayingSample();
    sampleName.setTooltip (sampleNameTooltip (preview));
    enableEditControls();
    showSettingTexts();
}

void OneShotPanel::showPlayingSample()
{
    const auto position = model->getOneShotPlayPosition (lane());
    auto playing = position >= 0.0 ? model->getOneShotSamplePreview (lane(), model->getOneShotPlayingSample (lane()))
                                   : preview::SharedOneShotPreview();
    // This runs on every refresh, so without the test the waveform would be repainted 15 times a
    // second even at rest.
    if (playing == waveform.playingPreview && position == waveform.playPosition)
        return;
    waveform.playingPreview = std::move (playing);
    waveform.playPosition = position;
    waveform.repaint();
}

void OneShotPanel::enableEditControls()
{
    const auto ok = isLoadedSample (preview);
    for (auto* control : std::initializer_list<juce::Component*> { &clear, &audition, &root, &direction, &loopMode,
                                                                   &waveform, &sliders[0], &sliders[1] })
        control->setEnabled (ok);
    // Loop start, loop end and fade also need a loop mode. Stepping, below, needs only rows, so an
    // empty set can be filled from the library.
    for (int i = 2; i < kSliderCount; ++i)
        sliders[size_t (i)].setEnabled (ok && settings.loopMode != Settings::noLoop);
    previous.setEnabled (! visibleRows.empty());
    next.setEnabled (! visibleRows.empty());
}

void OneShotPanel::showSettingTexts()
{
    root.setButtonText (kRootPrefix + oneShotNoteName (preview != nullptr ? preview->rootNote : kDefaultOneShotRoot));
    direction.setButtonText (settings.reverse ? kReverseText : kNormalText);
    loopMode.setButtonText (loopModeText (settings.loopMode));
}

void OneShotPanel::setMode (bool editing)
{
    editMode = editing;
    // Without notification: JUCE would otherwise treat the change as a click and call setMode
    // again through onClick.
    browse.setToggleState (! editing, juce::dontSendNotification);
    edit.setToggleState (editing, juce::dontSendNotification);
    category.setVisible (! editing);
    list.setVisible (! editing);
    for (auto* control : std::initializer_list<juce::Component*> { &root, &direction, &loopMode, &waveform })
        control->setVisible (editing);
    for (auto& slider : sliders)
        slider.setVisible (editing);
    resized();
    repaint();
}

void OneShotPanel::commitPlayback()
{
    if (! canEdit() || ! hasSample())
        return;
    // The settings were edited on a record that is no longer current. They are dropped, and
    // refresh adopts the newer record with its own settings, since nothing is pending.
    if (model->getOneShotPreview (lane()) != preview)
    {
        commitPending = false;
        refresh();
        return;
    }
    if (settings == preview->playback)
    {
        commitPending = false;
        return;
    }
    // Set before the request, because the refresh below may already adopt the answer and
    // adoptPreview judges it by these two.
    committedGeneration = preview->serial;
    commitPending = true;
    model->setOneShotPlayback (lane(), settings);
    waveform.setSample (preview, settings);
    refresh();
    repaint();
}

void OneShotPanel::sliderValueChanged (int index)
{
    if (pushingToSliders || sliderDragCancelled || ! canEdit() || ! hasSample() || index < 0 || index >= kSliderCount)
        return;
    const auto value = sliders[size_t (index)].getValue();
    if (index == kLoopFadeSlider)
        settings.loopFade = std::clamp (value, 0.0, 1.0);
    else
        settings = moveOneShotMarker (settings, OneShotMarker (index), value);
    // moveOneShotMarker returns a whole new Settings, so every slider, the moved one included, is
    // set to what was accepted.
    pushSettingsToSliders();
    waveform.setSample (preview, settings);
    repaint();
    if (draggedSlider < 0)
        commitPlayback();
}

// A drag a new record cancelled commits nothing and shows that record's settings again.
void OneShotPanel::endSliderDrag()
{
    draggedSlider = -1;
    if (sliderDragCancelled)
    {
        sliderDragCancelled = false;
        // The thumb kept following the mouse after the cancellation, while sliderValueChanged
        // ignored it; this puts it back.
        pushSettingsToSliders();
        return;
    }
    commitPlayback();
}

void OneShotPanel::waveformChanged (const Settings& changed, bool commit)
{
    settings = changed;
    pushSettingsToSliders();
    if (commit)
        commitPlayback();
    repaint();
}

void OneShotPanel::pushSettingsToSliders()
{
    const juce::ScopedValueSetter<bool> pushing (pushingToSliders, true);
    // The order must match the slider indices, and so the values cast to OneShotMarker.
    const double values[] { settings.start, settings.end, settings.loopStart, settings.loopEnd, settings.loopFade };
    for (int i = 0; i < kSliderCount; ++i)
        sliders[size_t (i)].setValue (values[i], juce::dontSendNotification);
}

void OneShotPanel::toggleDirection()
{
    if (! canEdit() || ! hasSample())
        return;
    settings.reverse = ! settings.reverse;
    commitPlayback();
}

OneShotPanel::Settings OneShotPanel::currentSettingsOrDefault() const
{
    return hasSample() ? settings : Settings {};
}

void OneShotPanel::releaseAudition()
{
    // Releases the note that was pressed, not the current root, which may have changed since. -1
    // means the panel holds no key, so a repeated call sends no second release.
    if (model != nullptr && auditionNote >= 0)
        model->releaseKey (std::uint8_t (auditionNote));
    auditionNote = -1;
}

// A note the keyboard already holds is neither pressed nor, later, released by the panel.
void OneShotPanel::auditionStateChanged()
{
    if (! audition.isDown())
    {
        releaseAudition();
        return;
    }
    // The button's state also changes on hover, so a note already held stops a second press.
    if (! canEdit() || ! isLoadedSample (preview) || auditionNote >= 0)
        return;
    // Clamped before the narrowing cast: a root of 300 gives 127, where the cast alone would wrap
    // to 44.
    const auto note = std::uint8_t (std::clamp (preview->rootNote, 0, 127));
    if (model->isKeyHeld (note))
        return;
    auditionNote = note;
    model->pressKey (note, kAuditionVelocity);
}

void OneShotPanel::clearSet()
{
    if (! canEdit())
        return;
    releaseAudition();
    model->clearOneShot (lane());
}

bool OneShotPanel::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    close();
    return true;
}

void OneShotPanel::parentHierarchyChanged()
{
    fitToParent();
}

void OneShotPanel::parentSizeChanged()
{
    fitToParent();
}

void OneShotPanel::timerCallback()
{
    if (! canEdit())
    {
        detach();
        close();
        return;
    }
    // Comes after the canEdit test, as it uses the model without a null check, and before refresh,
    // so a new record is matched against the latest listing.
    relistLibrary();
    refresh();
}
} // namespace tarvelo::ui
