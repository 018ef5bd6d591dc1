#pragma once
// CPrintDlgInfo: what the caller of the print dialog knows of what it prints, as five one-bit
// flags (the first two unused): the project's first hierarchy holds fewer than two charts,
// the current chart fewer than two sub-charts, the page settings fit the chart on one page.

#include <cstdint>

namespace kvx {

struct CPrintDlgInfo
{
    std::uint8_t m_bits = 0;

    static constexpr std::uint8_t kFewCharts = 0x4;
    static constexpr std::uint8_t kFewSubCharts = 0x8;
    static constexpr std::uint8_t kOnePage = 0x10;

    bool Has(std::uint8_t bit) const { return (m_bits & bit) != 0; }
    void Set(std::uint8_t bit, bool on) { m_bits = on ? (m_bits | bit) : (m_bits & ~bit); }
};

} // namespace kvx
