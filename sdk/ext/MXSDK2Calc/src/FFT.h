// Radix-2 fast Fourier transform on split real / imaginary arrays (internal
// to libMXSDK2Calc).
//
// Forward transform X[k] = sum_n x[n] e^(-2 pi i k n / N), unscaled, in place
// and in natural order, N = 2^exponent. The transform is a depth-first
// radix-4 decimation in frequency (radix-2 where the exponent is odd)
// followed by a blocked bit-reversal permutation; it yields the same X[k]
// as the textbook radix-2 decimation in time up to rounding.
//
// Twiddle factors are computed once per size on first use and then only
// read, so any number of threads may transform at once.
#pragma once

// Whether the processor runs AVX2: the passes built for it are chosen at run
// time (no ifunc, so that the sanitizer builds start).
bool haveAvx2();

constexpr unsigned kFFTMinExponent = 6;
constexpr unsigned kFFTMaxExponent = 20;

// Forward transform of re + i im (N = 2^exponent values each). When
// `magnitude` is not null it receives |X[k]| for all N values; it may be the
// same array as `im`. 0 (data unchanged) when the exponent lies outside
// 6..20, else 1.
int CalcFFT(double* magnitude, double* re, double* im, unsigned exponent);

// Inverse transform: im is negated, the forward transform runs (with
// magnitudes), and magnitude, re and im are divided by N. re then holds the
// real part of the inverse, im the negated imaginary part. 0 (data
// unchanged) when the exponent lies outside 6..20, else 1.
int CalcIFFT(double* magnitude, double* re, double* im, int exponent);

// The forward transform without range check, for exponents 0..20. Returns
// false only when the twiddle table could not be allocated (data unchanged).
bool FFTForward(double* re, double* im, unsigned exponent);

// Forward transform of N = 2^exponent real samples x (exponent 1..20), in
// place, through the complex transform of the N/2 values x[2m] + i x[2m+1]
// and a split step: half the work of feeding x through CalcFFT.
// In: re[m] = x[2m], im[m] = x[2m+1] for m < N/2.
// Out: re[k] + i im[k] = X[k] for 0 < k < N/2; re[0] = X[0] and im[0] =
// X[N/2], both real. The other half is X[N-k] = conj X[k].
// False (data unchanged) for an exponent outside 1..20 or when a twiddle
// table could not be allocated.
bool FFTRealForward(double* re, double* im, unsigned exponent);
