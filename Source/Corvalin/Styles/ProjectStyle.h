#pragma once

// The settings that hold for a whole chart file (kind 23): what the views show, whether
// formulas recalculate, whether field definitions may be changed, texts that reports use and
// the fields that identify a record. The project carries one; the application reads single
// members by asking for their bit and writes them back through undoable commands.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

class CProjectStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3fffff;
    // The bits do not follow the order in which the members are kept.
    enum : std::int32_t {
        mShowSymbols = 0x1,
        mSetting2 = 0x2,
        mShowHiddenBoxes = 0x4,
        mShowHiddenLines = 0x8,
        mShowPageLines = 0x10,
        mShowHiddenFields = 0x20,
        mAutoRecalc = 0x40,
        mText5 = 0x80,
        mText1 = 0x100,
        mReportTitle = 0x200,
        mText3 = 0x400,
        mText4 = 0x800,
        mPlainEmbedded = 0x1000,
        mSetting9 = 0x2000,
        mSetting10 = 0x4000,
        mEmbeddedDrawingMode = 0x8000,
        mShowRuler = 0x10000,
        mShowGrid = 0x20000,
        mShowComments = 0x40000,
        mFieldDefsLocked = 0x80000,
        mIdentifyingFields = 0x100000,
        mText7 = 0x200000,
    };
    /// The members kept as yes/no bytes.
    static constexpr std::int32_t byteMembers = 0xf707f;
    /// The members kept as values.
    static constexpr std::int32_t valueMembers = 0x300f80;

    /// The bytes and the drawing mode start at 0, the values empty.
    explicit CProjectStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CProjectStyle(const CProjectStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CProjectStyle &operator=(const CProjectStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CProjectStyle &other);
    void AssignMembers(const CProjectStyle &other);
    void CompleteMembers(const CProjectStyle &other);
    bool EqualMembers(const CProjectStyle &other) const;
    void CopyMemberValues(const CProjectStyle &other, std::int32_t mask);

    /// The values a new project starts with, every member defined: symbols, setting 2,
    /// setting 10 and comments on, the other switches off, the drawing mode -1 (the
    /// application decides), empty texts and an empty block of identifying fields.
    void SetNewProjectValues();

    /// The yes/no byte of a byte member bit, null for any other bit.
    std::uint8_t *ByteOf(std::int32_t member);
    const std::uint8_t *ByteOf(std::int32_t member) const;
    /// The value of a value member bit, null for any other bit.
    XVariant *ValueOf(std::int32_t member);
    const XVariant *ValueOf(std::int32_t member) const;

    std::int32_t m_members;
    // Fourteen yes/no bytes (0 or 1).
    std::uint8_t m_showSymbols = 0;
    std::uint8_t m_setting2 = 0;
    std::uint8_t m_showHiddenBoxes = 0;
    std::uint8_t m_showHiddenLines = 0;
    std::uint8_t m_showPageLines = 0;
    std::uint8_t m_showHiddenFields = 0;
    std::uint8_t m_autoRecalc = 0;
    std::uint8_t m_plainEmbedded = 0; ///< an embedded chart is drawn without its background
    std::uint8_t m_setting9 = 0;
    std::uint8_t m_setting10 = 0;
    std::uint8_t m_showRuler = 0;
    std::uint8_t m_showGrid = 0;
    std::uint8_t m_showComments = 0;
    std::uint8_t m_fieldDefsLocked = 0; ///< field definitions cannot be added, deleted or changed
    /// How an embedded chart is prepared for drawing; negative defers to the application.
    std::int32_t m_embeddedDrawingMode = 0;
    XVariant m_text1;
    XVariant m_reportTitle; ///< put in front of the reports' own titles when not empty
    XVariant m_text3;
    XVariant m_text4;
    XVariant m_text5;
    XVariant m_identifyingFields; ///< a block of bytes
    XVariant m_text7;
};

using CProjectStyleProp = CPropT<CProjectStyle, xpProjectStyle>;

} // namespace kvx
