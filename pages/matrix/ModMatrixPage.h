#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/RegisteredControl.h"
#include "editor/looks/FallbackLook.h"
#include "models/ModMatrixModel.h"
#include "pages/matrix/MatrixMacroArtwork.h"
#include "pages/matrix/MatrixPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The modulation matrix overlay: the 24 route rows in a scrolling list under their column
// headings, the source palette on the left and a close well top right. The editor pushes the
// model's matrix state into it every tick; it repaints only rows whose look moved. In the
// production layout the rows are 56 units high and the palette and list stretch with the page.
// [message]
namespace tarvelo::ui
{
class FlatMatrixLook;
class ModMatrixRow;
class ModSourcePalette;

// "loading" while the macro artwork loads, then "ready" or the reason it failed; unset when no load
// was started.
inline constexpr const char* kMatrixArtworkStatusProperty = "matrix.artwork.status";

class ModMatrixPage : public juce::Component
{
public:
    using Snapshot = preview::ModMatrixModel::RowsView;

    static constexpr int kHighlightPushes = 18;

    ModMatrixPage (ControlEnvironment& environment, preview::ModMatrixModel* model, bool production);
    ~ModMatrixPage() override;

    // Takes the state, updates every row and repaints those whose look changed; returns how many.
    int setMatrixState (const Snapshot& snapshot);
    // 0..18; anything else, or the source already selected, does nothing.
    void setSelectedSource (int source);
    // Scrolls row 0..23 into view when it is not wholly visible and highlights it.
    void focusRow (int row);

    [[nodiscard]] int getSelectedSource() const noexcept { return selectedSource; }
    [[nodiscard]] bool isProductionLayout() const noexcept { return production; }
    [[nodiscard]] preview::ModMatrixModel* getModel() const noexcept { return model; }
    // The environment's look, or the process-wide wireframe look when it has none.
    [[nodiscard]] wireframe::QuorvaneLookAndFeel& drawingLook() { return fallback.orEnvironment (environment.lookAndFeel); }
    [[nodiscard]] ModMatrixRow& getRow (int row) const { return *rows[(size_t) row]; }
    [[nodiscard]] juce::Viewport& getViewport() const noexcept { return *viewport; }
    [[nodiscard]] juce::Component& getRowsContainer() const noexcept { return *rowsContainer; }
    [[nodiscard]] ModSourcePalette& getPalette() const noexcept { return *palette; }
    // The page's copy of the editor's environment, as its rows and palette controls use it.
    [[nodiscard]] const ControlEnvironment& getEnvironment() const noexcept { return environment; }
    [[nodiscard]] const juce::Image& getGrain() const noexcept { return grain->image; }

    // [message] The macro artwork load's result: the knobs draw the artwork, or again the look.
    void showMacroArtwork (std::shared_ptr<const skin::native::MatrixMacroArtwork> artwork, const juce::String& error);

    // The panel fill the page and the palette share.
    void paintMatrixPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, bool raised) const;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    // The close control; calls the page's onClose on a release inside it.
    class CloseWell : public juce::Component
    {
    public:
        explicit CloseWell (ModMatrixPage& page);
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

    private:
        ModMatrixPage* page;
        bool hover = false;
    };

private:
    // First, so that they outlive every child drawing with them.
    FallbackLook fallback;
    juce::SharedResourcePointer<MatrixGrain> grain;

public:
    std::function<void()> onClose;
    std::function<void()> onEditUtilityEnvelope;
    std::function<void (int)> onSelectedSourceChanged;

private:
    void paintProductionBackground (juce::Graphics& g) const;
    void paintStandardBackground (juce::Graphics& g) const;
    void paintHeadings (juce::Graphics& g);
    void createRows();
    void loadMacroArtwork();

    std::shared_ptr<std::atomic<bool>> artworkCancelled;
    preview::ModMatrixModel* model;
    ControlEnvironment environment;
    std::vector<RegisteredControl*> registeredControls;
    Snapshot state {};
    int selectedSource = 1;
    const bool production;
    std::unique_ptr<FlatMatrixLook> flatLook;
    std::unique_ptr<ModSourcePalette> palette;
    std::unique_ptr<CloseWell> closeWell;
    std::unique_ptr<juce::Component> rowsContainer;
    std::unique_ptr<juce::Viewport> viewport;
    std::vector<std::unique_ptr<ModMatrixRow>> rows;
};
} // namespace tarvelo::ui
