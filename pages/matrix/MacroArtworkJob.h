#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <optional>

// The background load of the matrix page's macro knob artwork: the shared artwork metadata of the
// skin folder checked, the manifest and its frames loaded, and the result posted to the page while
// it lives. The job shares only the page's cancel flag with it and reaches it only through the
// posted message.
namespace tarvelo::ui
{
class ModMatrixPage;

inline constexpr const char* kMatrixMacroManifestVariable = "QUORVANE_MATRIX_MACRO_MANIFEST";

struct MacroArtworkRequest
{
    juce::Component::SafePointer<ModMatrixPage> page;
    juce::File manifest;
    bool allowProof = false;
    std::shared_ptr<std::atomic<bool>> cancelled; // the page's flag, set when the page goes
};

// [message] The manifest to load: QUORVANE_MATRIX_MACRO_MANIFEST when it is an absolute path,
// nothing when it is relative, else the skin root's "matrix/macros.json" (nothing without a root).
std::optional<juce::File> macroArtworkManifest();

// [message] Queues the request on the macro artwork worker; false when the worker has closed.
bool queueMacroArtworkLoad (MacroArtworkRequest request);

// [worker] The load of the request, its result posted to the page unless the request was cancelled
// (or its job asked to exit); whether it was posted.
bool runMacroArtworkLoad (const MacroArtworkRequest& request);
} // namespace tarvelo::ui
