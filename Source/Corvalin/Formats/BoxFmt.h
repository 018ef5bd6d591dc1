#pragma once

// The border of a box or the frame of a picture, shared by the boxes and pictures that draw it.

#include "Corvalin/Formats/FormatObject.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class XEnvironment;
class XProperty;

/// Files written for this version or earlier have no box flags record.
inline constexpr int boxFlagsVersion = 532721;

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
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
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

} // namespace kvx
