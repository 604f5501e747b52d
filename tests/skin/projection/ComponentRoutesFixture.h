/*
 * Gives route tests a processor, a fascia of widgets bound to its parameters, and helpers that go
 * from measuring the fascia to building ComponentRoutes and looking up or resolving a route. The
 * processor, environment and fascia live for one test, and each helper works on their present
 * state. Measure before building, since build() takes its two documents from the measurement.
 */
#pragma once

#include "processor/TarveloAudioProcessor.h"
#include "skin/projection/ComponentRouteTables.h"
#include "skin/projection/ComponentRoutes.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/RouteFascia.h"
#include "tools/skinkit/SurfaceInventoryMeasurer.h"

#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::skin::r25::test
{
// A processor, a fascia of real widgets bound to it and the inventory measured from the fascia.
class ComponentRoutesFixture : public ::testing::Test
{
protected:
    // The environment is filled in first because the fascia is constructed from it.
    ComponentRoutesFixture()
    {
        environment.model = &processor;
        environment.parameters = &processor.getParameterTree();
        fascia = std::make_unique<kit::RouteFascia> (environment, processor);
    }

    juce::AudioProcessorValueTreeState& tree() { return processor.getParameterTree(); }

    kit::MeasuredInventory measure (const kit::InventoryPlan& plan = kit::currentInventoryPlan())
    {
        return kit::measureInventory (*fascia, tree(), plan);
    }

    std::unique_ptr<ComponentRoutes> build (const kit::MeasuredInventory& measured)
    {
        return std::make_unique<ComponentRoutes> (*fascia, tree(), measured.inventory, measured.projection);
    }

    // The route of the surface with that ref, or of the surface named after a component id.
    static const ComponentRoutes::Route& route (const ComponentRoutes& routes, const juce::String& refOrName)
    {
        // The first match wins, and the reference points into routes, which must outlive it. An
        // unknown name throws, so a misspelt one cannot pass unnoticed.
        for (const auto& r : routes.getRoutes())
            if (r.ref == refOrName || r.name == refOrName)
                return r;
        throw std::out_of_range (refOrName.toStdString());
    }

    static ComponentRoutes::Target resolveRoute (const ComponentRoutes& routes, const juce::String& refOrName)
    {
        return routes.resolve (route (routes, refOrName).id);
    }

    // id must name an existing parameter, as getParameter() returns null for others; the value
    // runs from 0 to 1.
    void setParameter (const char* id, float normalised) { tree().getParameter (id)->setValueNotifyingHost (normalised); }

    // Declaration order matters: the folder exists before the variable names it, and the variable
    // is set before the processor is constructed. Destruction runs backwards, so the fascia goes
    // before the processor it is bound to.
    tarvelo::test::ScopedTempFolder temp;
    tarvelo::test::ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    TarveloAudioProcessor processor;
    ui::ControlEnvironment environment;
    std::unique_ptr<kit::RouteFascia> fascia;
};
} // namespace tarvelo::skin::r25::test
