#pragma once

#include "editor/artboard/ArtboardFixture.h"
#include "editor/controls/SyntheticMouse.h"
#include "editor/lfo/LfoPanel.h"
#include "parameters/ParameterLookup.h"

#include "support/ScopedWatchdog.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tarvelo::ui044::test
{
// Holds the processor's state mutex on another thread for its lifetime.
class StateMutexHeldElsewhere
{
public:
    explicit StateMutexHeldElsewhere (std::recursive_mutex& stateMutex)
        : holder ([this, &stateMutex] {
              const std::lock_guard<std::recursive_mutex> state (stateMutex);
              std::unique_lock<std::mutex> lock (m);
              held = true;
              cv.notify_all();
              cv.wait (lock, [this] { return released; });
          })
    {
        std::unique_lock<std::mutex> lock (m);
        cv.wait (lock, [this] { return held; });
    }

    ~StateMutexHeldElsewhere()
    {
        {
            const std::lock_guard<std::mutex> lock (m);
            released = true;
        }
        cv.notify_all();
        holder.join();
    }

private:
    tarvelo::test::ScopedWatchdog watchdog { "the state mutex held on another thread", 10000 };
    std::mutex m;
    std::condition_variable cv;
    bool held = false, released = false;
    std::thread holder;
};

// A real processor, an artboard bound to it and an LFO panel built on the artboard's environment.
class LfoPanelFixture : public ui::test::ArtboardFixture
{
protected:
    using Shape = dsp::mod::EditableShape;

    LfoPanelFixture() { artboard->setUiModel (&processor); }

    static preview::Control control (const char* id)
    {
        return static_cast<preview::Control> (state::parameterIndexOf (juce::String (id)));
    }
    void set (const char* id, float normalised) { environment().setNormalisedValue (control (id), normalised); }
    ui::ControlEnvironment& environment() { return artboard->getEnvironment(); }

    std::unique_ptr<LfoPanel> makePanel (ui::ControlEnvironment& env)
    {
        auto made = std::make_unique<LfoPanel> (env, processor);
        made->setBounds (0, 0, 276, 468);
        return made;
    }

    // A shape unlike the default one.
    static Shape stepShape (float level)
    {
        Shape shape;
        shape.count = 3;
        shape.points[0] = { 0.0f, level, 0.0f, 1 };
        shape.points[1] = { 0.5f, -level, 0.0f, 1 };
        shape.points[2] = { 1.0f, level, 0.0f, 0 };
        return Shape::sanitize (shape);
    }

    // Inserts a point at time x (on the default time grid) and level 0, as a double click would.
    static void addPointAt (LfoGraph& graph, float x)
    {
        const auto plot = graph.getPlotArea();
        graph.addPointAt ({ plot.getX() + x * plot.getWidth(), plot.getCentreY() });
    }

    // Where point `index` of the graph's shape is drawn.
    static juce::Point<float> pointPosition (const LfoGraph& graph, int index)
    {
        const auto plot = graph.getPlotArea();
        const auto& p = graph.getShape().points[static_cast<std::size_t> (index)];
        return { plot.getX() + p.x * plot.getWidth(), plot.getCentreY() - p.y * plot.getHeight() * 0.5f };
    }

    std::unique_ptr<LfoPanel> panel = makePanel (environment());
};
} // namespace tarvelo::ui044::test
