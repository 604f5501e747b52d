// The processor's UiModel and ModMatrixModel slots.
#include "processor/TarveloAudioProcessor.h"

#include "platform/MessageThread.h"
#include "parameters/ModulationDestinations.h"
#include "parameters/ParameterIndices.h"
#include "models/ModulationDisplayScale.h"
#include "parameters/ModulationRouteJoin.h"
#include "models/ModulationRouteSplit.h"
#include "parameters/ParameterLookup.h"
#include "parameters/ParameterTable.h"

#include <cmath>

namespace
{
using tarvelo::state::kFilterModeIndex;
using tarvelo::state::kFilter2ModeIndex;
using tarvelo::state::kFilterVintageIndex;
using tarvelo::state::kFilter2VintageIndex;
using tarvelo::state::kFirstOscillatorModeIndex;
using tarvelo::state::kOscillatorIndexStride;
// Divisor between a destination index and its normalised value: index 0 is 0.0 and the last index
// is 1.0. getValue and setValue must both use it or the round trip breaks.
constexpr int kLastDestination = tarvelo::state::kNumModulationDestinations - 1;
// A macro value closer than this to its synced value counts as unchanged.
constexpr float kMacroSyncTolerance = 1e-5f;

float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

bool isFilterModeControl (int index) noexcept
{
    return index == kFilterModeIndex || index == kFilter2ModeIndex;
}

// These four controls are undone as one group, see editGroupOf.
bool isFilterPairMember (int index) noexcept
{
    return isFilterModeControl (index) || index == kFilterVintageIndex || index == kFilter2VintageIndex;
}

// The LFO 0..2 whose destination control this is, else -1.
int lfoOfControl (int index) noexcept
{
    for (int lfo = 0; lfo < tarvelo::state::kNumLfoRoutes; ++lfo)
        if (tarvelo::state::kLfoDestinationParameters[size_t (lfo)][0] == index)
            return lfo;
    return -1;
}

// One LFO destination is spread over six parameters, so gestures and undo have to cover the whole
// set.
std::vector<int> routeParameters (int lfo)
{
    const auto route = tarvelo::state::lfoDestinationParameters (lfo);
    return { route.base, route.extended, route.filter3, route.semitone, route.modulator, route.aftertouch };
}

// A missing or non-finite switch counts as not set.
bool isSet (const std::atomic<float>* value)
{
    return value != nullptr && std::isfinite (value->load()) && value->load() >= 0.5f;
}
} // namespace

//========================================================================================= UiModel
float TarveloAudioProcessor::getValue (std::uint16_t index) const
{
    // Modes 0, 1 and 2 become 0.0, 0.5 and 1.0.
    if (isFilterModeControl (index))
        return float (filterModes.modeOf (index == kFilterModeIndex ? 0 : 1)) * 0.5f;
    // The destination is put together from several raw values, because the control's own parameter
    // holds just a part of it.
    if (const int lfo = lfoOfControl (index); lfo >= 0)
        return float (tarvelo::state::combinedDestinationIndex (rawParameterValues, lfo)) / float (kLastDestination);
    const auto* parameter = parameterAt (index);
    return parameter != nullptr ? parameter->getValue() : 0.0f;
}

// A macro shows its live value as long as its parameter still matches the value it was synced to.
// With synced 0.40 and live 0.65, a parameter at 0.40 shows 0.65; once the parameter moves to
// 0.50, 0.50 is shown.
float TarveloAudioProcessor::getDisplayValue (std::uint16_t index)
{
    const auto value = getValue (index);
    // A macro shows its live value or its own; only other controls show modulated values.
    if (const int macro = int (index) - kFirstMacroValueParameter; macro >= 0 && macro < kNumMacros)
        return macroDisplay.primed.load() && std::abs (value - macroDisplay.synced[size_t (macro)].load()) < kMacroSyncTolerance
                   ? macroDisplay.live[size_t (macro)].load()
                   : value;
    return modulatedDisplayValue (index, value).value_or (value);
}

