#pragma once

// Which of a voice's fast kernels are replaced by the plain ones they must match: the reference
// renders of the comparison tests and benchmarks. Off by default; set before rendering. [message]
namespace tarvelo::dsp
{
struct ReferenceKernels
{
    // Units and oscillators that are not mixed compute their shapes anyway, and every oscillator
    // its square and triangle integrator whatever its shape.
    bool oscillators = false;
    // The ladder cores use the library tanh, one filter at a time.
    bool ladder = false;
    // What the fast path caches until it changes (the mixed unit count) or skips (the parameters of
    // a filter channel that follows its partner) is recomputed every sample; a note restart
    // redoes the filter reset and unison layout that reset() or the note start redo after it, and
    // a filter path reset resets the buses not in use too.
    bool bookkeeping = false;
};
} // namespace tarvelo::dsp
