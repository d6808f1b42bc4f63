// The CIE colour-matching functions at 1 nm, read from the library's data
// folder, and what the tests derive from them independently of the library.
#pragma once

#include <array>
#include <vector>

struct CmfRow {
    int nm;
    double x, y, z;
};

// The whole table, 360 nm .. 830 nm; empty when the file cannot be read.
const std::vector<CmfRow>& Cmf(bool tenDegree);

// Chromaticity x, y of the spectral colour at `nm`.
std::array<double, 2> SpectralXy(bool tenDegree, int nm);

// CIE 1960 u, v of the Planckian radiator at `mk` MK^-1 (0 = the lambda^-4
// limit) and the slope du/dv of the line normal to the locus there; 360 nm
// to 830 nm at 1 nm, c2 = 1.4388e-2 m K, the derivative by central
// difference.
std::array<double, 3> PlanckianUvt(bool tenDegree, double mk);