// Gives the history a key and the parameters that must be restored together. The four filter mode
// and vintage controls share one key and one list, so editing two of them inside a transaction
// touches the same group.
TarveloAudioProcessor::EditGroup TarveloAudioProcessor::editGroupOf (int index) const
{
    if (const int lfo = lfoOfControl (index); lfo >= 0)
        return { tarvelo::state::parameterIdText (index), routeParameters (lfo) };
    if (isFilterPairMember (index))
        return { "filter-mode-pair", { kFilterModeIndex, kFilter2ModeIndex, kFilterVintageIndex, kFilter2VintageIndex } };
    return { tarvelo::state::parameterIdText (index), { index } };
}

// An LFO destination opens gestures on its six parameters, since setValue may spread one choice
// over them. A filter control opens just its own, although its undo group has four members. Begin
// and end must get the same index for the gestures to balance.
void TarveloAudioProcessor::setEditGestures (int index, bool begin)
{
    const int lfo = lfoOfControl (index);
    for (const int member : lfo >= 0 ? routeParameters (lfo) : std::vector<int> { index })
        if (auto* parameter = parameterAt (member))
            begin ? parameter->beginChangeGesture() : parameter->endChangeGesture();
}

// Finished oscillator operations are taken in before the transaction begins, so they are pushed as
// steps of their own ahead of it.
void TarveloAudioProcessor::openUndoTransaction()
{
    applyPendingOscillatorChanges (false);
    editHistory.beginTransaction (*this);
}

// Operations that finished during the edit are likewise taken in before the commit.
void TarveloAudioProcessor::commitUndoTransaction()
{
    applyPendingOscillatorChanges (false);
    editHistory.commitTransaction (*this);
}

// The filter modes live in the pair word; their raw values may hold a refused request.
double TarveloAudioProcessor::currentPlainValue (int index, const std::atomic<float>& raw) const
{
    return isFilterModeControl (index) ? double (filterModes.modeOf (index == kFilterModeIndex ? 0 : 1))
                                       : double (raw.load());
}

// Opens the transaction, records the values from before the edit, then starts the host gestures.
// The values must be read before setValue runs, or undo would restore the new ones. Off the
// message thread just the gestures start. It needs a matching endEdit with the same index.
void TarveloAudioProcessor::beginEdit (std::uint16_t index)
{
    if (tarvelo::onMessageThread())
    {
        openUndoTransaction();
        // Guards the table lookups below; an index beyond the parameters still opens a
        // transaction, which endEdit then commits.
        if (index < kNumParameters)
        {
            const auto group = editGroupOf (index);
            std::vector<tarvelo::state::EditHistory::ParameterValue> values;
            // Members without a raw value are left out of the step.
            for (const int member : group.indices)
                if (const auto* raw = rawParameterValues[size_t (member)])
                    values.push_back ({ tarvelo::state::parameterIdText (member), currentPlainValue (member, *raw) });
            editHistory.touchParameters (group.key, values);
        }
    }
    setEditGestures (index, true);
}

// NaN and infinities become 0 before clamping. For an LFO destination the value is scaled to the
// nearest index and split over the route's parameters: if kLastDestination were 40, 0.5 would
// select destination 20.
void TarveloAudioProcessor::setValue (std::uint16_t index, float normalised)
{
    const auto value = juce::jlimit (0.0f, 1.0f, finiteOr (normalised, 0.0f));
    if (const int lfo = lfoOfControl (index); lfo >= 0)
        tarvelo::state::splitDestinationIndex (parameterObjects, lfo, int (std::lroundf (value * float (kLastDestination))));
    else if (auto* parameter = parameterAt (index))
        parameter->setValueNotifyingHost (value);
}

// Mirrors beginEdit in reverse: the gestures close first, then the transaction is committed, so
// values set during the gesture belong to the step.
void TarveloAudioProcessor::endEdit (std::uint16_t index)
{
    setEditGestures (index, false);
    if (tarvelo::onMessageThread())
        commitUndoTransaction();
}

