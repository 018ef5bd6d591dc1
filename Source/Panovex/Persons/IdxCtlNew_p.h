#pragma once
// What the directory grid's sources share: its constants and the small readings of the model
// it makes (persons of boxes, names, link fields, kept values, the order of two values).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstdint>

namespace kvx::idx_detail {

/// A box that shows no person of its own in the directory (a group's frame).
inline constexpr std::uint32_t kIdxHiddenBoxFlag = 0x20;
/// The kind of a co-manager box, whose person the record's main box lists.
inline constexpr int kIdxCoManagerKind = 1;
inline constexpr int kIdxRowHeight = 30;
inline constexpr int kIdxRowHeaderWidth = 24;
inline constexpr int kIdxDefaultWidth = 100;
inline constexpr int kIdxTextType = 1;
inline constexpr int kIdxNameType = 2;
inline constexpr int kIdxMoneyType = 3;
inline constexpr int kIdxAmountType = 4;
inline constexpr int kIdxPictureType = 5;
inline constexpr int kIdxDateType = 6;
/// The type word of a percentage: money shown with a per cent sign.
inline constexpr std::int32_t kIdxPercentSchema = 0x20B03;
/// The flag of a field definition whose values are links.
inline constexpr std::int32_t kIdxLinkFlag = 0x8;

inline CPerson *idxPersonOf(XChPerson *person)
{
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    return data ? data->AsPerson() : nullptr;
}

inline XChPerson *idxPersonOfBox(XChPosition *position)
{
    CPosition *box = CPosition::Of(position);
    XPtr<XChPerson> person;
    if (!box || !box->Record() || !box->Record()->GetPerson(&person))
        return nullptr;
    return person.Get(); // the record keeps it
}

inline bool idxIsLinkField(XChFieldDef &definition)
{
    CFieldDef *engine = CFieldDef::Of(&definition);
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
    return engine && engine->GetProp(&style, false) && (style.m_members & CFieldDefStyle::mLink) &&
           (style.m_flags & kIdxLinkFlag) != 0;
}

inline XVariant idxRawValue(XChFieldVal *value)
{
    XVariant held;
    if (CDataUnknown *data = value ? value->AsDataUnknown() : nullptr)
        data->GetValue(held);
    return held;
}

/// -1, 0 or 1: empty values last, numbers by size, texts without case.
inline int idxCompare(const XVariant &left, const XVariant &right)
{
    const bool leftEmpty = left.IsEmpty() || (left.GetKind() == xvText && left.GetText().isEmpty());
    const bool rightEmpty =
        right.IsEmpty() || (right.GetKind() == xvText && right.GetText().isEmpty());
    if (leftEmpty || rightEmpty)
        return leftEmpty == rightEmpty ? 0 : (leftEmpty ? 1 : -1);
    const auto number = [](const XVariant &value, double &out) {
        switch (value.GetKind()) {
        case xvInt:
            out = value.GetInt();
            return true;
        case xvMoney:
            out = double(value.GetMoney());
            return true;
        case xvAmount:
        case xvDate:
            out = value.GetDouble();
            return true;
        default:
            return false;
        }
    };
    double a = 0;
    double b = 0;
    if (number(left, a) && number(right, b))
        return a < b ? -1 : (a > b ? 1 : 0);
    const QString leftText = left.GetKind() == xvText ? left.GetText() : QString();
    const QString rightText = right.GetKind() == xvText ? right.GetText() : QString();
    const int order = QString::compare(leftText, rightText, Qt::CaseInsensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}


} // namespace kvx::idx_detail
