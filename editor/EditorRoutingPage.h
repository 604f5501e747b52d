#pragma once

#include "models/UiModel.h"

namespace tarvelo::ui
{
class EditorArtboard;

// Makes the artboard's routing slot open the real routing page on the model.
void installRoutingPage (EditorArtboard& artboard, preview::UiModel& model);
} // namespace tarvelo::ui
