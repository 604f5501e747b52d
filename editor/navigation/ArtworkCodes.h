#pragma once

#include "editor/artboard/StandInPage.h"

#include <juce_core/juce_core.h>

// What a design artwork code ("ART-" and three digits) reported by a main or effects page asks
// the artboard to do: whether the page closes first, then one step. [any]
namespace tarvelo::ui
{
enum class ArtworkStep
{
    none,
    openEffects,
    openProductionPanel,
    openMainPage,       // the main page the effects page came from: r73 once in production, else r34
    openEnvelopeEditor, // the envelope panel's expanded editor
    openLfoEditor,      // the LFO panel's expanded editor
    openPageLfoEditor,  // the LFO panel at the page's LFO bank, then its expanded editor
    openModMatrix       // at no focused row
};

struct ArtworkRoute
{
    bool closeFirst = false;
    ArtworkStep step = ArtworkStep::none;

    bool operator== (const ArtworkRoute& other) const noexcept { return closeFirst == other.closeFirst && step == other.step; }
};

// The route of a code on the page in the slot; codes a page does not know, and pages without
// artwork codes, route to nothing (apart from the page's closing rule).
[[nodiscard]] ArtworkRoute routeArtworkCode (ArtboardPage page, const juce::String& code);
} // namespace tarvelo::ui
