#include "presets/OneShotJobPool.h"

namespace tarvelo::state
{
juce::ThreadPool& oneShotJobPool()
{
    static juce::ThreadPool pool (2);
    return pool;
}
} // namespace tarvelo::state
