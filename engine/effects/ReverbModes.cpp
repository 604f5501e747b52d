#include "engine/effects/ReverbModes.h"

namespace tarvelo::dsp
{
// clang-format off
const std::array<ReverbMode, kReverbModeCount> kReverbModes { {
    //  name              size  late  early damp  drive early  trim
    { "GRAND HALL",       1.25f, 0.78f, 0.65f, 0.92f, 0.05f, 1.0f,  3.4581f },
    { "GLASS HALL",       1.2f,  0.8f,  0.7f,  1.08f, 0.05f, 0.95f, 3.3245f },
    { "STEEL PLATE",      0.92f, 1.0f,  0.45f, 1.12f, 0.03f, 0.55f, 3.1917f },
    { "STUDIO ROOM",      0.62f, 0.62f, 0.85f, 0.78f, 0.04f, 0.45f, 3.5985f },
    { "WOOD CHAMBER",     0.76f, 0.92f, 0.72f, 0.95f, 0.03f, 0.55f, 3.357f  },
    { "DRIFT SPACE",      1.7f,  0.88f, 0.42f, 0.9f,  0.02f, 1.45f, 3.0313f },
    { "ENSEMBLE",         1.62f, 0.9f,  0.42f, 1.02f, 0.02f, 1.35f, 3.02f   },
    { "AIR",              0.42f, 0.58f, 1.15f, 0.88f, 0.02f, 0.25f, 2.8298f },
    { "REFUGE",           1.36f, 0.95f, 0.92f, 0.68f, 0.12f, 0.75f, 2.7545f },
    { "DUST HALL",        1.25f, 0.92f, 0.72f, 0.72f, 0.23f, 0.9f,  2.9454f },
    { "RUST PLATE",       0.96f, 1.08f, 0.5f,  0.82f, 0.28f, 0.45f, 2.733f  },
    { "SILK PLATE",       1.08f, 1.1f,  0.35f, 0.98f, 0.0f,  0.75f, 3.0142f },
    { "VELVET ROOM",      0.72f, 0.96f, 0.68f, 0.94f, 0.0f,  0.42f, 3.2484f },
    { "SOFT DRIFT",       1.18f, 1.02f, 0.5f,  0.96f, 0.0f,  0.65f, 3.2562f },
    { "GATED",            0.78f, 0.65f, 0.35f, 0.92f, 0.08f, 0.2f,  2.7353f },
    { "STORM HALL",       1.26f, 0.9f,  0.65f, 0.78f, 0.18f, 0.9f,  3.1334f },
    { "SWIRL CHAMBER",    0.74f, 0.94f, 0.76f, 0.9f,  0.14f, 0.48f, 3.053f  },
    { "ORBIT",            1.0f,  0.95f, 0.55f, 1.0f,  0.1f,  0.6f,  3.1895f },
    { "VAULT",            2.05f, 1.08f, 0.35f, 0.94f, 0.02f, 1.4f,  2.6328f },
    { "ATRIUM",           2.28f, 0.98f, 0.32f, 0.9f,  0.03f, 1.65f, 2.5932f },
    { "RETRO CHAMBER",    0.82f, 0.98f, 0.82f, 0.82f, 0.1f,  0.52f, 3.0601f },
    { "RETRO HALL",       1.42f, 1.04f, 0.58f, 0.86f, 0.09f, 0.92f, 2.9935f },
} };
// clang-format on
} // namespace tarvelo::dsp
