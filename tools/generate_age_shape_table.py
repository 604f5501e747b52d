#!/usr/bin/env python3
"""Generates engine/output/AgeShapeTable.cpp: the age shaper curve and its running integral.

The curve is odd, monotonic, has slope 1 at 0 and compresses toward the ends. It passes exactly
through the anchor values below; the knots between them minimise the sum of squared third
differences (a smooth curvature), subject to the area that fixes the integral at the centre knot.
The integral is the trapezoid sum of the curve, computed in double as the shaper evaluates it.

Usage: generate_age_shape_table.py [output.cpp]   (default: engine/output/AgeShapeTable.cpp)
"""

import os
import sys

KNOTS = 257
CENTRE = 128
STEP = 937.5

# Anchors of the positive half, by offset from the centre knot.
ANCHORS = {
    0: 0.0,
    1: 937.50000000079,
    2: 1872.5176773234,
    8: 7456.0014679989,
    32: 29147.69493899,
    64: 56184.476242956,
    96: 80770.240890846,
    128: 102826.30785431,
}
# The one anchor of the negative half that is not the mirror of a positive one.
NEGATIVE_ANCHORS = {127: -937.49999999921}
CENTRE_INTEGRAL = -6548526001.0347

THIRD_DIFFERENCE = (-1.0, 3.0, -3.0, 1.0)


def solve_linear(matrix, rhs):
    """Gaussian elimination with partial pivoting on a dense system."""
    n = len(rhs)
    a = [row[:] + [rhs[i]] for i, row in enumerate(matrix)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(a[r][col]))
        a[col], a[pivot] = a[pivot], a[col]
        for r in range(col + 1, n):
            factor = a[r][col] / a[col][col]
            if factor:
                for j in range(col, n + 1):
                    a[r][j] -= factor * a[col][j]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        x[r] = (a[r][n] - sum(a[r][j] * x[j] for j in range(r + 1, n))) / a[r][r]
    return x


def positive_half():
    """Knots 0..128 of the positive half from the constrained least-squares problem."""
    unknown = [k for k in range(CENTRE + 1) if k not in ANCHORS]
    column = {k: i for i, k in enumerate(unknown)}
    n = len(unknown)

    # Third differences over the odd extension g(-k) = -g(k), as rows of A u - b.
    rows = []
    for start in range(-3, CENTRE - 2):
        row, rhs = {}, 0.0
        for offset, weight in enumerate(THIRD_DIFFERENCE):
            k = start + offset
            sign = -1.0 if k < 0 else 1.0
            k = abs(k)
            if k in column:
                row[column[k]] = row.get(column[k], 0.0) + weight * sign
            else:
                rhs -= weight * sign * ANCHORS[k]
        if row:
            rows.append((row, rhs))

    # Normal equations bordered by the area constraint (Lagrange multiplier in the last slot).
    size = n + 1
    matrix = [[0.0] * size for _ in range(size)]
    rhs = [0.0] * size
    for row, b in rows:
        for i, vi in row.items():
            rhs[i] += vi * b
            for j, vj in row.items():
                matrix[i][j] += vi * vj
    for i in range(n):
        matrix[i][n] = matrix[n][i] = 1.0
    area = -CENTRE_INTEGRAL / STEP
    rhs[n] = area - sum(v for k, v in ANCHORS.items() if 1 <= k < CENTRE) - ANCHORS[CENTRE] / 2
    solution = solve_linear(matrix, rhs)

    half = [0.0] * (CENTRE + 1)
    for k, v in ANCHORS.items():
        half[k] = v
    for k, i in column.items():
        half[k] = solution[i]
    return half, unknown


def full_table(half):
    shape = [0.0] * KNOTS
    for k in range(CENTRE + 1):
        shape[CENTRE - k] = -half[k]
        shape[CENTRE + k] = half[k]
    for i, v in NEGATIVE_ANCHORS.items():
        shape[i] = v
    return shape


def running_integral(shape):
    integral = [0.0]
    for i in range(KNOTS - 1):
        integral.append(integral[-1] + STEP * (shape[i] + shape[i + 1]) * 0.5)
    return integral


def build():
    half, unknown = positive_half()
    # The solve leaves a rounding residue in the centre integral: spread it over the free knots.
    for _ in range(4):
        residue = running_integral(full_table(half))[CENTRE] - CENTRE_INTEGRAL
        for k in unknown:
            half[k] += residue / STEP / len(unknown)
    shape = full_table(half)
    integral = running_integral(shape)
    check(shape, integral)
    return shape, integral


def check(shape, integral):
    assert all(shape[i + 1] > shape[i] for i in range(KNOTS - 1)), "not monotonic"
    assert all(abs(shape[CENTRE + k] + shape[CENTRE - k]) < 1e-8 for k in range(CENTRE + 1)), "not odd"
    second = [shape[i + 1] - 2 * shape[i] + shape[i - 1] for i in range(CENTRE + 1, KNOTS - 1)]
    assert all(d <= 0.0 for d in second), "not compressing toward the end"
    assert abs(integral[CENTRE] - CENTRE_INTEGRAL) < 1e-3, "centre integral off"
    assert min(integral) == integral[CENTRE], "centre integral is not the minimum"


def format_rows(values):
    text = ["%.17g" % v for v in values]
    lines = []
    for i in range(0, len(text), 4):
        lines.append("    " + ", ".join(text[i:i + 4]) + ",")
    return "\n".join(lines)


def render(shape, integral):
    return (
        "// Generated by tools/generate_age_shape_table.py; edit the script, not this file.\n"
        '#include "engine/output/AgeShapeTable.h"\n'
        "\n"
        "namespace tarvelo::dsp\n"
        "{\n"
        "const double kAgeShape[kAgeShapeKnots] = {\n"
        + format_rows(shape) + "\n"
        "};\n"
        "\n"
        "const double kAgeShapeIntegral[kAgeShapeKnots] = {\n"
        + format_rows(integral) + "\n"
        "};\n"
        "} // namespace tarvelo::dsp\n"
    )


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "engine", "output", "AgeShapeTable.cpp")
    shape, integral = build()
    with open(target, "w", encoding="ascii") as out:
        out.write(render(shape, integral))
    print("wrote %s (centre integral %.10g, end integral %.6g)" % (target, integral[CENTRE], integral[-1]))


if __name__ == "__main__":
    main()
