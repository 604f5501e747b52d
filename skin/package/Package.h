#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/art/DisplayQuad.h"
#include "skin/art/GlassComposition.h"
#include "skin/package/KeyboardArt.h"
#include "skin/package/ValueFrame.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// A validated native skin package: its identity and canvas, background and foreground, the control
// patches with their value frames, the display quads, the glass optics and planes, and the keyboard
// art. Everything a skin draws comes out of it; nothing is read from disk after the load. Loaded
// packages are immutable and released on the shared package cache's release thread.
// [load: a loading worker thread; reads: any; draws: the message thread]
namespace tarvelo::skin::native
{
// The optics fields (glassLut, lutSize, linearMax, shaperStrength) come from GlassOptics, so the
// package itself is what glass composition reads.
class Package : public GlassOptics
{
public:
    using GlassPlane = native::GlassPlane;
    using Display = native::Display;

    static constexpr std::uint64_t kDecodedBudget = 536'870'912;

    struct Control
    {
        juce::String id;
        juce::StringArray parameterIds; // the values that drive the patch, read by the sessions
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<ValueFrame> frames; // strictly increasing values, the first 0 and the last 1

        // The frame nearer to the value (ties to the lower; a non-finite value reads as 0), null
        // without frames.
        [[nodiscard]] const ValueFrame* frameFor (float value) const;
    };

    juce::String id;
    juce::String sourceSceneSha256;
    juce::String mainManifestSha256; // the expected digest the package was loaded with
    bool proofOnly = true;           // the manifest's "proofOnly"
    int canvasWidth = 0;
    int canvasHeight = 0;
    juce::Image background;
    juce::Image foreground; // null when absent
    std::vector<Control> controls;
    std::vector<Display> displays;
    std::vector<GlassPlane> glassPlanes;
    std::shared_ptr<const KeyboardArt> keyboard; // null without "keyboard"
    juce::StringArray missingControlIds;         // required ids without a control, in manifest order
    std::uint64_t decodedArtworkBytes = 0;       // decoded pixels and linear maps charged to the budget

    Package();
    ~Package();
    Package (const Package&) = default;
    Package& operator= (const Package&) = default;

    // Reads the manifest whose lower-case digest the caller knows, proves it, validates every key,
    // decodes all the artwork it names and returns the package, whose last release runs on the
    // release pool. Throws std::runtime_error with the sentence shown; nothing survives a failure.
    static std::shared_ptr<const Package> load (const juce::File& manifest, const juce::String& expectedSha256,
                                                const state::CancelCheck& cancelCheck);

    [[nodiscard]] const Control* findControl (const juce::String& controlId) const;
    [[nodiscard]] const Display* findDisplay (const juce::String& displayId) const;

    // In canvas coordinates.
    void drawBackground (juce::Graphics& g) const;
    void drawForeground (juce::Graphics& g) const;
    // False when no control has the id.
    bool drawControl (juce::Graphics& g, const juce::String& controlId, float value) const;

    // Tests only: called at the start of every load and in every package destructor with the thread.
    enum class HookEvent
    {
        load,
        destroyed,
    };
    using Hook = void (*) (HookEvent event, std::thread::id thread);
    static inline std::atomic<Hook> hook { nullptr };
};
} // namespace tarvelo::skin::native
