#pragma once

// The unit in which a control shows a modulated destination value: the audio thread keeps some
// destinations in engine units (glide as a curve position, pans and unison as fractions) while
// their parameters use percent. Pure. [any]
namespace tarvelo::state
{
// The plain parameter value that destination 0..109 shows for a slot value; other
// destinations give the value unchanged.
float modulationDisplayValue (int destination, float slotValue) noexcept;
} // namespace tarvelo::state
