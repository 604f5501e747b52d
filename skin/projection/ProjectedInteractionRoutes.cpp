/*
 * Builds an interaction on shared routes by turning them into an adapter of lookup functions and
 * passing it to the constructor that takes one.
 */
#include "skin/projection/ProjectedInteraction.h"

namespace tarvelo::skin::r27
{
namespace
{
// The adapter's functions hold the routes.
ProjectedInteraction::Adapter adapterOf (std::shared_ptr<r25::ComponentRoutes> routes)
{
    ProjectedInteraction::Adapter adapter;
    // The count is taken once, here, while the two lookups below ask the routes again at each
    // call.
    adapter.controlCount = routes != nullptr ? routes->size() : 0;
    adapter.resolve = [routes] (juce::StringRef sourceId) {
        return routes != nullptr ? routes->resolve (sourceId) : r25::ComponentRoutes::Target();
    };
    adapter.sourceIdForRef = [routes] (juce::StringRef ref) {
        return routes != nullptr ? routes->sourceIdForRef (ref) : juce::String();
    };
    return adapter;
}
} // namespace

ProjectedInteraction::ProjectedInteraction (juce::Component& nativeRoot, std::shared_ptr<r25::ComponentRoutes> routes,
                                            const juce::var& projection)
    : ProjectedInteraction (nativeRoot, adapterOf (std::move (routes)), projection)
{
}
} // namespace tarvelo::skin::r27
