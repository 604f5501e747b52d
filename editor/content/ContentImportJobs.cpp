#include "editor/content/ContentImportJobs.h"

#include "content/ContentJobPool.h"
#include "editor/content/ContentImportTexts.h"

#include <juce_events/juce_events.h>

#include <functional>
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

// A job of the card: runs its work once with the operations it was queued with, releases both on
// the pool thread, and posts the outcome with the failure's text to the message thread.
template <typename Outcome>
class ContentImportJob final : public juce::ThreadPoolJob
{
public:
    using Work = std::function<Outcome (const ContentOperations&, juce::String& error)>;
    using Finished = std::function<void (const Outcome&, const juce::String& error)>;

    ContentImportJob (const juce::String& name, Work toRun, Finished whenDone)
        : juce::ThreadPoolJob (name), work (std::move (toRun)), finished (std::move (whenDone)),
          operations (contentOperations())
    {
    }

    JobStatus runJob() override
    {
        juce::String error;
        auto outcome = std::exchange (work, {}) (std::exchange (operations, {}), error);
        juce::MessageManager::callAsync ([done = std::move (finished), outcome = std::move (outcome), error]
                                         { done (outcome, error); });
        return jobHasFinished;
    }

private:
    Work work;
    Finished finished;
    ContentOperations operations;
};

template <typename Outcome>
bool queueJob (const juce::String& name, typename ContentImportJob<Outcome>::Work work,
               typename ContentImportJob<Outcome>::Finished finished)
{
    return state::addContentJobUnlessClosing (
        std::make_unique<ContentImportJob<Outcome>> (name, std::move (work), std::move (finished)));
}
} // namespace

bool queueInspection (InspectionRequest request)
{
    auto finished = std::move (request.finished);
    return queueJob<std::shared_ptr<ContentOperations::Plan>> (
        "content inspection",
        [held = std::move (request)] (const ContentOperations& run, juce::String& error)
        {
            std::shared_ptr<ContentOperations::Plan> plan;
            error = errorOf ([&]
                             { plan = run.inspect (held.source, held.libraryBase, held.audioKind,
                                                   cancelCheckOf (held.cancelled), held.progress); });
            return plan;
        },
        std::move (finished));
}

bool queueInstall (InstallRequest request)
{
    auto finished = std::move (request.finished);
    return queueJob<ContentOperations::Result> (
        "content installation",
        [held = std::move (request)] (const ContentOperations& run, juce::String& error)
        {
            ContentOperations::Result result;
            error = errorOf ([&]
                             { result = run.publish (held.plan, held.selection, held.libraryBase,
                                                     cancelCheckOf (held.cancelled), held.progress); });
            // The install stands once published; a catalogue refresh that fails leaves the old snapshot.
            if (error.isEmpty())
                errorOf ([&] { run.refreshCatalog (held.libraryBase); });
            return result;
        },
        std::move (finished));
}
} // namespace tarvelo::ui
