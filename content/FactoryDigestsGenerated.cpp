// Written by the factory index generator (tools/pack-factory); do not edit.
#include "content/FactoryDigests.h"

namespace tarvelo::state
{
FactoryDigests generatedFactoryDigests()
{
    return { "63e3ed36e2659d85fdb4d9f7e7329fdb07ec38bec115bdf5751f6f2e9c47ecda",
             "fdc7e84358e61a016e25a4407f64778bb31702444d7e343571721a3190ada1f8" };
}
} // namespace tarvelo::state
