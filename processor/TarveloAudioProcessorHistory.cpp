// The processor's edit history operations and the oscillator pass that records finished
// one-shot and wavetable operations as undo steps.
#include "processor/TarveloAudioProcessor.h"

#include "platform/MessageThread.h"
#include "parameters/ParameterIndices.h"
#include "processor/EditHistorySnapshot.h"
#include "processor/OneShotImportAction.h"

namespace
{
using tarvelo::state::OneShotState;

constexpr int kNumOscillators = 3;

// Both index helpers use the same stride, so lane 0 gives the first index itself and lane 2 gives
// the first index plus two strides.
int oscillatorModeIndex (int lane) { return tarvelo::state::kFirstOscillatorModeIndex + tarvelo::state::kOscillatorIndexStride * lane; }
int wavetableTableIndex (int lane) { return tarvelo::state::kFirstWavetableTableIndex + tarvelo::state::kOscillatorIndexStride * lane; }
} // namespace

// Takes in finished oscillator operations first, so that the caller sees their steps. Off the
// message thread that call returns at once and the history is handed out as it stands.
tarvelo::state::EditHistory& TarveloAudioProcessor::getEditHistory()
{
    applyPendingOscillatorChanges (false);
    return editHistory;
}

// A load that has finished but is not yet recorded becomes a step before the history moves, so it
// is part of what undo steps through. Direction 0 steps back; redo passes 1.
bool TarveloAudioProcessor::undo()
{
    if (! tarvelo::onMessageThread())
        return false;
    applyPendingOscillatorChanges (false);
    return editHistory.step (0, *this);
}

bool TarveloAudioProcessor::redo()
{
    if (! tarvelo::onMessageThread())
        return false;
    applyPendingOscillatorChanges (false);
    return editHistory.step (1, *this);
}

bool TarveloAudioProcessor::applyHistorySnapshot (const tarvelo::state::EditHistoryEntries& step, int direction)
{
    return tarvelo::state::applyStateSnapshot (*this, step, direction);
}

// Off the message thread this leaves a request that applyPendingOscillatorChanges carries out
// later.
void TarveloAudioProcessor::clearEditHistory()
{
    if (! tarvelo::onMessageThread())
    {
        historyClearPending.store (true);
        return;
    }
    // A direct clear also withdraws an earlier request. Left set, that flag would wipe steps
    // recorded after this point on the next pass.
    historyClearPending.store (false);
    editHistory.clear();
}

// With tryOnly, a busy stateMutex means nothing is taken and the results wait for a later call;
// otherwise the call blocks until it has the lock. Both forms do nothing off the message thread.
void TarveloAudioProcessor::applyPendingOscillatorChanges (bool tryOnly)
{
    // stateMutex is recursive, so it would not stop a nested call on this thread, for example one
    // set off by a parameter change made below. The flag does.
    if (! tarvelo::onMessageThread() || applyingOscillatorChanges)
        return;
    applyingOscillatorChanges = true;

    std::unique_lock<std::recursive_mutex> lock (stateMutex, std::defer_lock);
    // lock() returns void, so the comma expression supplies the true that the condition needs.
    if (tryOnly ? lock.try_lock() : (lock.lock(), true))
    {
        // The requested clear runs before results are taken, so steps recorded in this pass
        // survive it. The exchange uses up the request in the same operation.
        if (historyClearPending.exchange (false))
            editHistory.clear();
        for (auto* state : { &oneShotState, &wavetableState })
            if (auto results = state->takeResults(); results.changed)
                applyOscillatorResults (state->kind(), std::move (results));
        // One kind's flag keeps its last value when that kind reported no change, so the history
        // stays busy until neither kind has work in flight.
        editHistory.setBusy (oscillatorOperationsBusy[0] || oscillatorOperationsBusy[1]);
    }
    applyingOscillatorChanges = false;
}

