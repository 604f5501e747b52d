// Written by the factory index generator (tools/pack-factory); do not edit.
#include "content/FactoryDigests.h"

namespace tarvelo::state
{
FactoryDigests generatedFactoryDigests()
{
    return { "6f6d5d6298bfb580a4000c4b97b09b586c5710d0284f9bffa925c538ed7cf9f6",
             "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" };
}
} // namespace tarvelo::state
