#include "presets/BankImportPool.h"

#include "platform/SystemSha256.h"
#include "presets/BankImportArchiveSkin.h"
#include "presets/ScanCoordinator.h"

namespace tarvelo::state
{
namespace
{
juce::ThreadPool& makePool()
{
    // The scan coordinator retains the content library's shared state first; the skin verifier,
    // libcrypto and JUCE's per-thread bookkeeping are made before the pool for the same reason.
    scanCoordinator();
    bankSkinArtworkVerifier();
    { const platform::SystemSha256 firstUse; }
    juce::ignoreUnused (juce::Thread::getCurrentThread());
    static juce::ThreadPool pool (1);
    return pool;
}
} // namespace

juce::ThreadPool& bankImportPool()
{
    static juce::ThreadPool& pool = makePool();
    return pool;
}
} // namespace tarvelo::state
