#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/DetachedUiModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

// The editor's design canvas: the control environment every page is built with, the menu layer
// popup menus open on, and the page slots with the hooks the editor installs. The page openers
// and closers keep which page is open, one at a time, and record each opening; the pages come
// later. [message]
namespace tarvelo::ui
{
enum class ArtboardPage
{
    productionMain,
    productionEffects,
    modMatrix,
    routing
};

class EditorArtboard : public juce::Component
{
public:
    explicit EditorArtboard (bool tallLayout);

    // Points the environment at the model, or at the detached model for null; the open production
    // page is closed and opened again on the new model.
    void setUiModel (preview::UiModel* model);
    [[nodiscard]] ControlEnvironment& getEnvironment() noexcept { return environment; }

    void openProductionPanel();
    void openProductionEffects();
    // The row to focus, -1 for none.
    void openModMatrix (int focusedRow);
    void openRoutingPage();
    void closeProductionPanel();
    void closeEffectsPages();
    void closeModMatrix();

    [[nodiscard]] bool isOpen (ArtboardPage page) const noexcept;
    // Every page opening since construction, oldest first.
    [[nodiscard]] const std::vector<ArtboardPage>& getOpenings() const noexcept { return openings; }

    // An empty area lets the menu layer cover the whole artboard.
    void setMenuArea (juce::Rectangle<int> area) { menuArea = area; }
    void placeMenuLayer();
    [[nodiscard]] bool wasProductionPageOpened() const noexcept { return productionPageOpened; }
    [[nodiscard]] juce::Component& getMenuLayer() noexcept { return menuLayer; }

    std::function<void()> onProductionPageOpened;
    std::function<void()> onProductionPageClosing;
    std::function<void()> onProductionEffectsOpened;
    std::function<void()> onProductionEffectsClosing;
    std::function<void()> onLayoutChanged;

private:
    void open (ArtboardPage page, const std::function<void()>& hook);
    void closeAllBut (ArtboardPage page);
    void close (ArtboardPage page, const std::function<void()>& hook);

    bool tall;
    DetachedUiModel detachedModel;
    ControlEnvironment environment;
    juce::Component menuLayer;
    juce::Rectangle<int> menuArea;
    bool productionPageOpened = false;
    std::array<bool, 4> openPages {};
    std::vector<ArtboardPage> openings;
};
} // namespace tarvelo::ui
