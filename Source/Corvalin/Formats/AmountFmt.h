#pragma once

// A number format, shared by the amount styles that give it, and the project's default one.

#include "Corvalin/Formats/FormatObject.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/FileVersions.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class XEnvironment;
class XProperty;

/// Files written for this version or earlier have no leading-digits record (in number and
/// money formats alike).
inline constexpr int leadingDigitsVersion = fileVersion7Beta;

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
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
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

} // namespace kvx
