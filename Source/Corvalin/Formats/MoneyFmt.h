#pragma once

// A money format, shared by the money styles that give it, and the project's default one.

#include "Corvalin/Formats/FormatObject.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class XEnvironment;
class XProperty;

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
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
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

} // namespace kvx
