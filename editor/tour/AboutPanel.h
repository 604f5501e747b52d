#pragma once

#include "editor/tour/DeveloperLink.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The About card: a dimmed overlay over the whole editor with a centred card showing the product
// wordmark, the maker, the version and, when the build names one, a credit line linking to the
// DSP developer's page. A close button, Escape or a press outside the card hides it. [message]
namespace tarvelo::ui
{
class AboutPanel : public juce::Component
{
public:
    class CloseButton : public juce::Button
    {
    public:
        CloseButton();
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    };

    class LinkButton : public juce::Button
    {
    public:
        explicit LinkButton (const juce::String& linkText);
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    };

    explicit AboutPanel (const juce::String& version, DeveloperLink link = builtDeveloperLink());

    // Opens the developer's page; the system's browser unless replaced.
    std::function<void (const juce::URL&)> openLink;
    // Called after the panel hid itself.
    std::function<void()> onDismiss;

    [[nodiscard]] const juce::String& getVersionText() const noexcept { return versionText; }
    [[nodiscard]] float getScale() const noexcept { return scale; }
    [[nodiscard]] juce::Rectangle<int> getCard() const noexcept { return card; }
    [[nodiscard]] juce::Rectangle<int> getCredit() const noexcept { return credit; }
    [[nodiscard]] CloseButton& getCloseButton() noexcept { return closeButton; }
    [[nodiscard]] LinkButton& getLinkButton() noexcept { return linkButton; }

    // max (min (height / 815, width / 1016), 0.35)
    static float scaleFor (int width, int height);

    void parentSizeChanged() override;
    void mouseDown (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void dismiss();
    void placeCredit();

    const DeveloperLink developerLink;
    juce::String versionText;
    float scale = 1.0f;
    juce::Rectangle<int> card, credit;
    CloseButton closeButton;
    LinkButton linkButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
} // namespace tarvelo::ui
