#pragma once

// One arrow head of a line style, shared by the lines that draw it.

#include "Corvalin/Formats/FormatObject.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class XProperty;

/// One arrow head of a line style: its start arrow when member 0x10 is defined, else its end
/// arrow (member 0x20).
class CArrowFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x30;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciArrowFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::uint8_t m_kind = 0;
    double m_height = 0.0;
    double m_length = 0.0;
    double m_offset = 0.0;

private:
    using CFormatObject::CFormatObject;
};

} // namespace kvx
