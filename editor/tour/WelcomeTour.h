#pragma once

#include "editor/tour/TourInstallPlaces.h"
#include "editor/tour/TourScreenMapping.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The welcome tour: a 27-step slideshow laid over the whole editor. Each step shows a picture of
// the instrument, dims it outside the regions the step talks about and places a card with a
// caption, a title, a body text and "Skip tour", "Back" and "Next". It shows itself once per
// installation id (the timer's first-run check) and whenever show() is called. [message]
namespace tarvelo::ui
{
class WelcomeTour : public juce::Component,
                    public juce::Timer
{
public:
    WelcomeTour();
    explicit WelcomeTour (TourInstallPlaces places);

    // The tour may start only while this answers true (when set).
    std::function<bool()> readyCheck;

    // Starts from step 0, or, while readyCheck answers false, retries every 500 ms.
    void show();
    // Clamped to 0..26.
    void setStep (int n);

    [[nodiscard]] int getStep() const noexcept { return step; }
    [[nodiscard]] bool isShowPending() const noexcept { return pendingShow; }
    [[nodiscard]] int getRetries() const noexcept { return retries; }
    [[nodiscard]] const juce::Image& getImage() const noexcept { return image; }
    [[nodiscard]] const juce::String& getImageName() const noexcept { return imageName; }
    [[nodiscard]] TourScreenMapping screenMapping() const;

    [[nodiscard]] const juce::Label& getCaptionLabel() const noexcept { return caption; }
    [[nodiscard]] const juce::Label& getTitleLabel() const noexcept { return title; }
    [[nodiscard]] const juce::Label& getBodyLabel() const noexcept { return body; }
    [[nodiscard]] juce::TextButton& getBackButton() noexcept { return back; }
    [[nodiscard]] juce::TextButton& getNextButton() noexcept { return next; }
    [[nodiscard]] juce::TextButton& getSkipButton() noexcept { return skip; }

    bool keyPressed (const juce::KeyPress& key) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void visibilityChanged() override;
    void resized() override;
    void paint (juce::Graphics& g) override;
    // The first-run check.
    void timerCallback() override;

private:
    static constexpr int kFirstCheckMs = 180;
    static constexpr int kReadyRetryMs = 500;
    static constexpr int kLockRetryMs = 500;
    static constexpr int kLockTries = 8;
    static constexpr int kIdRetryMs = 1000;
    static constexpr int kIdTries = 4;

    void goNext();
    [[nodiscard]] bool isOwnerOnScreen() const;
    void handleInstallationId();
    void retryOrStop (int tries, int intervalMs);

    TourInstallPlaces places;
    juce::String installationId;
    int retries = 0;
    bool pendingShow = false;
    int step = 0;
    juce::Image image;
    juce::String imageName;
    juce::Label caption, title, body;
    juce::TextButton back { "Back" }, next { "Next" }, skip { "Skip tour" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WelcomeTour)
};
} // namespace tarvelo::ui
