/*
 * Registers a maker that builds an effect rack row and returns it with a function to show an order
 * and the card rectangles. Reordering in the row is reported through the callback handed to the
 * maker.
 */
#include "editor/EditorRackRow.h"

#include "editor/artboard/RackRowSeam.h"
#include "pages/rack/EffectRackRow.h"
#include "pages/rack/RackStrips.h"

#include <utility>

namespace tarvelo::ui
{
void installEffectRackRow()
{
    installRackRowMaker ([] (ControlEnvironment& environment, std::function<void (const dsp::RackOrder&)> onOrderChanged)
                         {
                             auto row = std::make_unique<EffectRackRow> (environment);
                             row->onRackOrderChanged = std::move (onOrderChanged);
                             RackRow made;
                             // The raw pointer is captured while row still owns the component; it
                             // is valid only while that component lives.
                             made.showOrder = [view = row.get()] (const dsp::RackOrder& order) { view->setRackOrder (order); };
                             for (const auto& strip : kRackStrips)
                                 made.cards.emplace_back (strip.card.x, strip.card.y, strip.card.width, strip.card.height);
                             made.component = std::move (row);
                             return made;
                         });
}
} // namespace tarvelo::ui
