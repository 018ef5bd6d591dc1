#pragma once

// The record of one item of a standard profile (kind 29): a row of a label cell and a value
// cell with their backgrounds, the texts of an item without a field, and an icon before and
// after the field, each with the way it is shown and its shadow. The record owns those four
// display properties: they are never shared between records and never replaced, only copied
// into; the two icon sources are shared references.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

class CProfileItemStyle : public virtual CStyle
{
public:
    using PictureStyleProp = CPropT<CZtImageStyle, xpImageStyle>;
    using PictureShadowProp = CPropT<CShadowStyle, xpPictureShadow>;

    static constexpr std::int32_t AllMembers = 0x1fff;
    enum : std::int32_t {
        mItemFlag = 0x0001,
        mItemValue = 0x0002,
        mFirstBackground = 0x0004,
        mSecondBackground = 0x0008,
        mFirstText = 0x0010,
        mFirstSource = 0x0020,
        mSecondSource = 0x0040,
        mLastFlag = 0x0080,
        mFirstPictureStyle = 0x0100,
        mFirstPictureShadow = 0x0200,
        mSecondPictureStyle = 0x0400,
        mSecondPictureShadow = 0x0800,
        mSecondText = 0x1000,
    };
    /// The members held by value or shared; the rest are the four owned display properties.
    static constexpr std::int32_t plainMembers = 0x10ff;

    /// The word is masked; the texts and sources start empty, the backgrounds and the four
    /// display properties with their defaults.
    explicit CProfileItemStyle(std::int32_t members);
    CProfileItemStyle(const CProfileItemStyle &other);
    CProfileItemStyle &operator=(const CProfileItemStyle &other);
    ~CProfileItemStyle() override;

    int GetAllMembers() const override { return AllMembers; }

    /// The display properties are intersected whatever the words say, and lose their bit
    /// when nothing of them is left in common.
    void IntersectMembers(const CProfileItemStyle &other);
    void AssignMembers(const CProfileItemStyle &other);
    /// The display properties complete their own gaps whatever the words say.
    void CompleteMembers(const CProfileItemStyle &other);
    bool EqualMembers(const CProfileItemStyle &other) const;
    void CopyMemberValues(const CProfileItemStyle &other, std::int32_t mask);

    std::int32_t m_members;
    /// 1: label and value cells merged into one across both columns.
    std::uint8_t m_itemFlag = 0;
    std::int32_t m_itemValue = 0;
    CBackground m_firstBackground;  ///< the label cell
    CBackground m_secondBackground; ///< the value cell, or the one cell of a merged item
    XVariant m_firstText;           ///< shown in place of a field value by an item without a field
    XPtr<XObj> m_firstSource;       ///< the icon before the field; shared, compared by identity
    XPtr<PictureStyleProp> m_firstPictureStyle;   ///< owned
    XPtr<PictureShadowProp> m_firstPictureShadow; ///< owned
    XPtr<XObj> m_secondSource; ///< the icon after the field; shared, compared by identity
    XPtr<PictureStyleProp> m_secondPictureStyle;   ///< owned
    XPtr<PictureShadowProp> m_secondPictureShadow; ///< owned
    /// 1: the item's field value is hidden.
    std::uint8_t m_lastFlag = 0;
    XVariant m_secondText;

private:
    void makeDisplayProperties();
};

using CProfileItemStyleProp = CPropT<CProfileItemStyle, xpProfileItemStyle>;

} // namespace kvx
