/*
 * Keeps a button in step with an oscillator's one-shot preview and manages the panel opened from
 * it. A refresh fetches the preview record, derives the button text and tooltip from it and
 * repaints, or closes the panel once the oscillator no longer uses the one-shot source. A click
 * replaces any one-shot panel among the host's children with a new one owned here. Dropped files
 * go straight to the oscillator without opening the panel.
 */
#include "pages/oneshot/OneShotSelector.h"

#include "editor/looks/DarkColours.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/preview/AudioFileDrop.h"
#include "editor/preview/OscillatorSource.h"
#include "editor/text/ElideText.h"
#include "editor/text/EmbeddedFonts.h"
#include "pages/oneshot/OneShotNoteNames.h"
#include "pages/oneshot/OneShotPanelTexts.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr float kCorner = 3.0f;
constexpr float kRootFontHeight = 8.0f;
constexpr float kFileFontHeight = 9.0f;
constexpr int kTextInsetX = 8;
constexpr int kTextInsetY = 2;

juce::String utf8 (const std::string& text)
{
    return juce::String::fromUTF8 (text.c_str());
}
} // namespace

OneShotSelector::OneShotSelector (ControlEnvironment& environment, int oscillatorIndex, bool isRootVariant)
    : RegisteredControl (environment), oscillator (oscillatorIndex), rootVariant (isRootVariant)
{
    // Oscillator 0 gets "osc1.oneshot.root" or "osc1.oneshot.file".
    setComponentID ("osc" + juce::String (oscillator + 1) + (rootVariant ? ".oneshot.root" : ".oneshot.file"));
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    onClick = [this] { openPanel(); };
    refreshFromModel();
}

OneShotSelector::~OneShotSelector()
{
    closePanel();
}

bool OneShotSelector::isSwitchOn() const
{
    return oscillatorSourceKind (env->model, oscillator) == kOneShotSource;
}

void OneShotSelector::refreshFromModel()
{
    preview::SharedOneShotPreview p;
    // With the switch off, the first refresh goes on with an empty record so the button gets its
    // default texts. Later ones only close the panel and leave the last texts standing.
    if (isSwitchOn())
        p = env->model->getOneShotPreview (std::size_t (oscillator));
    else if (shown)
    {
        closePanel();
        return;
    }
    // The flag lets the first refresh through even when the record is null and so equals the
    // initial member.
    if (shown && p == preview)
        return;
    shown = true;
    preview = std::move (p);
    setButtonText (textFor (preview));
    setTooltip (tooltipFor (preview));
    repaint();
}

juce::String OneShotSelector::textFor (const preview::SharedOneShotPreview& p) const
{
    if (rootVariant)
        return kEditRootPrefix + oneShotNoteName (p != nullptr ? p->rootNote : kDefaultOneShotRoot);
    if (p == nullptr)
        return kLoadOneShotText;
    // Tested before hasSample, so a set being loaded shows the loading text and not a sample name.
    if (p->busy)
        return kLoadingText;
    return p->hasSample ? utf8 (p->name) : juce::String (kLoadOneShotText);
}

juce::String OneShotSelector::tooltipFor (const preview::SharedOneShotPreview& p) const
{
    juce::String tip (rootVariant ? kRootSelectorTooltip : kFileSelectorTooltip);
    if (p == nullptr)
        return tip;
    // A message takes the place of the name and length, which would otherwise read like "Kick
    // (1.50 s)".
    if (! p->message.empty())
        return tip + "\n" + utf8 (p->message);
    if (p->hasSample)
        return tip + "\n" + utf8 (p->name) + " (" + juce::String (p->durationSeconds, 2) + " s)";
    return tip;
}

// The editor window, or the top-level component where there is none.
juce::Component* OneShotSelector::panelHost()
{
    if (auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor;
    return getTopLevelComponent();
}

void OneShotSelector::openPanel()
{
    if (! isSwitchOn())
        return;
    closePanel();
    auto* host = panelHost();
    // Without a parent the button is its own top-level component, and it must not host the panel.
    if (host == this)
        return;
    // The loop walks a copy of the child list, so a panel that leaves the host while closing
    // cannot shift the entries still to be visited.
    for (auto* child : juce::Array<juce::Component*> (host->getChildren()))
        if (auto* other = dynamic_cast<OneShotPanel*> (child))
            other->close();
    panel = std::make_unique<OneShotPanel> (env->model, oscillator, *this, rootVariant);
    host->addAndMakeVisible (*panel);
    panel->fitToParent();
    panel->setAlwaysOnTop (true);
    panel->toFront (true);
}

void OneShotSelector::closePanel()
{
    if (panel == nullptr)
        return;
    // The panel is detached while it is still whole and owned here, and destroyed only afterwards.
    panel->detach();
    panel.reset();
}

void OneShotSelector::paintButton (juce::Graphics& g, bool, bool)
{
    const auto enabled = isEnabled();
    fallback.orEnvironment (env->lookAndFeel).drawPanel (g, getLocalBounds().toFloat(), kCorner, enabled);
    const auto font = makeFont (rootVariant ? kRootFontHeight : kFileFontHeight, 0);
    // A button 100 wide leaves 84 for text. Below 16 this turns negative, hence the clamp on the
    // rectangle.
    const auto width = getWidth() - 2 * kTextInsetX;
    g.setFont (font);
    g.setColour (dark::text.withAlpha (enabled ? 1.0f : dark::kDisabledAlpha));
    g.drawText (elideText (getButtonText(), font, float (width)),
                juce::Rectangle<int> (kTextInsetX, kTextInsetY, std::max (width, 0),
                                      std::max (getHeight() - 2 * kTextInsetY, 0)),
                juce::Justification::centred, false);
}

bool OneShotSelector::isInterestedInFileDrag (const juce::StringArray& files)
{
    // The switch is not consulted, so files can also be dropped while the oscillator uses another
    // source.
    return env->model != nullptr && isAudioFileDrop (files);
}

void OneShotSelector::filesDropped (const juce::StringArray& files, int, int)
{
    dropAudioFilesOnOscillator (env->model, oscillator, files, {});
}
} // namespace tarvelo::ui
