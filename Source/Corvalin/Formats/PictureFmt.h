#pragma once

// How a picture is sized and placed, shared by the image styles that give it.

#include "Corvalin/Formats/FormatObject.h"
#include "Smorvale/Model/FileVersions.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class CDataHolder;
class XProperty;

/// Files written for this version or earlier keep a picture format as a placement word and one
/// size.
inline constexpr int pictureSizeVersion = fileVersion7Beta;

/// The sizing and placement members of an image style (members 0x2, 0x4, 0x8 and 0x100).
class CPictureFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x10e;
    enum : std::uint16_t {
        modeMask = 0x600,
        modeRectangle = 0x400, ///< size mode 0
        modeScale = 0x200,     ///< size mode 1
        modeNatural = 0x600,   ///< size mode 2
        aspectNotKept = 0x100,
        secondFlagOff = 0x800,
        alignmentMask = 0xff,
    };

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciPictureFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::uint16_t m_placement = modeRectangle;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;

private:
    using CFormatObject::CFormatObject;
};

/// The id of the picture format equal to the image style, made when none exists; -1 for none.
int PictureFmtIdIn(XProperty &imageStyle, CDataHolder &factory);

} // namespace kvx
