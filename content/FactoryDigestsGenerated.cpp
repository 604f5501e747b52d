// Written by the factory index generator (tools/pack-factory); do not edit.
#include "content/FactoryDigests.h"

namespace tarvelo::state
{
FactoryDigests generatedFactoryDigests()
{
    return { "725de46fce2b64caee9e04f7db95b01e74acbfc6a84b2370d632ea3d78580746",
             "6576777c6e7a503f3ec54e0fa00ed84c6c50557ea83159a208ab77d40703f1a7" };
}
} // namespace tarvelo::state