// The caller already holds stateMutex; locking it again works because it is recursive.
void TarveloAudioProcessor::applyOscillatorResults (OneShotState::Kind kind, OneShotState::Results results)
{
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    oscillatorOperationsBusy[size_t (kind)] = results.inFlight;
    if (results.clearHistory)
        editHistory.clear();

    // Lanes left in the mask are switched after the loop without being recorded. With mask 0b101
    // and an action that switches lane 0, bit 0 is cleared here and the last loop switches lane 2
    // alone.
    auto mask = results.modeSwitchMask;
    for (auto& action : results.actions)
    {
        if (action == nullptr)
            continue;
        // Asked of the state's own action: a table selection wraps it next.
        const int lane = OneShotState::modeSwitchLaneOf (*action);
        // A dropped action skips the rest of the body, so its lane's mask bit stays as it was and
        // the loop below still honours it.
        if (kind == OneShotState::Kind::wavetables && ! selectWavetable (action))
            continue;
        if (lane >= 0 && lane < kNumOscillators)
        {
            switchOscillator (lane, kind, &action);
            mask &= ~(1u << unsigned (lane));
        }
        // The cost is that of the action with its wrappers. By now the parameters are already set,
        // so an action that is too large, or that arrives while a step is being applied, keeps its
        // effect but adds no step.
        if (! editHistory.isApplying() && action->memoryCost() <= tarvelo::state::EditHistory::kMemoryBudgetBytes)
            editHistory.pushAction (action);
    }
    for (int lane = 0; lane < kNumOscillators; ++lane)
        if ((mask & (1u << unsigned (lane))) != 0)
            switchOscillator (lane, kind, nullptr);
}

// False drops an action that selects the table already selected without changing the bundle.
bool TarveloAudioProcessor::selectWavetable (std::shared_ptr<tarvelo::state::EditHistory::Action>& action)
{
    // True without wrapping means that the action selects no table in a known lane, or that the
    // table parameter is missing; the caller then goes on with the action unchanged.
    const auto selection = OneShotState::wavetableSelectionOf (*action);
    if (selection.lane < 0 || selection.lane >= kNumOscillators || selection.table < 0)
        return true;
    auto* table = parameterAt (wavetableTableIndex (selection.lane));
    if (table == nullptr)
        return true;
    const auto target = table->convertTo0to1 (float (selection.table));
    if (table->getValue() == target && ! OneShotState::changesBundle (*action))
        return false;
    // The pair holds the value before the change and the value after it, so it has to be built
    // before the parameter is set.
    action = std::make_shared<OneShotImportAction> (*this, std::move (action), *table,
                                                    std::array<float, 2> { table->getValue(), target });
    setParameterInGesture (*table, target);
    return true;
}

// A wavetable needs two changes: oscillator mode to 1 and the one-shot switch to 0. A one-shot
// needs just the switch at 1 and leaves the mode alone. Each parameter that really changes adds
// one wrapper around the recorded action.
void TarveloAudioProcessor::switchOscillator (int lane, OneShotState::Kind kind,
                                              std::shared_ptr<tarvelo::state::EditHistory::Action>* recorded)
{
    const bool wavetable = kind == OneShotState::Kind::wavetables;
    if (wavetable)
        if (auto* mode = parameterAt (oscillatorModeIndex (lane)))
            wrapAndSet (*mode, 1.0f, recorded);
    if (auto* oneShotSwitch = parameterAt (tarvelo::state::kFirstOneShotSwitchIndex + lane))
        wrapAndSet (*oneShotSwitch, wavetable ? 0.0f : 1.0f, recorded);
}

// Sets the parameter in a gesture unless it already holds the target; a recorded action is
// wrapped so that undoing it restores this parameter too.
void TarveloAudioProcessor::wrapAndSet (juce::RangedAudioParameter& parameter, float normalised,
                                        std::shared_ptr<tarvelo::state::EditHistory::Action>* recorded)
{
    const auto current = parameter.getValue();
    if (current == normalised)
        return;
    // A null pointer means a switch with no action to record, as for lanes left in the mask: the
    // parameter changes but nothing is wrapped.
    if (recorded != nullptr)
        *recorded = std::make_shared<OneShotImportAction> (*this, std::move (*recorded), parameter,
                                                           std::array<float, 2> { current, normalised });
    setParameterInGesture (parameter, normalised);
}
