// Written by the factory index generator; do not edit. Empty until the factory content is built.
#include "content/FactoryDigests.h"

namespace tarvelo::state
{
FactoryDigests generatedFactoryDigests()
{
    return { "", "" };
}
} // namespace tarvelo::state
