#pragma once

#include "editor/controls/BoundControl.h"
#include "editor/controls/EditorAction.h"
#include "editor/controls/EditorTabs.h"
#include "editor/controls/ModSourceHandle.h"
#include "editor/envelope/EnvelopeGraph.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The envelope editor: the amplifier or a filter's envelope above, ENV1 or ENV2 below, with their
// value controls, the filter envelope source menu and an expanded overlay opened from the compact
// panel. Only the root (compact) panel's family, filter and bank count; an expanded panel reads
// and writes its owner's. [message]
namespace tarvelo::ui044
{
class EnvelopePanel : public juce::Component
{
public:
    // processor: read for its sample rate. owner: the panel that opened this one, null for the root.
    EnvelopePanel (ui::ControlEnvironment& environment, juce::AudioProcessor& processor, bool expanded,
                   EnvelopePanel* owner = nullptr);
    ~EnvelopePanel() override;

    // Called by the close action of an expanded panel.
    std::function<void()> onClose;
    // Called just before this panel opens its expanded panel.
    std::function<void()> onOpenExpanded;

    void refresh();
    void setFamily (int family);
    void setFilter (int filter);
    void setUtilityBank (int bank);
    void openExpanded();
    // Deletes the open expanded panel at once; nothing when none is open.
    void closeExpanded() { child.reset(); }
    void openSourceMenu();
    // Stores source 0..5 for filter 0..2, then refreshes the root panel.
    void applySourceChoice (int filter, int source);

    [[nodiscard]] int getFamily() const noexcept { return root().family; }
    // The filter 0..2 whose source the panel decodes.
    [[nodiscard]] int getFilterIndex() const noexcept { return root().filterIndex; }
    [[nodiscard]] int getUtilityBank() const noexcept { return root().utilityBank; }
    [[nodiscard]] int getSource() const noexcept { return source; }
    [[nodiscard]] bool isExpanded() const noexcept { return expanded; }
    [[nodiscard]] EnvelopePanel* getExpandedChild() const noexcept { return child.get(); }

    [[nodiscard]] EnvelopeGraph& getUpperGraph() noexcept { return upperGraph; }
    [[nodiscard]] EnvelopeGraph& getLowerGraph() noexcept { return lowerGraph; }
    [[nodiscard]] EditorTabs& getFamilyTabs() noexcept { return familyTabs; }
    [[nodiscard]] EditorTabs& getTargetTabs() noexcept { return targetTabs; }
    [[nodiscard]] EditorTabs& getUtilityTabs() noexcept { return utilityTabs; }
    [[nodiscard]] EditorAction& getSourceAction() noexcept { return sourceAction; }
    [[nodiscard]] EditorAction& getExpandAction() noexcept { return expandAction; }
    // Slot 0 upper, 1 lower; the controls, handle and caption of a view.
    [[nodiscard]] const std::vector<juce::Component*>& getControls (int slot, int view) const;
    [[nodiscard]] juce::Component* getModSourceHandle (int slot, int view) const;
    [[nodiscard]] juce::Component& getCaption (int slot, int view) const;

    // The upper view for the root's family and filter, and whether it is enabled (source not off).
    [[nodiscard]] std::pair<int, bool> upperView() const;

    void paint (juce::Graphics&) override;

private:
    struct Group
    {
        std::vector<std::unique_ptr<juce::Component>> owned;
        std::vector<juce::Component*> controls;
        std::vector<ui::BoundControl*> bound;
        std::unique_ptr<ui::moddrag::ModSourceHandle> handle;
        std::unique_ptr<juce::Component> caption;
    };

    [[nodiscard]] const EnvelopePanel& root() const noexcept;
    [[nodiscard]] EnvelopePanel& root() noexcept;
    void buildGroup (int slot, int view);
    void layoutChildren();
    void showGroups (int slot, int shownView, bool enabled);
    void passSampleRate();
    void paintValues (juce::Graphics&) const;

    ui::ControlEnvironment& env;
    juce::AudioProcessor& processor;
    const bool expanded;
    EnvelopePanel* const owner;
    EnvelopeGraph upperGraph { env };
    EnvelopeGraph lowerGraph { env };
    EditorTabs familyTabs;
    EditorTabs targetTabs;
    EditorTabs utilityTabs;
    EditorAction sourceAction;
    EditorAction expandAction;
    std::array<std::array<Group, kNumEnvelopeViews>, 2> groups;
    std::unique_ptr<EnvelopePanel> child;
    int family = 0;
    int filterIndex = 0;
    int utilityBank = 0;
    int source = 0;
};

// A value as the expanded panel shows it: times "12.0ms" / "1.50s", sustain "50.0%", curves "0.25".
[[nodiscard]] juce::String envelopeValueText (int control, float real);
} // namespace tarvelo::ui044
