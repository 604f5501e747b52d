/*
 * Each function sets one toggle on a copy of the options, then repairs the pair.
 */
#include "editor/onenote/DiceOptions.h"

namespace tarvelo::onenote
{
DiceOptions withPatternToggled (DiceOptions options, bool on, bool hasSoundRandomizer) noexcept
{
    options.pattern = on;
    if (! options.pattern && ! options.sound)
        options.sound = hasSoundRandomizer;
    // Without a randomizer, switching pattern off from { true, false } gives { true, false }
    // again.
    if (! options.sound)
        options.pattern = true;
    return options;
}

DiceOptions withSoundToggled (DiceOptions options, bool on) noexcept
{
    options.sound = on;
    if (! options.sound)
        options.pattern = true;
    return options;
}
} // namespace tarvelo::onenote
