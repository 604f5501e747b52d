#pragma once

#include "content/ImportPlan.h"

#include <functional>
#include <memory>

// The content library calls behind the import card: inspection, publishing and the catalogue
// refresh. Jobs take a copy when they are queued, so a replacement reaches only later jobs; tests
// replace them with fakes they control.
namespace tarvelo::ui
{
struct ContentOperations
{
    using Plan = state::ContentLibrary::Plan;
    using Result = state::ContentLibrary::Result;

    std::function<std::shared_ptr<Plan> (const juce::File& source, const juce::File& base, int audioKind,
                                         const state::CancelCheck& cancel, const state::ProgressCallback& progress)>
        inspect;
    std::function<Result (const std::shared_ptr<Plan>& plan, int selection, const juce::File& base,
                          const state::CancelCheck& cancel, const state::ProgressCallback& progress)>
        publish;
    std::function<void (const juce::File& base)> refreshCatalog;
};

// [message] The operations that new jobs take: the library's own until replaced.
const ContentOperations& contentOperations();

// [message] Installs the operations of later jobs; returns the ones it replaces.
ContentOperations replaceContentOperations (ContentOperations operations);
} // namespace tarvelo::ui
