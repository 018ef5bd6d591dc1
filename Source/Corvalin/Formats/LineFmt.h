#pragma once

// A line's pattern, direction code, colour and width, shared by the line styles that name them.

#include "Corvalin/Formats/FormatObject.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class XProperty;

/// A line: pattern, direction code, colour and width (line style members 0xF).
class CLineFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0xf;
    static constexpr std::int32_t noLinePattern = 5;
    static constexpr double noLineWidth = 1.0 / 72;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciLineFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::int32_t m_pattern = 0;
    std::uint32_t m_color = 0;
    double m_width = 0.0;
    std::int8_t m_direction = 0;

private:
    using CFormatObject::CFormatObject;
};

} // namespace kvx
