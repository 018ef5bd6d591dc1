#pragma once

// The size, weight, effects and colour of a text, shared by the text styles that name them.

#include "Corvalin/Formats/FormatObject.h"
#include "Smorvale/Model/FileVersions.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class XProperty;

/// Files written for this version or earlier have no word-wrap record in a text format.
inline constexpr int textWordWrapVersion = fileVersion7Beta;

/// The size, weight, effects and colour of a text (text style members 0x3BE).
class CTextFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x3be;
    enum : std::uint16_t {
        effItalic = 0x100,
        effUnderline = 0x200,
        effStrikeOut = 0x400,
        effWordWrap = 0x800,
    };

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciTextFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::int32_t m_height = 0; ///< always zero or negative
    std::int32_t m_weight = 0;
    std::uint32_t m_color = 0;
    std::uint16_t m_effects = 0;
    std::uint8_t m_wordWrap = 0;

private:
    using CFormatObject::CFormatObject;
};

} // namespace kvx
