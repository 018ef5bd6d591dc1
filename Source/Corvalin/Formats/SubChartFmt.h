#pragma once

// The page of a sub-chart, shared by the sub-charts that print on it, and the project's default
// one.

#include "Corvalin/Formats/FormatObject.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvx {

class XEnvironment;
class XProperty;

/// The page of a sub-chart (every member of a sub-chart style).
class CSubChartFmt : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x1ff73;
    /// The page flags bits the format keeps: centring and the print options.
    static constexpr std::uint16_t keptFlags = 0x13fb;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciSubChartFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::uint16_t m_pageFlags = 0;
    std::array<double, 4> m_margins{};
    std::array<double, 2> m_pageSize{};
    std::array<double, 2> m_chartOffset{}; ///< not stored in the file
    std::int16_t m_orientation = 0;
    std::int32_t m_paperCode = 0;        ///< a 16-bit paper code
    std::array<double, 2> m_paperSize{}; ///< 0 by 0 unless the paper code is 0
    std::array<double, 4> m_pageMargins{};
    double m_overlap = 0.0;
    std::int16_t m_pagesAcross = 0;
    std::int16_t m_pagesDown = 0;
    std::int16_t m_printScale = 0;
    /// Older files have no master scale; a page read from them prints master elements at 100%.
    std::int16_t m_masterScale = 100;

protected:
    using CFormatObject::CFormatObject;
};

/// The project's default page: landscape A4 on a metric locale, landscape Letter otherwise.
class CSubChartFmt0 final : public CSubChartFmt
{
public:
    static XPtr<CDataCached> Make(CDataUnknown *holder, int id, const XEnvironment *environment);

private:
    CSubChartFmt0(CDataUnknown *holder, int id, const XEnvironment *environment);
};

} // namespace kvx