// The first match wins: an active one-shot switch, then an LFO destination label, then a filter's
// vintage switch, and last the parameter's own choice text.
juce::String TarveloAudioProcessor::getChoiceText (std::uint16_t index)
{
    // Oscillator mode indices lie one stride apart, so first index plus two strides gives
    // oscillator 2. The conditions below reject indices before the first, between strides and from
    // oscillator 3 up before the switch table is read.
    const int oscillator = (int (index) - kFirstOscillatorModeIndex) / kOscillatorIndexStride;
    if (index >= kFirstOscillatorModeIndex && (index - kFirstOscillatorModeIndex) % kOscillatorIndexStride == 0
        && oscillator < 3 && isSet (rawParameterValues[size_t (tarvelo::state::kFirstOneShotSwitchIndex + oscillator)]))
        return "One-Shot";
    if (const int lfo = lfoOfControl (index); lfo >= 0)
        return juce::String (std::string (
            tarvelo::state::kModulationDestinations[size_t (tarvelo::state::combinedDestinationIndex (rawParameterValues, lfo))].label));
    // Must come before the lookup in choiceParameters, which is indexed directly.
    if (index >= kNumParameters)
        return {};
    if (isFilterModeControl (index))
    {
        // Vintage replaces the mode name, whatever mode is stored.
        const auto* vintage = rawParameterValues[size_t (index == kFilterModeIndex ? kFilterVintageIndex : kFilter2VintageIndex)];
        if (vintage != nullptr && vintage->load() > 0.5f)
            return "VINTAGE";
        const auto* parameter = parameterAt (index);
        // The text is made from getValue, which reads the pair word, so it names the mode in force
        // even when the raw parameter holds a refused request.
        return parameter != nullptr ? parameter->getText (getValue (index), 0) : juce::String();
    }
    if (auto* choice = choiceParameters[index])
        return choice->getCurrentChoiceName();
    return {};
}

// Velocity 0..1 becomes 0..127, so 0.5 gives 63.5 and rounds to 64. A velocity that is not finite
// counts as 0.
void TarveloAudioProcessor::pressKey (std::uint8_t note, float velocity)
{
    const auto level = juce::jlimit (0.0f, 1.0f, finiteOr (velocity, 0.0f));
    performanceRequests.keyboard.pressKey (std::min<int> (note, 127), int (std::lroundf (level * 127.0f)));
}

// Limits the note just as pressKey does, so a press and release with the same out-of-range number
// meet on key 127.
void TarveloAudioProcessor::releaseKey (std::uint8_t note)
{
    performanceRequests.keyboard.releaseKey (std::min<int> (note, 127));
}

// Notes from 128 up read as not held, and the mask is not asked about them.
bool TarveloAudioProcessor::isKeyHeld (std::uint8_t note)
{
    return note < 128 && heldNoteMask.isKeyHeld (note);
}

// Two channels have a peak; a higher channel number reads as silence.
float TarveloAudioProcessor::takeOutputPeak (std::size_t channel)
{
    return channel < 2 ? outputPeaks.takePeak (int (channel)) : 0.0f;
}

//================================================================================== ModMatrixModel
namespace
{
constexpr int kFirstMatrixParameter = 109; // matrix01.source; each row has source, dest, depth, mode
constexpr int kMatrixRowStride = 4;

// Row 0 has its depth at 109 + 2 = 111 and its mode at 112; row 3 has its depth at 109 + 12 + 2 =
// 123.
int matrixDepthParameter (int row) { return kFirstMatrixParameter + kMatrixRowStride * row + 2; }
int matrixModeParameter (int row) { return kFirstMatrixParameter + kMatrixRowStride * row + 3; }

bool isValidRow (int row) { return row >= 0 && row < tarvelo::preview::ModMatrixModel::kNumRows; }
} // namespace

