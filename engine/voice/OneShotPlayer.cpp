/*
 * Plays a sample by moving a fractional read position through it and interpolating between frames.
 * buildState turns the sample's settings into ranges in frames; renderFrame reads the current
 * state, and during a crossfade the tail state too, each read also advancing its position.
 * setSample and retrigger move the sounding state into the tail and start the countdown that
 * renderFrame runs down. Only one tail exists, so a change during a crossfade also holds the last
 * output frame and blends from it. prepare must run again when the rate changes, because each
 * state's step depends on it.
 */
#include "engine/voice/OneShotPlayer.h"

#include "engine/voice/oneshot/Sample.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
StereoFrame blend (StereoFrame from, StereoFrame to, float weight) noexcept
{
    return { from.left + (to.left - from.left) * weight, from.right + (to.right - from.right) * weight };
}

float finiteOrZero (float v) noexcept
{
    return std::isfinite (v) ? v : 0.0f;
}

// Turning point of a ping-pong loop: the read position eases into and out of the edge.
double easeToEdge (double distance, double fadeFrames) noexcept
{
    // The curve has slope 0 at the edge and slope 1 at the fade's far end, where it meets the
    // unchanged position without a jump in speed. With a fade of 100 frames, a distance of 50
    // becomes 100 * 0.25 * 1.5 = 37.5.
    const auto m = std::clamp (distance / fadeFrames, 0.0, 1.0);
    return fadeFrames * m * m * (2.0 - m);
}
} // namespace

bool OneShotPlayer::PlayState::isFinished() const noexcept
{
    if (sample == nullptr)
        return true;
    if (loopMode != oneshot::PlaybackSettings::noLoop)
        return false;
    return direction < 0 ? position <= start : position >= end;
}

void OneShotPlayer::PlayState::restart() noexcept
{
    const auto reverse = sample != nullptr && sample->playback.reverse;
    direction = reverse ? -1 : 1;
    position = reverse ? end : start;
}

StereoFrame OneShotPlayer::PlayState::readAt (double p) const noexcept
{
    p = std::clamp (p, 0.0, maxPosition);
    // The index stops one short of the last frame so that i + 1 can be read. With 100 frames, p =
    // 99 gives i = 98 and t = 1, which is the last frame itself.
    const auto i = std::min (static_cast<std::int64_t> (p), lastIndex);
    const auto t = static_cast<float> (p - static_cast<double> (i));
    return { left[i] + (left[i + 1] - left[i]) * t, right[i] + (right[i + 1] - right[i]) * t };
}

void OneShotPlayer::prepare (double rate) noexcept
{
    sampleRate = std::isfinite (rate) ? std::clamp (rate, 8000.0, 384000.0) : 48000.0;
    samplesPerMs = std::max (1.0, std::round (0.001 * sampleRate));
    crossfadeLength = static_cast<std::uint32_t> (std::max (1.0, std::round (0.005 * sampleRate)));
    // Rebuilt because the state's rate was worked out from the old sample rate; this also puts the
    // position back at its beginning.
    current = buildState (current.sample);
    tail = {};
    crossfadeLeft = 0;
    lastOutput = {};
    playing = false;
    holdTail = false;
}

OneShotPlayer::PlayState OneShotPlayer::buildState (const oneshot::Sample* sample) const noexcept
{
    PlayState s;
    if (sample == nullptr || ! sample->isValid())
        return s;
    const auto& audio = *sample->audio;
    const auto& settings = sample->playback;
    const auto frames = static_cast<std::int64_t> (audio.frameCount());
    const auto m = static_cast<double> (frames - 1);

    s.sample = sample;
    s.left = audio.left.data();
    s.right = audio.isStereo() ? audio.right.data() : audio.left.data();
    // Source frames to move per output sample and per Hz. A 48000 Hz sample with root 69 played at
    // a 48000 Hz rate gives 1/440, so 440 Hz steps one frame and 880 Hz two.
    s.rate = sample->rate / sampleRate / (440.0 * std::exp2 ((sample->root - 69) / 12.0));

    s.start = std::clamp (settings.start * m, 0.0, m);
    s.end = std::clamp (settings.end * m, s.start, m);
    // Widens an empty range to one frame, moving the start back when the end has no room. Start
    // and end both at 99 of a 100-frame sample become 98 and 99.
    if (s.end - s.start < 1.0)
    {
        s.end = std::min (s.start + 1.0, m);
        s.start = std::max (s.end - 1.0, 0.0);
    }
    s.loopStart = std::clamp (settings.loopStart * m, s.start, s.end);
    s.loopEnd = std::clamp (settings.loopEnd * m, s.loopStart, s.end);
    // The same for the loop, kept inside the play range, so that the wrapping never divides by a
    // zero length.
    if (s.loopEnd - s.loopStart < 1.0)
    {
        s.loopEnd = std::min (s.loopStart + 1.0, s.end);
        s.loopStart = std::max (s.loopEnd - 1.0, s.start);
    }
    s.maxLoopFade = (s.loopEnd - s.loopStart) * settings.loopFade * 0.5;
    s.lastIndex = frames - 2;
    s.maxPosition = m;
    s.loopMode = settings.loopMode;
    s.restart();
    return s;
}

