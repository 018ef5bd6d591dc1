#pragma once

// The four spacings of a branch, shared by the branches that use them.

#include "Corvalin/Formats/FormatObject.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class XProperty;

/// The four spacings of a branch (spacing style members 0xF).
class CSpacingFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0xf;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciSpacingFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    double m_top = 0.0;
    double m_bottom = 0.0;
    double m_horizontal = 0.0;
    double m_vertical = 0.0;

private:
    using CFormatObject::CFormatObject;
};

} // namespace kvx