// The rows come from the current parameters, while the source values come from the published
// modulation snapshot. When that read fails the source values keep their defaults and the rows are
// still filled in.
TarveloAudioProcessor::RowsView TarveloAudioProcessor::getRows()
{
    RowsView view;
    tarvelo::dsp::ModulationSnapshot::Contents published;
    if (modulationSnapshot.read (published))
        view.sourceValues = published.sources;
    for (int row = 0; row < kNumRows; ++row)
    {
        auto& record = view.rows[size_t (row)];
        record.source = tarvelo::state::combinedMatrixSource (rawParameterValues, row);
        record.destination = tarvelo::state::combinedMatrixDestination (rawParameterValues, row);
        const auto* depth = rawParameterValues[size_t (matrixDepthParameter (row))];
        // Depth is in percent; a missing or non-finite value reads as 0.
        record.depth = juce::jlimit (-100.0f, 100.0f, depth != nullptr ? finiteOr (depth->load(), 0.0f) : 0.0f);
        record.mode = isSet (rawParameterValues[size_t (matrixModeParameter (row))]);
    }
    view.routingRevision = std::int32_t (modulationRoutingRevision.load());
    return view;
}

// Source and destination are each split over several parameters, the reverse of the combining in
// getRows. An invalid row is ignored before a parameter index is computed from it.
void TarveloAudioProcessor::setRow (int row, const Row& record)
{
    if (! isValidRow (row))
        return;
    tarvelo::state::splitMatrixSource (parameterObjects, row, record.source);
    tarvelo::state::splitMatrixDestination (parameterObjects, row, record.destination);
    setDepth (row, record.depth);
    if (auto* mode = parameterAt (matrixModeParameter (row)))
        mode->setValueNotifyingHost (record.mode ? 1.0f : 0.0f);
}

// A depth gesture is the depth parameter's edit gesture, so that a whole drag undoes as one step.
void TarveloAudioProcessor::beginDepthEdit (int row)
{
    if (isValidRow (row))
        beginEdit (std::uint16_t (matrixDepthParameter (row)));
}

// Takes percent and converts it with the parameter's own range. An invalid row yields a null
// pointer, so nothing is written. The undo step comes from beginDepthEdit and endDepthEdit, which
// the caller puts around a drag.
void TarveloAudioProcessor::setDepth (int row, float percent)
{
    if (auto* depth = isValidRow (row) ? parameterAt (matrixDepthParameter (row)) : nullptr)
        depth->setValueNotifyingHost (depth->convertTo0to1 (juce::jlimit (-100.0f, 100.0f, finiteOr (percent, 0.0f))));
}

void TarveloAudioProcessor::endDepthEdit (int row)
{
    if (isValidRow (row))
        endEdit (std::uint16_t (matrixDepthParameter (row)));
}

// Clearing writes a default-constructed Row through the same path as an ordinary edit.
void TarveloAudioProcessor::clearRow (int row) { setRow (row, {}); }

// Returns an index into kModulationDestinations, or -1 when the parameter has no destination.
int TarveloAudioProcessor::destinationForParameter (int parameterIndex) const
{
    if (parameterIndex < 0 || parameterIndex >= kNumParameters)
        return -1;
    const auto id = tarvelo::state::kParameterIds[size_t (parameterIndex)];
    const auto& destinations = tarvelo::state::kModulationDestinations;

    // Exact ids are searched through the whole table first, so they win over a pattern that stands
    // earlier.
    for (size_t d = 0; d < destinations.size(); ++d)
        if (destinations[d].parameterId == id)
            return int (d);

    // "osc*.semitone" stands for osc1.semitone, osc2.semitone and osc3.semitone.
    const auto matchesPattern = [&id] (std::string_view pattern)
    {
        const auto star = pattern.find ('*');
        // The star stands for one digit. "osc2.semitone" has the length of "osc*.semitone", the
        // same text on both sides and '2' at the star, so it matches; "osc12.semitone" is one
        // character too long.
        return star != std::string_view::npos && pattern.size() == id.size()
            && pattern.substr (0, star) == id.substr (0, star)
            && pattern.substr (star + 1) == id.substr (star + 1)
            && id[star] >= '0' && id[star] <= '9';
    };
    for (size_t d = 0; d < destinations.size(); ++d)
        if (matchesPattern (destinations[d].parameterId))
            return int (d);
    return -1;
}

