#pragma once

#include <juce_core/juce_core.h>

#include <deque>
#include <mutex>

// The verification keys of the expansion skins that passed full verification, shared by every
// plug-in instance of the process: at most 64, oldest dropped first, never refreshed. [any]
namespace tarvelo::skin
{
class VerifiedSkinKeys
{
public:
    static constexpr std::size_t kMaxKeys = 64;

    // A key already listed keeps its place.
    void remember (const juce::String& key);
    [[nodiscard]] bool contains (const juce::String& key) const;

private:
    mutable std::mutex mutex;
    std::deque<juce::String> keys; // oldest first
};

// The process's cache, created on first use and kept until the process ends.
VerifiedSkinKeys& verifiedSkinKeys();

void rememberVerifiedSkin (const juce::String& key);
bool isVerifiedSkin (const juce::String& key);
} // namespace tarvelo::skin
