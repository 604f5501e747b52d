// The shapes in AVX2 registers against the scalar ones, lane by lane, bit for bit, at the inputs
// where a compare decides: phases exactly at dt, 1 - dt and a pulse's width (and a double either
// side), a step landing exactly on 1, increments of 0, negative, infinite or NaN, triangles at and
// past their clamps. Two NaNs give a NaN either way; which one's bits is left open.
#include "engine/voice/ShapeRegisters.h"

#include "engine/voice/BandLimitedShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kWidths[] { 0.5, 0.29, 0.15 };
constexpr std::size_t kResults = 9; // blep, blepNearEdge, three pulses, saw, triangle and its state, phase

struct Lanes
{
    double t[4], dt[4], triangle[4];
    double out[kResults][4];
};

QUORVANE_LANES_AVX2 void inRegisters (Lanes& l)
{
    using namespace shaperegisters;
    const auto t = _mm256_loadu_pd (l.t), dt = _mm256_loadu_pd (l.dt);
    auto tri = _mm256_loadu_pd (l.triangle);
    _mm256_storeu_pd (l.out[0], blep (t, dt));
    _mm256_storeu_pd (l.out[1], blepNearEdge (t, dt));
    for (std::size_t w = 0; w < 3; ++w)
        _mm256_storeu_pd (l.out[2 + w], pulse (t, dt, kWidths[w]));
    _mm256_storeu_pd (l.out[5], saw (t, dt));
    _mm256_storeu_pd (l.out[6], triangleStep (t, dt, tri));
    _mm256_storeu_pd (l.out[7], tri);
    _mm256_storeu_pd (l.out[8], phaseStep (t, dt));
}

void inScalars (const Lanes& l, double (&out)[kResults][4])
{
    for (std::size_t j = 0; j < 4; ++j)
    {
        const auto t = l.t[j], dt = l.dt[j];
        const auto blep = shapes::blepSelected (t, dt);
        out[0][j] = out[1][j] = blep;
        for (std::size_t w = 0; w < 3; ++w)
            out[2 + w][j] = shapes::pulseWaveSelected (t, dt, kWidths[w], blep);
        out[5][j] = -(2.0 * t - 1.0 - blep);
        const auto v = l.triangle[j] + 4.0 * dt * out[2][j];
        out[6][j] = out[7][j] = v < -1.0 ? -1.0 : 1.0 < v ? 1.0 : v;
        const auto moved = t + dt;
        out[8][j] = moved - (moved >= 1.0 ? 1.0 : 0.0);
    }
}

bool same (double a, double b)
{
    return (std::isnan (a) && std::isnan (b)) || std::memcmp (&a, &b, sizeof a) == 0;
}

std::vector<double> around (std::initializer_list<double> values)
{
    std::vector<double> out;
    for (const auto v : values)
        for (const auto x : { std::nextafter (v, -1.0e300), v, std::nextafter (v, 1.0e300) })
            out.push_back (x);
    return out;
}

TEST (ShapeRegistersTest, ComputeTheScalarShapesBitForBit)
{
    if (! lanes::hasAvx2())
        GTEST_SKIP() << "no AVX2 here";
    constexpr auto kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr auto kInf = std::numeric_limits<double>::infinity();
    const std::vector<double> increments { 0.01, 0.25, 1.0 / 48000.0, 0.21, 0.0, -0.0, -0.01, kNaN, kInf,
                                           std::numeric_limits<double>::denorm_min() };
    const std::vector<double> triangles { 0.0, 0.999, -0.999, 1.0, -1.0, kNaN };
    std::vector<Lanes> cases;
    Lanes next {};
    std::size_t lane = 0;
    const auto add = [&] (double t, double dt, double triangle) {
        next.t[lane] = t;
        next.dt[lane] = dt;
        next.triangle[lane] = triangle;
        if (++lane == 4)
        {
            cases.push_back (next);
            lane = 0;
        }
    };
    for (const auto dt : increments)
    {
        auto phases = around ({ 0.0, dt, 1.0 - dt, 0.5, 0.29, 0.15, 0.5 - dt, 0.5 + dt, 0.29 + dt, 0.15 + dt, 1.0 - 0.25, 1.0 });
        for (const auto odd : { -0.0, kNaN, kInf, -kInf, 1.0e300, -1.0e300, std::numeric_limits<double>::denorm_min() })
            phases.push_back (odd);
        for (std::size_t i = 0; i < phases.size(); ++i)
            add (phases[i], dt, triangles[i % triangles.size()]);
    }
    for (auto& c : cases)
    {
        double expected[kResults][4];
        inScalars (c, expected);
        inRegisters (c);
        for (std::size_t r = 0; r < kResults; ++r)
            for (std::size_t j = 0; j < 4; ++j)
                ASSERT_TRUE (same (c.out[r][j], expected[r][j]))
                    << "result " << r << " at t = " << c.t[j] << ", dt = " << c.dt[j] << ", triangle = " << c.triangle[j]
                    << ": " << c.out[r][j] << " against " << expected[r][j];
    }
}
} // namespace
} // namespace tarvelo::dsp
