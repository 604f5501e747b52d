#include "editor/artboard/PresetBarSeam.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
PresetBarMaker& makerSlot()
{
    static PresetBarMaker maker;
    return maker;
}
} // namespace

void installPresetBarMaker (PresetBarMaker maker)
{
    JUCE_ASSERT_MESSAGE_THREAD
    makerSlot() = std::move (maker);
}

const PresetBarMaker& installedPresetBarMaker() { return makerSlot(); }
} // namespace tarvelo::ui
