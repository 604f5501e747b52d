#include "editor/content/ContentImportJobs.h"

#include "content/ContentJobPool.h"
#include "editor/content/ContentImportTexts.h"

#include <juce_events/juce_events.h>

#include <stdexcept>
#include <utility>

namespace tarvelo::ui
{
namespace
{
state::CancelCheck cancelCheckOf (const CancelFlag& flag)
{
    return [flag] { return flag->load(); };
}

// Runs the call; an exception's text becomes the error. An exception without a text still fails,
// as "Error", which the card shows as the generic reason: an empty error means success.
template <typename Call>
juce::String errorOf (Call&& call)
{
    try
    {
        call();
        return {};
    }
    catch (const std::exception& failure)
    {
        const auto text = juce::String::fromUTF8 (failure.what());
        return text.isEmpty() ? juce::String (importtext::kTextlessError) : text;
    }
    catch (...)
    {
        return importtext::kTextlessError;
    }
}

class InspectionJob final : public juce::ThreadPoolJob
{
public:
    explicit InspectionJob (InspectionRequest toRun)
        : juce::ThreadPoolJob ("content inspection"), request (std::move (toRun)), operations (contentOperations())
    {
    }

    JobStatus runJob() override
    {
        auto held = std::move (request);
        const auto run = std::exchange (operations, {});
        std::shared_ptr<ContentOperations::Plan> plan;
        const auto error = errorOf ([&]
                                    { plan = run.inspect (held.source, held.libraryBase, held.audioKind,
                                                          cancelCheckOf (held.cancelled), held.progress); });
        juce::MessageManager::callAsync ([finished = std::move (held.finished), plan = std::move (plan), error]
                                         { finished (plan, error); });
        return jobHasFinished;
    }

private:
    InspectionRequest request;
    ContentOperations operations;
};

class InstallJob final : public juce::ThreadPoolJob
{
public:
    explicit InstallJob (InstallRequest toRun)
        : juce::ThreadPoolJob ("content installation"), request (std::move (toRun)), operations (contentOperations())
    {
    }

    JobStatus runJob() override
    {
        auto held = std::move (request);
        const auto run = std::exchange (operations, {});
        ContentOperations::Result result;
        const auto error = errorOf ([&]
                                    { result = run.publish (held.plan, held.selection, held.libraryBase,
                                                            cancelCheckOf (held.cancelled), held.progress); });
        // The install stands once published; a catalogue refresh that fails leaves the old snapshot.
        if (error.isEmpty())
            errorOf ([&] { run.refreshCatalog (held.libraryBase); });
        juce::MessageManager::callAsync ([finished = std::move (held.finished), result = std::move (result), error]
                                         { finished (result, error); });
        return jobHasFinished;
    }

private:
    InstallRequest request;
    ContentOperations operations;
};
} // namespace

bool queueInspection (InspectionRequest request)
{
    return state::addContentJobUnlessClosing (std::make_unique<InspectionJob> (std::move (request)));
}

bool queueInstall (InstallRequest request)
{
    return state::addContentJobUnlessClosing (std::make_unique<InstallJob> (std::move (request)));
}
} // namespace tarvelo::ui
