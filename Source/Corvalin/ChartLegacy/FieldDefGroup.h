#pragma once

// ZTX::CFieldDefGroup: the reader of a chart file's field definitions (group 0x4005) in the
// older record layouts. Each definition's records stand in a group of their own, 0x4008 with
// 16-bit field numbers or 0x4017 with 32-bit ones. The first pass makes the definitions, with
// their legacy field numbers as ids; the second gives them their types, names, number
// formats and the project's options; the formulas are bound at the group's end, once every
// field they may name exists. Every change goes through the project's commands.
//
// The later groups find a definition by its legacy field number: FieldDefOf, or the keyed
// table keyedFieldDefs of the read.

#include "Corvalin/ChartFile/GroupHandler.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <map>

namespace kvx {
class XChFieldDef;
}

namespace ZTX {

class CZtxForm;

/// The branch layout style of the older files' (style, variant) pair; 0 for a pair they never
/// wrote.
int BranchStyleFromLegacy(int style, int variant);
/// The branch line flags of an older file's line code; 21 for a code it never wrote.
int BranchLinesFromLegacy(int code);

class CFieldDefGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x4005;
    static constexpr std::uint16_t fieldGroup16 = 0x4008; ///< a definition, 16-bit number
    static constexpr std::uint16_t fieldGroup32 = 0x4017; ///< a definition, 32-bit number
    /// The keyed table of the field definitions read, by legacy field number.
    static constexpr int keyedFieldDefs = 20;

    CFieldDefGroup();
    ~CFieldDefGroup() override;

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override;

    /// The field definition of this read with legacy field number `number`, null when the
    /// file made none (not a new reference; held until the read ends).
    static kvx::XChFieldDef *FieldDefOf(CReader &reader, std::int64_t number);

    /// The legacy formulas read so far, by field number (bound at the group's end).
    int FormulaCount() const { return int(m_forms.size()); }

private:
    void onFieldNumber(CReader &reader, std::uint16_t length, const char *data);
    void onFieldType(CReader &reader, std::uint16_t length, const char *data);
    void onFormula(CReader &reader, std::uint16_t length, const char *data);
    void onFieldName(CReader &reader, std::uint16_t length, const char *data);
    void onNumberFormat(CReader &reader, std::uint16_t length, const char *data);
    void onPictureSettings(CReader &reader, std::uint16_t length, const char *data);
    void onProjectOptions(CReader &reader, std::uint16_t length, const char *data);
    void bindFormulas(CReader &reader);
    kvx::XChFieldDef &current(CReader &reader) const;

    kvx::XPtr<kvx::XChFieldDef> m_current;
    std::map<std::int64_t, kvx::XPtr<CZtxForm>> m_forms; ///< by owner's field number
};

} // namespace ZTX