void OneShotPlayer::setSample (const oneshot::Sample* sample, bool crossfade) noexcept
{
    // Done before the comparison, so that an invalid sample given to an empty player counts as no
    // change.
    if (sample != nullptr && ! sample->isValid())
        sample = nullptr;

    if (sample == current.sample)
    {
        if (! crossfade)
            stop();
        return;
    }

    const auto old = current;
    const bool fadeFromOld = crossfade && playing;
    // Taken before crossfadeLeft is overwritten: in the middle of a fade the audible frame is a
    // mix of two states, which one tail cannot reproduce.
    holdTail = fadeFromOld && crossfadeLeft > 0;
    heldOutput = lastOutput;
    tail = fadeFromOld ? old : PlayState {};
    auto next = buildState (sample);

    if (fadeFromOld && continuesPlayback (old, next))
    {
        current = next;
        crossfadeLeft = crossfadeLength;
        return;
    }

    current = next;
    // With a crossfade the new sample starts even if nothing was playing, fading in from an empty
    // tail. If the new sample is none, playing stays true until the old sound has faded out, and
    // renderFrame then clears it.
    playing = crossfade;
    crossfadeLeft = crossfade ? crossfadeLength : 0;
    if (! crossfade)
        lastOutput = {};
}

// New settings on the same audio keep the read position (and a ping-pong loop its direction),
// so a loop edit does not restart the sound.
bool OneShotPlayer::continuesPlayback (const PlayState& old, PlayState& next) noexcept
{
    if (old.isFinished() || next.sample == nullptr
        || old.sample->audio != next.sample->audio || next.loopMode == oneshot::PlaybackSettings::noLoop)
        return false;

    auto direction = next.direction;
    if (old.loopMode == oneshot::PlaybackSettings::pingPongLoop && next.loopMode == oneshot::PlaybackSettings::pingPongLoop
        && old.sample->playback.reverse == next.sample->playback.reverse)
        direction = old.direction;

    const auto p = std::clamp (old.position, next.start, next.end);
    // Only the edge ahead limits the position, so a sound still on its way into the loop keeps its
    // place. With a forward loop of 100..200 inside a longer range, 250 becomes 200 but 50 stays
    // 50.
    next.position = direction < 0 ? std::max (p, next.loopStart) : std::min (p, next.loopEnd);
    next.direction = direction;
    return true;
}

void OneShotPlayer::start() noexcept
{
    current.restart();
    tail = {};
    crossfadeLeft = 0;
    holdTail = false;
    playing = true;
}

void OneShotPlayer::retrigger() noexcept
{
    holdTail = playing && crossfadeLeft > 0;
    heldOutput = lastOutput;
    // Copied before the restart moves the position. A finished sound leaves an empty tail.
    tail = (playing && ! current.isFinished()) ? current : PlayState {};
    current.restart();
    crossfadeLeft = crossfadeLength;
    playing = true;
}

void OneShotPlayer::stop() noexcept
{
    playing = false;
    lastOutput = {};
    dropTail();
}

bool OneShotPlayer::isStopped() const noexcept
{
    // Negative zero does not count, because stop() leaves positive zeros and would change it.
    const auto zero = [] (float v) { return v == 0.0f && ! std::signbit (v); };
    return ! playing && crossfadeLeft == 0 && ! holdTail && tail.sample == nullptr && zero (lastOutput.left)
           && zero (lastOutput.right);
}

// Without a crossfade the tail is already empty and not held (every path that ends one clears both).
void OneShotPlayer::dropTail() noexcept
{
    if (crossfadeLeft == 0)
        return;
    tail = {};
    crossfadeLeft = 0;
    holdTail = false;
}

double OneShotPlayer::loopFadeLength (const PlayState& s, double step) const noexcept
{
    if (s.loopMode == oneshot::PlaybackSettings::noLoop)
        return 0.0;
    // The fade lasts at least about 1 ms of output but at most half the loop. A step of 2 at 48000
    // Hz asks for 96 frames; a loop of 100 frames limits that to 50.
    return std::min (std::max (s.maxLoopFade, step * samplesPerMs), (s.loopEnd - s.loopStart) * 0.5);
}

