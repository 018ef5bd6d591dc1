#pragma once

// The shared formats of box borders, of number and money values and of sub-chart pages. Like
// every format object they take their value from a complete property, fill properties, match
// properties and are stored as tagged records (see FormatObjects.h). The number, money and page
// formats each have a subclass ending in 0 that only makes the project's default object from
// the project's environment.

#include <array>
#include <cstddef>
#include <cstdint>

#include "Corvalin/Formats/FormatObjects.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

namespace kvx {

class XEnvironment;

/// Files written for this version or earlier have no box flags record.
inline constexpr int boxFlagsVersion = 532721;
/// Files written for this version or earlier have no leading-digits record.
inline constexpr int leadingDigitsVersion = 458993;

/// The border of a box (box style members 0x3D) or the frame of a picture (image style
/// members 0x70).
class CBoxFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t BoxCovered = 0x3d;
    static constexpr std::int32_t ImageCovered = 0x70;
    enum : std::uint8_t {
        bfOuterFigure = 0x1,
    };
    /// The border pattern of old files that stands for a solid line.
    static constexpr std::int32_t oldSolidPattern = 5;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciBoxFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::int8_t m_shape = 1;
    std::int32_t m_borderStyle = 0;
    std::uint32_t m_borderColor = 0;
    std::int32_t m_borderPattern = 0;
    std::uint8_t m_boxFlags = 0;

private:
    using CFormatObject::CFormatObject;
};

/// A number format (every member of an amount style).
class CAmountFmt : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = CAmountStyle::AllMembers;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciAmountFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    /// Bits 1 and 2: the trailing-zero mode times 2.
    std::uint16_t m_display = 0;
    std::int16_t m_grouping = 0;
    CSeparatorText m_thousandsSeparator{}; ///< always zero-terminated
    std::int16_t m_decimals = 0;
    CSeparatorText m_decimalSeparator{}; ///< always zero-terminated
    std::int16_t m_negativeFormat = 0;
    std::int16_t m_leadingDigits = 0; ///< -1, 0 or a number of digits

protected:
    using CFormatObject::CFormatObject;
};

/// The project's default number format, from the locale of its environment.
class CAmountFmt0 final : public CAmountFmt
{
public:
    static XPtr<CDataCached> Make(CDataUnknown *holder, int id, const XEnvironment *environment);

private:
    CAmountFmt0(CDataUnknown *holder, int id, const XEnvironment *environment);
};

/// A money format (every member of a money style).
class CMoneyFmt : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = CMoneyStyle::AllMembers;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciMoneyFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::uint16_t m_display = 0; ///< bits 1 and 2: the trailing-zero mode times 2
    std::int16_t m_grouping = 0;
    CSeparatorText m_thousandsSeparator{}; ///< always zero-terminated
    std::int16_t m_decimals = 0;
    CSeparatorText m_decimalSeparator{}; ///< always zero-terminated
    std::int16_t m_negativeFormat = 0;
    std::int16_t m_positiveFormat = 0;
    CCurrencyText m_currencySymbol{}; ///< always zero-terminated
    std::int16_t m_leadingDigits = 0; ///< -1, 0 or a number of digits

protected:
    using CFormatObject::CFormatObject;
};

/// The project's default money format, from the locale of its environment.
class CMoneyFmt0 final : public CMoneyFmt
{
public:
    static XPtr<CDataCached> Make(CDataUnknown *holder, int id, const XEnvironment *environment);

private:
    CMoneyFmt0(CDataUnknown *holder, int id, const XEnvironment *environment);
};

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

/// The leading decimal integer of a locale answer ("3;0" gives 3), 0 when it starts with none.
int LeadingInteger(const QString &text);

} // namespace kvx
