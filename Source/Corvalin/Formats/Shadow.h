#pragma once

// A shadow, shared by the boxes, lines, texts and pictures that cast it.

#include "Corvalin/Formats/FormatObject.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class XProperty;

/// A shadow (every member of a shadow style).
class CShadow final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x3f;
    static constexpr double defaultOffset = 1.0 / 18;
    static constexpr std::uint32_t defaultHighlight = 0xffffff;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciShadow; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::uint8_t m_style = 0;
    std::uint8_t m_direction = 0;
    std::uint32_t m_color = 0;
    std::uint32_t m_highlight = defaultHighlight;
    double m_offsetX = defaultOffset;
    double m_offsetY = defaultOffset;

private:
    using CFormatObject::CFormatObject;
    void resetToNoShadow();
};

} // namespace kvx
