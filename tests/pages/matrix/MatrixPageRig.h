#pragma once

#include "editor/looks/MenuLayer.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/text/DefaultTypeface.h"
#include "pages/matrix/ModMatrixPage.h"
#include "pages/matrix/ModMatrixRow.h"
#include "pages/matrix/ModSourcePalette.h"
#include "support/CountingModMatrixModel.h"
#include "support/CountingUiModel.h"

#include <array>
#include <memory>
#include <vector>

// A matrix page on counting models inside a stand-in artboard: a drag-and-drop container whose
// menu layer takes the page's popup menus, so that menus open without a display.
namespace tarvelo::ui::test
{
// A UiModel whose macros carry the names the test gives them.
struct NamedMacrosModel : CountingUiModel
{
    juce::String getMacroName (std::size_t macro) override
    {
        return macro < names.size() ? names[macro] : juce::String();
    }

    std::array<juce::String, 4> names { "MACRO 1", "MACRO 2", "MACRO 3", "MACRO 4" };
};

struct StandInArtboard : juce::Component, juce::DragAndDropContainer
{
    StandInArtboard()
    {
        setComponentID (kArtboardId);
        menuLayer.setComponentID (kMenuLayerId);
        menuLayer.setInterceptsMouseClicks (false, true);
        setSize (2016, 1206);
        menuLayer.setBounds (getLocalBounds());
        addAndMakeVisible (menuLayer);
    }

    juce::Component menuLayer;
};

struct MatrixPageRig
{
    using Row = preview::ModMatrixModel::Row;

    explicit MatrixPageRig (bool production = false, int height = 796, bool withModel = true)
    {
        useEmbeddedDefaultTypefaceOnDefaultLook();
        environment.model = &ui;
        environment.lookAndFeel = &look;
        page = std::make_unique<ModMatrixPage> (environment, withModel ? &matrix : nullptr, production);
        page->setBounds (64, 16, 1888, height);
        page->onSelectedSourceChanged = [this] (int source) { selected.push_back (source); };
        artboard.addAndMakeVisible (*page, 0);
    }

    ~MatrixPageRig()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        page.reset();
    }

    // Sets a row in the model and pushes the model's state.
    void route (int row, const Row& settings)
    {
        matrix.view.rows[(size_t) row] = settings;
        push();
    }

    int push() { return page->setMatrixState (matrix.view); }

    ModMatrixRow& row (int n) { return page->getRow (n); }

    int openMenus() const { return artboard.menuLayer.getNumChildComponents(); }

    wireframe::QuorvaneLookAndFeel look;
    NamedMacrosModel ui;
    CountingModMatrixModel matrix;
    ControlEnvironment environment;
    StandInArtboard artboard;
    std::unique_ptr<ModMatrixPage> page;
    std::vector<int> selected;
};
} // namespace tarvelo::ui::test
