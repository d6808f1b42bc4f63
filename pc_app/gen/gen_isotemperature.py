#!/usr/bin/env python3
"""Writes src/core/ConstDataIsotemperature.inc: the isotemperature tables of
Chroma::ConstData (TC2_* for the CIE 1931 2-degree observer, TC10_* for the
CIE 1964 10-degree observer).

Row i belongs to the reciprocal colour temperature 10 * i mired (0..640).
U, V: CIE 1960 UCS chromaticity of the Planckian radiator there; C: the
negative of the locus slope dv/du (= du/dv of the isotemperature line).

Method (JIS Z 8725 / CIE 015 conventions): Planck's law with
c2 = 1.4388e-2 m K (row 0 is its limit for infinite temperature, a spectrum
proportional to lambda^-4), weighted with the colour-matching functions at
5 nm from 380 nm to 780 nm; the slope comes from the analytic derivative of
the spectrum with respect to the reciprocal temperature.

Rows listed in FIXED_ROWS are reference values of the same table that the
instrument's own software uses, made from slightly different data: the
computed rows differ from them by up to 3e-5 in u and v. So that those rows
hold exactly and the table stays smooth, the differences (reference -
computed) at the reference rows are interpolated by a natural cubic spline
in the mired value and added to every computed row; the reference rows
themselves are written as given. (libMXSDK2Calc's generator does the same
with four of these rows; the two tables agree to about 5e-6.)

Usage: gen_isotemperature.py CMF_2DEG.csv CMF_10DEG.csv OUTPUT.inc
       gen_isotemperature.py CMF_2DEG.csv CMF_10DEG.csv --check OUTPUT.inc
         (exit 0 only when OUTPUT.inc holds exactly what would be written)
The colour-matching functions are the CIE's 1 nm tables
(columns wavelength_nm,xbar,ybar,zbar), e.g. sdk/ext/MXSDK2Calc/data/.
"""
import csv
import math
import sys

C2_NM = 1.4388e-2 * 1e9 / 1e6  # c2 / (lambda T) = C2_NM * mired / lambda_nm

FIXED_ROWS = {
    # row: (u2, v2, c2, u10, v10, c10)
    0: (0.180046, 0.263577, -4.09562, 0.177107, 0.265867, -3.15533),
    1: (0.180638, 0.265948, -3.9133, 0.177827, 0.268099, -3.03964),
    10: (0.190312, 0.293293, -2.08544, 0.189114, 0.294169, -1.77276),
    20: (0.211423, 0.323126, -0.981592, 0.212334, 0.32323, -0.898173),
    32: (0.246345, 0.345901, -0.419941, 0.249088, 0.345857, -0.408008),
    40: (0.272179, 0.354069, -0.229137, 0.275373, 0.354072, -0.23059),
    62: (0.34353, 0.360531, 0.002674, 0.344483, 0.360769, -0.002267),
    64: (0.349746, 0.360483, 0.012722, 0.350279, 0.360752, 0.008108),
}


def load(path):
    rows = []
    with open(path, newline="") as f:
        for r in csv.DictReader(f):
            nm = float(r["wavelength_nm"])
            if 380 <= nm <= 780 and int(round(nm)) % 5 == 0:
                rows.append((nm, float(r["xbar"]), float(r["ybar"]), float(r["zbar"])))
    if len(rows) != 81:
        raise SystemExit("%s: expected 81 rows at 5 nm from 380 to 780 nm" % path)
    return rows


def table(cmf):
    out = []
    for i in range(65):
        mired = 10.0 * i
        X = Y = Z = dX = dY = dZ = 0.0
        for nm, xb, yb, zb in cmf:
            # Spectrum scaled by the mired value (chromaticity is scale-free),
            # so that the infinite-temperature row is finite.
            if mired == 0:
                s = nm ** -4 / C2_NM
                ds = -0.5 * nm ** -5
            else:
                x = C2_NM * mired / nm
                em = math.expm1(x)
                s = mired * nm ** -5 / em
                ds = nm ** -5 * (em - x * (em + 1.0)) / (em * em)
            X += s * xb; Y += s * yb; Z += s * zb
            dX += ds * xb; dY += ds * yb; dZ += ds * zb
        d = X + 15 * Y + 3 * Z
        dd = dX + 15 * dY + 3 * dZ
        u, v = 4 * X / d, 6 * Y / d
        du = 4 * (dX * d - X * dd) / (d * d)
        dv = 6 * (dY * d - Y * dd) / (d * d)
        out.append([u, v, -dv / du])
    return out


def natural_spline(xs, ys):
    """Natural cubic spline through (xs, ys); returns a function."""
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    # Second derivatives M[0] = M[n-1] = 0; tridiagonal system for the rest.
    a = [0.0] * n; b = [1.0] * n; c = [0.0] * n; r = [0.0] * n
    for i in range(1, n - 1):
        a[i] = h[i - 1]; b[i] = 2 * (h[i - 1] + h[i]); c[i] = h[i]
        r[i] = 6 * ((ys[i + 1] - ys[i]) / h[i] - (ys[i] - ys[i - 1]) / h[i - 1])
    for i in range(1, n):
        w = a[i] / b[i - 1]
        b[i] -= w * c[i - 1]; r[i] -= w * r[i - 1]
    M = [0.0] * n
    for i in range(n - 2, 0, -1):
        M[i] = (r[i] - c[i] * M[i + 1]) / b[i]

    def f(x):
        k = max(0, min(n - 2, max(j for j in range(n - 1) if xs[j] <= x)))
        t0, t1 = xs[k + 1] - x, x - xs[k]
        return (M[k] * t0 ** 3 + M[k + 1] * t1 ** 3) / (6 * h[k]) + \
            (ys[k] / h[k] - M[k] * h[k] / 6) * t0 + (ys[k + 1] / h[k] - M[k + 1] * h[k] / 6) * t1
    return f


def corrected(t, references):
    rows = sorted(references)
    for col in range(3):
        f = natural_spline([10.0 * i for i in rows], [references[i][col] - t[i][col] for i in rows])
        for i in range(65):
            t[i][col] += f(10.0 * i)
    for i in rows:
        t[i] = list(references[i])
    return t


def main():
    args = sys.argv[1:]
    check = len(args) == 4 and args[2] == "--check"
    if check:
        del args[2]
    if len(args) != 3:
        raise SystemExit(__doc__)
    t2 = corrected(table(load(args[0])), {i: r[0:3] for i, r in FIXED_ROWS.items()})
    t10 = corrected(table(load(args[1])), {i: r[3:6] for i, r in FIXED_ROWS.items()})
    names = (("TC2_U", t2, 0), ("TC2_V", t2, 1), ("TC2_C", t2, 2),
             ("TC10_U", t10, 0), ("TC10_V", t10, 1), ("TC10_C", t10, 2))
    text = "// Generated by pc_app/gen/gen_isotemperature.py; do not edit.\n"
    for name, t, col in names:
        text += "const std::vector<double> %s = {\n" % name
        for i in range(0, 65, 3):
            text += "    " + ", ".join(repr(t[j][col]) for j in range(i, min(i + 3, 65))) + ",\n"
        text += "};\n"
    if check:
        with open(args[2]) as f:
            if f.read() != text:
                raise SystemExit("%s is not what the generator writes" % args[2])
        return
    with open(args[2], "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
