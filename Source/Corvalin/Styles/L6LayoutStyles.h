#pragma once

// The settings of version-6 box content layouts, which arrange the items of a box in a grid:
//
//   CL6BoxLayoutStyle (kind 48)  the grid of one layout: margins, row and column counts,
//                                sizes, vertical alignment and the number of record columns;
//   CL6CellStyle (kind 49)       one cell: its row and column span and a further setting;
//   CL6ItemStyle (kind 50)       one item in a cell: five options packed in one word, a
//                                picture, a hot-spot profile and a criteria;
//   CL6PosStyle (kind 51)        the version-6 layouts a position uses.

#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

/// The margins of a grid in inches, kept as one rectangle.
struct CL6Margins
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

class CL6BoxLayoutStyle : public virtual CStyle
{
public:
    /// Bit 0x800 belongs to no member.
    static constexpr std::int32_t AllMembers = 0xFFF;
    // The left margin comes before the top one here; the version-5 record has them reversed.
    enum : std::int32_t {
        mLeftMargin = 0x1,
        mTopMargin = 0x2,
        mRightMargin = 0x4,
        mBottomMargin = 0x8,
        mFirstExtraRows = 0x10,  ///< rows of the part addressed by row numbers -4 and -3
        mSecondExtraRows = 0x20, ///< rows of the part addressed by row numbers -2 and -1
        mRowCount = 0x40,        ///< rows of the main grid (row numbers 0 and up)
        mColumnCount = 0x80,
        mSizes = 0x100, ///< the size count and the size list together
        mVerticalAlign = 0x200,
        mRecordColumns = 0x400,
    };
    /// Margins closer than this (0.01 mm, in inches) are the same.
    static constexpr double marginTolerance = 0.0003937;
    static constexpr std::int32_t defaultVerticalAlign = 24;

    /// Margins 0, an empty array of sizes, vertical alignment 24 and one record column.
    explicit CL6BoxLayoutStyle(std::int32_t members);
    CL6BoxLayoutStyle(const CL6BoxLayoutStyle &other);
    CL6BoxLayoutStyle &operator=(const CL6BoxLayoutStyle &other);

    int GetAllMembers() const override { return AllMembers; }

    /// The number of rows of the part that `row` addresses.
    std::int32_t RowsOfPart(std::int32_t row) const;

    void IntersectMembers(const CL6BoxLayoutStyle &other);
    void AssignMembers(const CL6BoxLayoutStyle &other);
    void CompleteMembers(const CL6BoxLayoutStyle &other);
    bool EqualMembers(const CL6BoxLayoutStyle &other) const;
    void CopyMemberValues(const CL6BoxLayoutStyle &other, std::int32_t mask);

    std::int32_t m_members;
    CL6Margins m_margins;
    std::int32_t m_firstExtraRows = 0;
    std::int32_t m_secondExtraRows = 0;
    std::int32_t m_rowCount = 0;
    std::int32_t m_columnCount = 0;
    std::int32_t m_sizeCount = 0;
    XVariant m_sizes; ///< an array of doubles
    std::int32_t m_verticalAlign = defaultVerticalAlign;
    std::int32_t m_recordColumns = 1; ///< columns in which a box of several records lays them out
};

