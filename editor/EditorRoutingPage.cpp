/*
 * Registers a factory that builds the routing page on the given model, which must outlive the
 * factory.
 */
#include "editor/EditorRoutingPage.h"

#include "editor/artboard/EditorArtboard.h"
#include "editor/routing/RoutingPage.h"

#include <memory>

namespace tarvelo::ui
{
void installRoutingPage (EditorArtboard& artboard, preview::UiModel& model)
{
    artboard.setPageFactory (ArtboardPage::routing, [&model] { return std::make_unique<RoutingPage> (model); });
}
} // namespace tarvelo::ui
