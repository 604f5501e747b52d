#pragma once

#include <array>
#include <cstddef>

// The fixed data of the component routes: the inventory schemas and counts, the constructor's
// sentences (thrown as std::runtime_error), the route kinds, the tables of actions, owners, tab
// strips and meters, and the owner and reason texts. The owner and reason texts are data for
// people; nothing parses them. Plain constant data. [any]
namespace tarvelo::skin::r25
{
inline constexpr const char* kCurrentInventorySchema = "quorvane-r26-surface-inventory/v1";
inline constexpr int kLegacyInventorySchema = 1;
inline constexpr std::size_t kCurrentSurfaceCount = 203;
inline constexpr std::size_t kLegacySurfaceCount = 198;

namespace texts
{
inline constexpr const char* kUnsupportedSchema = "Unsupported surface inventory schema";
inline constexpr const char* kIncompleteInventory = "Incomplete surface inventory or projection";
inline constexpr const char* kDuplicateReference = "Duplicate R26 surface reference";
inline constexpr const char* kOmitsDelayMenu = "R26 omits the unbound delay menu";
inline constexpr const char* kMissingConditionalSurface = "Missing R26 conditional surface";
inline constexpr const char* kDuplicateSourceSurface = "Duplicate source surface";
inline constexpr const char* kMissingOrDuplicateProjection = "Missing or duplicate source projection";
inline constexpr const char* kGeometryDiffersFor = "Native geometry differs for ";
} // namespace texts

namespace kinds
{
inline constexpr const char* kParameter = "native-parameter";
inline constexpr const char* kMidiKey = "native-midi-key";
inline constexpr const char* kBankCell = "native-editor-bank-cell";
inline constexpr const char* kAction = "native-action";
inline constexpr const char* kDynamicDisplay = "native-dynamic-display";
inline constexpr const char* kRackReorder = "native-rack-reorder";
inline constexpr const char* kPresetGlass = "painted-preset-glass";
inline constexpr const char* kMeter = "painted-meter";
inline constexpr const char* kRenderNativeMismatch = "unresolved-render-native-mismatch";
inline constexpr const char* kUnresolved = "unresolved";
} // namespace kinds

// Surface types the routes interpret.
inline constexpr const char* kDrumPadType = "drum-pad";
inline constexpr const char* kDisplayType = "display";

// The delay division menu of the legacy render, which the native page does not have.
inline constexpr const char* kDelayMenuRef = "MENU-016";
// Refs a current inventory holds exactly once each.
inline constexpr std::array<const char*, 6> kConditionalRefs { "KN-209", "KN-210", "KN-211",
                                                               "VAL-039", "VAL-040", "VAL-041" };

// Previews change size with the oscillator mode; their ids end so.
inline constexpr const char* kSourcePreviewSuffix = ".source.preview";

struct TabStripRow
{
    const char* componentId;
    int cells;
};

inline constexpr std::array<TabStripRow, 4> kTabStrips { {
    { "envelope.family", 2 },
    { "envelope.target", 3 },
    { "envelope.utility.bank", 2 },
    { "lfo.bank", 3 },
} };

struct ActionRow
{
    const char* ref;
    const char* componentId;
};

inline constexpr std::array<ActionRow, 18> kActions { {
    { "BU-005", "preset.previous" },
    { "BU-006", "preset.next" },
    { "BU-007", "preset.save" },
    { "BU-008", "plugin.menu" },
    { "VAL-001", "preset.display" },
    { "BU-009", "mod.matrix" },
    { "BU-010", "envelope.expand" },
    { "BU-011", "lfo.expand" },
    { "BU-012", "lfo.save" },
    { "MENU-038", "lfo.presets" },
    { "MENU-159", "envelope.source" },
    { "DSP-003", "osc1.source.preview" },
    { "DSP-004", "osc2.source.preview" },
    { "DSP-005", "osc3.source.preview" },
    { "DSP-009", "output.scope" },
    { "DSP-011", "lfo.curve" },
    { "DSP-016", "envelope.upper.curve" },
    { "DSP-017", "envelope.lower.curve" },
} };

namespace owners
{
inline constexpr const char* kOscillatorPreview =
    "OscillatorPreview::refresh/paint: analog type or WavetableBank table/frame; width changes from208 to128 in wavetable mode";
inline constexpr const char* kOutputScope =
    "TarveloAudioProcessor::consumeOutputScopeSnapshot: final stereo output after effects/master/guard";
inline constexpr const char* kLfoPanel =
    "LfoPanel selectedBank; editableLfoShapes[bank] plus lfoN.shape/lfoN.shape.editable; revision-checked native handlers";
inline constexpr const char* kUpperEnvelope =
    "EnvelopePanel::upperBank: AMP or selected filter source; EnvelopeGraph::banks and audio preview evaluator";
inline constexpr const char* kLowerEnvelope =
    "EnvelopePanel::lowerBank: ENV1 or ENV2; source label FILTER A / FILTER B is stale";
inline constexpr const char* kEnvelopeSource =
    "EnvelopePanel::decodedSource/writeSource: selected filter A/B/C; Filter B Link A compatibility adapter retained";
inline constexpr const char* kPresetIdentity = "PresetManager current preset identity and edited state";
inline constexpr const char* kRackReorder = "EffectRackRow listener -> TarveloAudioProcessor::requestRackOrder";
inline constexpr const char* kPresetGlass =
    "PresetBar::paint; shared optical background behind changing preset display and arrows";
// The meter owner: the prefix, the channel number, the suffix.
inline constexpr const char* kMeterPrefix = "Artboard::paintMeters/channel";
inline constexpr const char* kMeterSuffix = " with UiModel::getOutputMeterLevel and existing peak hold";
} // namespace owners

struct OwnerRow
{
    const char* ref;
    const char* owner;
};

// The owner table, one row per ref.
inline constexpr std::array<OwnerRow, 11> kOwners { {
    { "DSP-003", owners::kOscillatorPreview },
    { "DSP-004", owners::kOscillatorPreview },
    { "DSP-005", owners::kOscillatorPreview },
    { "DSP-009", owners::kOutputScope },
    { "DSP-011", owners::kLfoPanel },
    { "MENU-038", owners::kLfoPanel },
    { "BU-012", owners::kLfoPanel },
    { "DSP-016", owners::kUpperEnvelope },
    { "DSP-017", owners::kLowerEnvelope },
    { "MENU-159", owners::kEnvelopeSource },
    { "VAL-001", owners::kPresetIdentity },
} };

// The title bar paints the glass behind the preset display.
inline constexpr const char* kTitleBarRef = "DSP-001";
inline constexpr const char* kTitleBarId = "title.bar";

struct MeterRow
{
    int channel;
    int x, y, width, height; // root coordinates
};

inline constexpr std::array<MeterRow, 2> kMeters { { { 0, 1872, 206, 20, 220 }, { 1, 1908, 206, 20, 220 } } };

// Refs whose parameters follow the LFO panel's selected bank, and the panel.
inline constexpr std::array<const char*, 3> kLfoShapeRefs { "DSP-011", "MENU-038", "BU-012" };
inline constexpr const char* kLfoPanelId = "lfo.editor";
// The ref whose parameters follow the envelope panel's decoded filter source, and the panel.
inline constexpr const char* kEnvelopeSourceRef = "MENU-159";
inline constexpr const char* kEnvelopePanelId = "envelope.editor";
// The parameters of that ref for filter A, B and C; an unused second entry is null.
inline constexpr std::array<std::array<const char*, 2>, 3> kEnvelopeSourceParameters { {
    { "filter.env.source", nullptr },
    { "filter2.env.source", "filter2.env.link" },
    { "filter3.env.source", nullptr },
} };

namespace reasons
{
inline constexpr const char* kDelayDivisionMenu =
    "The render contains a separate DELAY DIVISION menu, but the native UI has no such component. The existing "
    "delay.time rotary changes its active binding to delay.division under SYNC. A real separate selector requires an "
    "explicit native UI implementation; do not alias a fake menu to the knob.";
inline constexpr const char* kNoOwner = "No exact existing native component or paint owner was established.";
} // namespace reasons
} // namespace tarvelo::skin::r25