class CL6CellStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x7;
    // The bits run backwards through the members.
    enum : std::int32_t {
        mRowSpan = 0x1,
        mColumnSpan = 0x2,
        mCellSetting = 0x4,
    };

    explicit CL6CellStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CL6CellStyle(const CL6CellStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CL6CellStyle &operator=(const CL6CellStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CL6CellStyle &other);
    void AssignMembers(const CL6CellStyle &other);
    void CompleteMembers(const CL6CellStyle &other);
    bool EqualMembers(const CL6CellStyle &other) const;
    void CopyMemberValues(const CL6CellStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_cellSetting = 0;
    std::int32_t m_columnSpan = 0; ///< 1 for a plain cell
    std::int32_t m_rowSpan = 0;    ///< 1 for a plain cell
};

class CL6ItemStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xFF;
    enum : std::int32_t {
        mOption1 = 0x1,
        mOption2 = 0x2, ///< whether an item that is not a field shows a picture
        mOption3 = 0x4,
        mPicture = 0x8,
        mHotSpot = 0x10,
        mOption4 = 0x20, ///< read when the layout of a box is built
        mOption5 = 0x40, ///< read when the borders of the items are collected
        mCriteria = 0x80,
    };
    /// Where the options stand in the option word; option 5 is stored inverted.
    static constexpr std::uint32_t option1Bit = 0x4000;
    static constexpr std::uint32_t option2Bit = 0x2000;
    static constexpr std::uint32_t option3Bit = 0x1000;
    static constexpr std::uint32_t option4Bit = 0x8000;
    static constexpr std::uint32_t option5InvertedBit = 0x10000;

    explicit CL6ItemStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CL6ItemStyle(const CL6ItemStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CL6ItemStyle &operator=(const CL6ItemStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    bool Option1() const { return m_options & option1Bit; }
    bool Option2() const { return m_options & option2Bit; }
    bool Option3() const { return m_options & option3Bit; }
    bool Option4() const { return m_options & option4Bit; }
    bool Option5() const { return !(m_options & option5InvertedBit); }
    // Each write sets or clears its own bit and leaves the rest of the word.
    void SetOption1(bool on) { setBit(option1Bit, on); }
    void SetOption2(bool on) { setBit(option2Bit, on); }
    void SetOption3(bool on) { setBit(option3Bit, on); }
    void SetOption4(bool on) { setBit(option4Bit, on); }
    void SetOption5(bool on) { setBit(option5InvertedBit, !on); }

    /// Options compare as truth values, references by identity.
    void IntersectMembers(const CL6ItemStyle &other);
    /// Takes the whole option word; the references are shared.
    void AssignMembers(const CL6ItemStyle &other);
    /// An option is taken into its own bit; the rest of the own word stays.
    void CompleteMembers(const CL6ItemStyle &other);
    bool EqualMembers(const CL6ItemStyle &other) const;
    void CopyMemberValues(const CL6ItemStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::uint32_t m_options = 0;
    XPtr<kvxpu::IPUPicture> m_picture;
    XPtr<XObj> m_hotSpot;  ///< the profile the item opens
    XPtr<XObj> m_criteria; ///< the criteria whose condition the item depends on

private:
    void setBit(std::uint32_t bit, bool on) { m_options = on ? m_options | bit : m_options & ~bit; }
};

class CL6PosStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3;
    enum : std::int32_t {
        mBoxLayout = 0x1,
        mSecondBoxLayout = 0x2, ///< read by conditional formatting for positions of one kind
    };

    explicit CL6PosStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CL6PosStyle(const CL6PosStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CL6PosStyle &operator=(const CL6PosStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    /// A selection keeps a layout only when it is the same object everywhere.
    void IntersectMembers(const CL6PosStyle &other);
    /// Shares the layouts, never copies them.
    void AssignMembers(const CL6PosStyle &other);
    void CompleteMembers(const CL6PosStyle &other);
    /// Layouts compare by content; a defined but empty layout equals nothing, itself included.
    bool EqualMembers(const CL6PosStyle &other) const;
    void CopyMemberValues(const CL6PosStyle &other, std::int32_t mask);

    std::int32_t m_members;
    XPtr<kvxl6::ILSBoxLayout> m_boxLayout;
    XPtr<kvxl6::ILSBoxLayout> m_secondBoxLayout;
};

using CL6BoxLayoutStyleProp = CPropT<CL6BoxLayoutStyle, xpL6BoxLayoutStyle>;
using CL6CellStyleProp = CPropT<CL6CellStyle, xpL6CellStyle>;
using CL6ItemStyleProp = CPropT<CL6ItemStyle, xpL6ItemStyle>;
using CL6PosStyleProp = CPropT<CL6PosStyle, xpL6PosStyle>;

} // namespace kvx
