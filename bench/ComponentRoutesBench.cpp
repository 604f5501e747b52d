#include "processor/TarveloAudioProcessor.h"
#include "skin/projection/ComponentRoutes.h"
#include "tools/skinkit/RouteFascia.h"
#include "tools/skinkit/SurfaceInventoryMeasurer.h"

#include <benchmark/benchmark.h>

#include <memory>

// Component routes for 203 measured surfaces over a fascia of real widgets filled to 600
// components: the construction the editor runs when it installs the projected fascia, and one
// resolve, which a hit test runs for every control.
namespace
{
using tarvelo::skin::r25::ComponentRoutes;

constexpr int kTreeSize = 600;

struct RoutesRig
{
    RoutesRig()
    {
        environment.model = &processor;
        environment.parameters = &processor.getParameterTree();
        fascia = std::make_unique<tarvelo::skin::kit::RouteFascia> (environment, processor);
        fascia->fillTo (kTreeSize);
        measured = tarvelo::skin::kit::measureInventory (*fascia, processor.getParameterTree(),
                                                         tarvelo::skin::kit::currentInventoryPlan());
        routes = build();
    }

    std::unique_ptr<ComponentRoutes> build()
    {
        return std::make_unique<ComponentRoutes> (*fascia, processor.getParameterTree(), measured.inventory, measured.projection);
    }

    // The id of the surface named after a component.
    juce::String idOf (const juce::String& name) const
    {
        for (const auto& route : routes->getRoutes())
            if (route.name == name || route.ref == name)
                return route.id;
        return {};
    }

    TarveloAudioProcessor processor;
    tarvelo::ui::ControlEnvironment environment;
    std::unique_ptr<tarvelo::skin::kit::RouteFascia> fascia;
    tarvelo::skin::kit::MeasuredInventory measured;
    std::unique_ptr<ComponentRoutes> routes;
};

RoutesRig& rig()
{
    static RoutesRig instance;
    return instance;
}

void buildRoutes (benchmark::State& state)
{
    auto& r = rig();
    for (auto _ : state)
    {
        auto routes = r.build();
        benchmark::DoNotOptimize (routes.get());
    }
    state.counters["components"] = static_cast<double> (r.fascia->countComponents());
    state.counters["surfaces"] = static_cast<double> (r.routes->size());
}

// range 0: a knob inside an effect strip; 1: the LFO curve, whose parameters follow the panel.
void resolveRoute (benchmark::State& state)
{
    auto& r = rig();
    const auto id = r.idOf (state.range (0) == 0 ? "delay.time" : "DSP-011");
    for (auto _ : state)
    {
        auto target = r.routes->resolve (id);
        benchmark::DoNotOptimize (target.component.getComponent());
    }
}

BENCHMARK (buildRoutes)->Unit (benchmark::kMillisecond);
BENCHMARK (resolveRoute)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
} // namespace