StereoFrame OneShotPlayer::readState (PlayState& s, double frequencyHz) const noexcept
{
    if (s.sample == nullptr || s.isFinished())
        return {};
    const auto step = frequencyHz * s.rate;
    if (! std::isfinite (step) || step <= 0.0)
        return {};

    const auto c = loopFadeLength (s, step);
    const bool forward = s.direction > 0;
    auto p = s.position;
    // Only the reading point is eased; s.position itself keeps moving evenly.
    if (s.loopMode == oneshot::PlaybackSettings::pingPongLoop && p >= s.loopStart && p <= s.loopEnd)
    {
        if (p - s.loopStart < c)
            p = s.loopStart + easeToEdge (p - s.loopStart, c);
        else if (s.loopEnd - p < c)
            p = s.loopEnd - easeToEdge (s.loopEnd - p, c);
    }
    auto frame = s.readAt (p);

    if (s.loopMode == oneshot::PlaybackSettings::forwardLoop && c > 0.0)
    {
        // Near the seam the frame blends into the one as far past the other edge. In a forward
        // loop of 100..200 with c = 20, position 190 gives d = 10 and mixes frames 190 and 110
        // equally. At the edge only frame 120 is heard, where the wrap then continues.
        const auto d = forward ? s.position - (s.loopEnd - c) : s.loopStart + c - s.position;
        if (d >= 0.0)
            frame = blend (frame, s.readAt (forward ? s.loopStart + d : s.loopEnd - d), static_cast<float> (std::clamp (d / c, 0.0, 1.0)));
    }

    auto gain = 1.0f;
    if (s.loopMode == oneshot::PlaybackSettings::noLoop)
    {
        const auto remaining = forward ? s.end - s.position : s.position - s.start;
        // A sound without a loop fades out over its last millisecond: at step 1 and 48000 Hz, 24
        // frames remaining give a gain of 0.5.
        gain = static_cast<float> (std::min (1.0, remaining / (step * samplesPerMs)));
    }
    frame = { finiteOrZero (frame.left) * gain, finiteOrZero (frame.right) * gain };

    const auto q = advancedPosition (s, step, c);
    s.position = s.loopMode == oneshot::PlaybackSettings::pingPongLoop ? foldIntoLoop (s, q) : q;
    return frame;
}

double OneShotPlayer::advancedPosition (const PlayState& s, double step, double c) noexcept
{
    const bool forward = s.direction > 0;
    auto q = s.position + s.direction * step;
    switch (s.loopMode)
    {
        case oneshot::PlaybackSettings::noLoop:
            return forward ? std::min (q, s.end) : std::max (q, s.start);
        case oneshot::PlaybackSettings::forwardLoop:
        {
            // The wrap skips the c frames already heard in the blend. With a loop of 100..200 and
            // c = 20, a forward position of 203 becomes 123. As c is at most half the loop, span
            // stays positive.
            const auto span = s.loopEnd - s.loopStart - c;
            if (forward && q >= s.loopEnd)
                return s.loopStart + c + std::fmod (q - s.loopEnd, span);
            if (! forward && q <= s.loopStart)
                return s.loopEnd - c - std::fmod (s.loopStart - q, span);
            return q;
        }
        default:
            return q;
    }
}

// Ping-pong: a position past either edge is folded back into the loop and turns the direction.
double OneShotPlayer::foldIntoLoop (PlayState& s, double q) noexcept
{
    const bool forward = s.direction > 0;
    if ((forward && q < s.loopEnd) || (! forward && q > s.loopStart))
        return q;
    const auto length = s.loopEnd - s.loopStart;
    // Unrolls the way there and back into one period of twice the length. In a loop of 100..200,
    // going forward to 210 gives u = 110, so the position is 190 going backward; going backward to
    // 95 gives 205, so it is 105 going forward.
    const auto u = forward ? q - s.loopStart : 2.0 * length - (q - s.loopStart);
    const auto r = std::fmod (u, 2.0 * length);
    s.direction = r < length ? 1 : -1;
    return s.loopStart + (r <= length ? r : 2.0 * length - r);
}

StereoFrame OneShotPlayer::renderFrame (double frequencyHz) noexcept
{
    // An unusable frequency gives silence without moving the position or the crossfade, so the
    // sound resumes where it was.
    if (! playing || ! std::isfinite (frequencyHz) || frequencyHz <= 0.0)
        return {};
    auto out = readState (current, frequencyHz);
    if (crossfadeLeft > 0)
    {
        auto tailFrame = readState (tail, frequencyHz);
        // The weight runs from 1 / crossfadeLength to exactly 1, so the last frame of the fade is
        // already the new sound alone.
        const auto w = static_cast<float> (crossfadeLength - crossfadeLeft + 1) / static_cast<float> (crossfadeLength);
        if (holdTail)
            tailFrame = blend (heldOutput, tailFrame, w);
        out = blend (tailFrame, out, w);
        if (--crossfadeLeft == 0)
        {
            tail = {};
            holdTail = false;
        }
    }
    // A new sample that ends during the crossfade must not stop the player while the tail still
    // sounds.
    if (crossfadeLeft == 0 && current.isFinished())
        playing = false;
    lastOutput = out;
    return out;
}

double OneShotPlayer::getPlayPosition() const noexcept
{
    if (! playing || current.isFinished() || current.maxPosition <= 0.0)
        return -1.0;
    return std::clamp (current.position / current.maxPosition, 0.0, 1.0);
}

bool OneShotPlayer::usesSample (const oneshot::Sample* sample) const noexcept
{
    // The tail counts too, since it reads the old sample's audio until the crossfade ends.
    return sample != nullptr && (current.sample == sample || tail.sample == sample);
}
} // namespace tarvelo::dsp
