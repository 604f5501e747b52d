#pragma once

#include "editor/artboard/PresetBarSeam.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "pages/presets/PresetBarLogo.h"
#include "pages/presets/PresetBrowserState.h"
#include "presets/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The strip along the editor's foot that names the loaded preset and gives the preset actions:
// step to the previous or next preset, open the browser, save the sound and open the plug-in
// menu. It owns what it opens over the editor (one save or message card, one browser) and the
// browser's view between openings. Whatever belongs to the editor reaches it through the
// callbacks it inherits, each of which may be empty. Without a preset manager it shows "INIT"
// and its preset actions do nothing. [message]
namespace tarvelo::ui
{
class PresetBrowser;

class PresetBar : public juce::Component, public PresetBarCallbacks
{
    // First, so that it outlives everything that paints it.
    juce::SharedResourcePointer<PresetBarLogo> logo;

public:
    // A triangle pointing left (previous) or right (next).
    class ArrowButton : public juce::Component
    {
    public:
        explicit ArrowButton (bool previous);

        std::function<void()> onClick;
        [[nodiscard]] bool isHovered() const noexcept { return hovered; }

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        // Clicks while enabled, on a release inside.
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

    private:
        const int direction; // 1 previous, 0 next
        bool hovered = false;
    };

    // A square panel with a stroked icon of the 24 x 24 grid.
    class SquareIconButton : public juce::Component
    {
    public:
        SquareIconButton (wireframe::QuorvaneLookAndFeel& look, juce::Path icon);

        std::function<void()> onClick;
        [[nodiscard]] bool isPressed() const noexcept { return pressed; }

        void mouseDown (const juce::MouseEvent&) override;
        // Clicks while enabled, on a release inside.
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

        // The floppy outline with its label and shutter, and the three lines of the menu.
        [[nodiscard]] static juce::Path saveIcon();
        [[nodiscard]] static juce::Path menuIcon();

    private:
        wireframe::QuorvaneLookAndFeel& lookAndFeel;
        const juce::Path icon;
        bool pressed = false;
    };

    // The preset's name with a menu chevron; a release inside clicks, enabled or not.
    class NameDisplay : public juce::Component
    {
    public:
        explicit NameDisplay (wireframe::QuorvaneLookAndFeel& look);

        std::function<void()> onClick;
        // Repaints only when the text changes.
        void setText (const juce::String& newText);
        [[nodiscard]] const juce::String& getText() const noexcept { return text; }

        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

    private:
        wireframe::QuorvaneLookAndFeel& lookAndFeel;
        juce::String text;
    };

    // The save form or a message over the whole host (PresetModalCard.h).
    class ModalCard;

    // The editor passes "v1.2.0" as the version text; the bar keeps it and does not draw it.
    PresetBar (wireframe::QuorvaneLookAndFeel& lookAndFeel, state::PresetManager* presetManager,
               juce::String versionText);
    ~PresetBar() override;

    // The overlays' parent when no editor is above the bar (the artboard); set by the editor.
    juce::Component::SafePointer<juce::Component> host;

    // Loads the previous or next preset of the kept browser view, or of the stepping order when
    // no browser was opened; true when a preset was loaded.
    bool stepPreset (bool next);
    // "INIT", the name, or name " / " author, then " *" while modified; cheap when nothing changed.
    void refreshPresetName();
    // Opens the browser over the host, with the kept view and the stored sort; the argument is not used.
    void openPresetMenu (juce::Component* unused = nullptr);
    void openSaveDialog();
    // The plug-in menu at the target, or at the menu button when it is null.
    void openPluginMenu (juce::Component* target);
    void showMessage (const juce::String& title, const juce::String& message);

    // The plug-in menu as it stands, and what its items do.
    [[nodiscard]] juce::PopupMenu buildPluginMenu();
    void handlePluginMenuResult (int id);
    // The save card's confirm: a clash with another preset is offered for replacing first.
    void saveFromCard (const juce::String& name, const juce::String& category, const juce::String& author,
                       const juce::String& bank, const juce::String& description);
    // Keeps the browser's view and deletes it.
    void closeBrowser();
    void closeCard();

    [[nodiscard]] const juce::String& getDisplayText() const noexcept { return displayText; }
    [[nodiscard]] const juce::String& getVersionText() const noexcept { return versionText; }
    [[nodiscard]] ModalCard* getCard() const noexcept { return card.get(); }
    [[nodiscard]] PresetBrowser* getBrowser() const noexcept { return browser.get(); }
    [[nodiscard]] const PresetBrowserState* getKeptBrowserState() const noexcept { return keptBrowserState.get(); }
    // Replaces the kept view that the next step and the next opening of the browser use.
    void setKeptBrowserState (const PresetBrowserState& state);
    // The nearest editor above the bar, else the host, else the parent, else the bar.
    [[nodiscard]] juce::Component& findOverlayHost();

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    bool stepThroughBrowserRows (bool next);
    bool stepThroughDefaultOrder (const std::vector<int>& list, bool next);
    void keepBrowserState();
    void applyStoredSort();
    void installBrowserCallbacks();
    void showCard (std::unique_ptr<ModalCard> newCard);
    // The confirmed texts name the loaded user preset unchanged, so saving replaces it.
    [[nodiscard]] bool namesLoadedUserPreset (const juce::String& name, const juce::String& category,
                                              const juce::String& bank);
    void openUserPresetFolder();

    wireframe::QuorvaneLookAndFeel& lookAndFeel;
    state::PresetManager* const presetManager;
    const juce::String versionText;
    juce::String displayText;
    ArrowButton previousButton { true }, nextButton { false };
    NameDisplay nameDisplay { lookAndFeel };
    SquareIconButton saveButton { lookAndFeel, SquareIconButton::saveIcon() };
    SquareIconButton menuButton { lookAndFeel, SquareIconButton::menuIcon() };
    std::unique_ptr<ModalCard> card;
    std::unique_ptr<PresetBrowserState> keptBrowserState;
    std::unique_ptr<PresetBrowser> browser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
} // namespace tarvelo::ui