// Returns the lowest free row, or -1 when the matrix is full.
int TarveloAudioProcessor::findFreeRow() const
{
    for (int row = 0; row < kNumRows; ++row)
    {
        const auto parts = tarvelo::state::matrixSourceParameters (row);
        const auto* source = rawParameterValues[size_t (parts.base)];
        const auto sourceValue = source != nullptr ? finiteOr (source->load(), 0.0f) : 0.0f;
        // The source is spread over three parameters, so a base of 0 is not enough: a row with one
        // of the two switches set is in use. Destination and depth play no part.
        if (std::lroundf (sourceValue) == 0 && ! isSet (rawParameterValues[size_t (parts.filterB)])
            && ! isSet (rawParameterValues[size_t (parts.extended046)]))
            return row;
    }
    return -1;
}

// Falls back to the parameter's own value when it has no destination, when no snapshot can be
// read, or when the published slot is absent or not finite. Otherwise the destination's first slot
// is turned into a plain value and then normalised.
float TarveloAudioProcessor::getModulatedValue (int parameterIndex)
{
    const auto* parameter = parameterAt (parameterIndex);
    if (parameter == nullptr)
        return 0.0f;
    const auto value = parameter->getValue();
    const auto destination = destinationOfParameter[size_t (parameterIndex)];
    tarvelo::dsp::ModulationSnapshot::Contents published;
    if (destination < 0 || ! modulationSnapshot.read (published))
        return value;
    const auto slot = tarvelo::state::kModulationDestinations[size_t (destination)].slots[0];
    if (slot < 0 || ! std::isfinite (published.values[size_t (slot)]))
        return value;
    const auto plain = tarvelo::state::modulationDisplayValue (destination, published.values[size_t (slot)]);
    return juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (plain));
}

// An empty result tells getDisplayValue to show the control's own value.
std::optional<float> TarveloAudioProcessor::modulatedDisplayValue (std::uint16_t index, float value)
{
    // The cache belongs to the message thread; other threads get the plain value.
    const auto* parameter = parameterAt (index);
    if (! tarvelo::onMessageThread() || parameter == nullptr || destinationOfParameter[index] < 0)
        return std::nullopt;
    // The cache is given the LFO destinations and depths as they are now, next to the published
    // snapshot.
    std::array<int, 3> lfoDestinations {};
    std::array<float, 3> lfoDepths {};
    for (int lfo = 0; lfo < 3; ++lfo)
    {
        lfoDestinations[size_t (lfo)] = tarvelo::state::combinedDestinationIndex (rawParameterValues, lfo);
        const auto* depth = lfoDepthValues[size_t (lfo)];
        lfoDepths[size_t (lfo)] = depth != nullptr ? finiteOr (depth->load(), 0.0f) : 0.0f;
    }
    const tarvelo::state::ModulationDisplayCache::Inputs inputs { modulationSnapshot, lfoDestinations, lfoDepths };
    const auto destination = destinationOfParameter[index];
    const auto slotValue = modulationDisplay.slotValue (inputs, destination, index, juce::Time::getMillisecondCounter());
    if (! slotValue)
        return std::nullopt;
    // Clamping comes before the comparison below, so a control at 1.0 that is modulated upwards
    // counts as unmodulated.
    const auto shown = juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (tarvelo::state::modulationDisplayValue (destination, *slotValue)));
    // Tiny differences are not shown as modulation: 0.50005 against 0.5 gives no value, 0.501
    // does.
    if (std::abs (shown - value) < 1e-4f)
        return std::nullopt;
    return shown;
}
