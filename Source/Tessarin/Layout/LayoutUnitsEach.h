#pragma once

// Inches into layout units for several values at once: the same rounding as ToUnits, two
// values to an instruction where the processor has SSE2. A maker rounds its box, its outer
// rectangle and its nine spacings each pass; one at a time that is a dozen instructions a
// value.

#include "Tessarin/Layout/LayoutUnits.h"

#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvx::nsLayout {

#if defined(__SSE2__)
namespace detail {
/// ToUnits of inches[0] and inches[1] in the low two lanes (the others undefined).
inline __m128i toUnitsPair(const double *inches)
{
    const __m128d v =
        _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(inches), _mm_set1_pd(unitsPerInch)), _mm_set1_pd(0.5));
    const __m128i truncated = _mm_cvttpd_epi32(v);
    // Each lane's compare fills 64 bits: its low half taken for the lane's int.
    const __m128i above = _mm_shuffle_epi32(
        _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(truncated), v)), _MM_SHUFFLE(3, 3, 2, 0));
    const __m128i lowest = _mm_cmpeq_epi32(truncated, _mm_set1_epi32(INT_MIN));
    // All ones (minus one) where the truncation went up, as ToUnits subtracts it.
    return _mm_add_epi32(truncated, _mm_andnot_si128(lowest, above));
}
/// ToUnits of inches[0] to inches[3], in the four lanes.
inline __m128i toUnitsFour(const double *inches)
{
    return _mm_unpacklo_epi64(toUnitsPair(inches), toUnitsPair(inches + 2));
}
} // namespace detail
#endif

/// units[i] = ToUnits(inches[i]) for i below count.
inline void ToUnitsEach(const double *inches, int *units, int count)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(units + i), detail::toUnitsFour(inches + i));
    }
    for (; i + 2 <= count; i += 2)
        _mm_storel_epi64(reinterpret_cast<__m128i *>(units + i), detail::toUnitsPair(inches + i));
#endif
    for (; i < count; ++i)
        units[i] = ToUnits(inches[i]);
}

} // namespace kvx::nsLayout
