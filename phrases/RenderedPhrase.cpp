#include "phrases/RenderedPhrase.h"

#include <new>

namespace tarvelo::onenote
{
void clearRenderedPhrase (RenderedPhrase& phrase) noexcept
{
    // Constructed over the old value in place: a blank temporary would put 125 KB on the stack.
    static_assert (std::is_trivially_destructible_v<RenderedPhrase>);
    new (&phrase) RenderedPhrase();
}
} // namespace tarvelo::onenote
