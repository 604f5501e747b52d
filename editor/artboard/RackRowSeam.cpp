#include "editor/artboard/RackRowSeam.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
RackRowMaker& makerSlot()
{
    static RackRowMaker maker;
    return maker;
}
} // namespace

void installRackRowMaker (RackRowMaker maker)
{
    JUCE_ASSERT_MESSAGE_THREAD
    makerSlot() = std::move (maker);
}

const RackRowMaker& installedRackRowMaker() { return makerSlot(); }
} // namespace tarvelo::ui
