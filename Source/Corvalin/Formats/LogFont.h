#pragma once

// The face and character set of a font, shared by the text styles that name them.

#include "Corvalin/Formats/FormatObject.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace kvx {

class XProperty;

/// The face and character set of a font (text style members 0x1 and 0x40).
class CLogFont final : public CFormatObject
{
public:
    class Creator;
    static constexpr int faceLimit = 32;
    static constexpr std::int32_t Covered = 0x41;

    /// Whether `property` is a text style defining both covered members.
    static bool CanTake(const XProperty *property);
    /// The hash of a text style's covered members, equal to that of the matching object.
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciLogFont; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    QString m_face;
    std::uint8_t m_charSet = 0;

private:
    using CFormatObject::CFormatObject;
};

} // namespace kvx
