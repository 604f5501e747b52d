#pragma once

#include "content/integrity/ContentCancellation.h"
#include "content/ContentProgress.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace tarvelo::skin::native
{
class Package; // a verified native skin package
} // namespace tarvelo::skin::native

// The process-wide catalogue of installed content per library base (the user preset folder):
// one immutable snapshot per base that readers take at once, rebuilt from the factory index and
// the install receipts on the content job pool. [any] for everything.
namespace tarvelo::state
{
// One bit per kind of content.
enum class ContentKind : int
{
    presets = 1,
    skins = 2,
    oneShots = 4,
    wavetables = 8
};

class ContentLibrary
{
public:
    struct Item
    {
        int kind = int (ContentKind::presets);
        juce::String id, name, sha256, bank, category, author, comment;
        bool factory = false;
        juce::File file;   // a skin: its folder
        int rootNote = -1; // -1..127
        juce::var metadata; // a preset's sound dependencies while a package is reviewed; void elsewhere
        juce::int64 bytes = 0;
        int version = 1;

        [[nodiscard]] bool isKind (ContentKind k) const noexcept { return kind == int (k); }
        // The item's id, "@" and its SHA-256.
        [[nodiscard]] juce::String libraryIdentity() const { return id + "@" + sha256; }
    };

    struct Catalog
    {
        std::vector<Item> items;
        juce::String error; // empty when every receipt read; else the first failing sentence
        bool ready = false; // false only in the placeholder before the first rebuild
    };

    using SharedCatalog = std::shared_ptr<const Catalog>;

    struct Plan;  // a reviewed import (content/ImportPlan.h)
    class Stage;  // owner of a staging folder (content/ImportStage.h)

    // The installed skin the editor may mount again without verifying it; all empty when none is
    // offered. A move leaves its source empty (JUCE's move assignments swap, so it has its own).
    struct ActiveSkinUpdate
    {
        ActiveSkinUpdate() = default;
        ActiveSkinUpdate (const ActiveSkinUpdate&) = default;
        ActiveSkinUpdate& operator= (const ActiveSkinUpdate&) = default;
        ActiveSkinUpdate (ActiveSkinUpdate&&) noexcept = default;
        ActiveSkinUpdate& operator= (ActiveSkinUpdate&& other) noexcept;

        juce::String skinId;
        juce::String verificationKey;
        juce::String manifestSha256; // the main manifest's digest in the installed skin's ledger
        juce::File manifestFile;     // the installed skin folder's child at the main manifest's path
        juce::var projection;        // the installed skin's projection document
        std::shared_ptr<const skin::native::Package> package; // verified during inspection
    };

    // What a publish or a skin removal hands back.
    struct Result
    {
        bool unchanged = false; // a publish found its selection installed and verified, changed nothing
        // Per kind: presets, skins, one-shots, wavetables; a skin removal counts its removed copies
        // in the skins slot.
        std::array<int, 4> counts {};
        juce::String message;   // shown on success
        juce::StringArray skinIds; // expansion skins of a published selection, in item order
        ActiveSkinUpdate activeSkin;
    };

    // Copies the source (a folder, an archive or a single file) into a new inspection stage,
    // reads it and checks it against the limits and the installed content of the base; audioKind
    // says what unlabelled audio is (0, 4 or 8). Conflicts and the blocker are in the plan;
    // nothing installed changes. Throws std::runtime_error with the sentence the user sees.
    // [content job threads, without the library lock]
    static std::shared_ptr<Plan> inspect (const juce::File& source, const juce::File& base, int audioKind,
                                          const CancelCheck& cancel, const ProgressCallback& progress);

    // The clock of an inspection's progress reports, juce::Time::getMillisecondCounterHiRes until
    // replaced (tests replace it; nothing else does, and not while content jobs run).
    static ProgressScope::Clock& inspectionClock();

    // Installs the selected kinds (ContentKind bits, 1..15) of a reviewed plan, with the samples and
    // wavetables of the package that the selected presets need, as one new package folder of the
    // base's content root, under the library lock; the plan is not changed. A selection already
    // installed is verified and reported unchanged. Throws std::runtime_error with the sentence the
    // user sees; nothing installed has changed then. [content job threads]
    static Result publish (const std::shared_ptr<Plan>& plan, int selection, const juce::File& base,
                           const CancelCheck& cancel, const ProgressCallback& progress);

    // What collecting the active skin update works on: an installed package and the publish result.
    struct ActiveSkinContext
    {
        juce::File packageFolder;
        CancelCheck cancel;
        std::shared_ptr<const Plan> plan;
        Result& result;
    };

    // For each skin item of the receipt's "items": remembers the installed skin's verification key,
    // and offers it as the result's activeSkin when it is the plan's sole skin and its ledger lists
    // the main manifest digest that the plan's verified package was loaded with. An item that fails
    // is skipped. [content job threads]
    static void collectActiveSkinUpdate (const ActiveSkinContext& context, const juce::var& receiptItems);

    // Removes every installed copy of the expansion skin, from package receipts and from the
    // ".quorvane-skin" folders of the base's bank folders, under the library lock. The result
    // counts the copies in its skins slot. Throws std::runtime_error with the sentence the user
    // sees. [content job threads]
    static Result removeSkin (const juce::File& base, const juce::String& skinId, const CancelCheck& cancel);

    // Snapshots older than this are rebuilt when read.
    static constexpr double kCatalogFreshnessMs = 2000.0;

    // The current snapshot of the base's catalogue, at once: the empty, not-ready placeholder
    // until the first rebuild has published. Queues a rebuild when it is not ready or is older
    // than kCatalogFreshnessMs. No disk work; never throws for disk reasons.
    static SharedCatalog catalog (const juce::File& base);

    // Requests a rebuild of the base's catalogue whatever its age, without waiting.
    static void refreshCatalog (const juce::File& base);

    // Test seam: installs a ready snapshot stamped now; a rebuild already queued or running for
    // the base discards its result.
    static void publishCatalog (const juce::File& base, Catalog snapshot);

    // The free bytes of the volume holding a file; 0 or less means unknown.
    using FreeSpaceProbe = std::function<juce::int64 (const juce::File&)>;

    // The probe installations ask, juce::File::getBytesFreeOnVolume until replaced (tests replace
    // it; nothing else does, and not while content jobs run).
    static FreeSpaceProbe& freeSpaceProbe();

    // Creates the content statics in their fixed order: the one-shot asset cache, the catalogue
    // registry, the factory index cache, the inspection artwork verifier, the skin caches (the
    // shared package cache with its release pool, then the keyboard art cache) and the free-space probe.
    // Pools made after this call are destroyed before them, so their jobs never outlive what they
    // use. Cheap once done.
    static FreeSpaceProbe& retainSharedState();
};
} // namespace tarvelo::state
