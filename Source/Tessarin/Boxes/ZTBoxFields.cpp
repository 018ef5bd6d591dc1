#include "Tessarin/Boxes/ZTBoxFields.h"

#include "Corvalin/Styles/PUPicture.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"

namespace kvx {

namespace box_fields {

constexpr int pictureFieldType = 5;

/// The layout info a sub-box element is searched through; none for any other element and for
/// a sub-box without one.
CZTBoxLayoutInfo *subBoxLayout(CZTBoxElement *element)
{
    auto *subBox = dynamic_cast<CZTSubBox *>(element);
    return subBox ? subBox->GetSubBoxLayoutInfo() : nullptr;
}

bool isSubBox(CZTBoxElement *element)
{
    return dynamic_cast<CZTSubBox *>(element) != nullptr;
}

/// The element taken as the wanted kind of a keyboard walk; none for another kind.
CZTLabel *asWanted(CZTBoxElement *element, bool fieldsOnly)
{
    if (fieldsOnly)
        return dynamic_cast<CZTField *>(element);
    return dynamic_cast<CZTLabel *>(element);
}

bool isPictureField(CZTBoxElement *element)
{
    auto *field = dynamic_cast<CZTField *>(element);
    return field && field->GetFieldType() == pictureFieldType;
}

/// One step of a keyboard walk over a plain element: the element when `current` was passed
/// before it, else none (marking `found` when the element is `current`).
CZTLabel *walkStep(CZTBoxElement *element, const CZTLabel *current, bool fieldsOnly,
                   bool &found)
{
    CZTLabel *wanted = asWanted(element, fieldsOnly);
    if (found && wanted)
        return wanted;
    if (wanted == current)
        found = true;
    return nullptr;
}

} // namespace box_fields

CZTBoxLayoutInfo *CZTBoxFields::layoutOf(CZTBoxLayoutInfo *info) const
{
    return info ? info : m_box.GetBoxLayoutInfo();
}

CZTField *CZTBoxFields::GetField(XChField *modelField, CZTBoxLayoutInfo *info) const
{
    if (CZTBoxLayoutInfo *layout = layoutOf(info)) {
        for (CZTBoxElement *element : layout->GetElementList()) {
            if (box_fields::isSubBox(element)) {
                CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element);
                if (CZTField *hit = inner ? GetField(modelField, inner) : nullptr)
                    return hit;
                continue;
            }
            auto *field = dynamic_cast<CZTField *>(element);
            if (field && field->GetXField() == modelField)
                return field;
        }
    }
    for (CZTBox *record : m_box.GetMRBChildList()) {
        if (CZTField *hit = CZTBoxFields(*record).GetField(modelField))
            return hit;
    }
    return nullptr;
}

CZTField *CZTBoxFields::GetPictureField(const zt::IZtImage *image, CZTBoxLayoutInfo *info) const
{
    CZTBoxLayoutInfo *layout = layoutOf(info);
    if (!layout || !image)
        return nullptr;
    for (CZTBoxElement *element : layout->GetElementList()) {
        if (box_fields::isSubBox(element)) {
            CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element);
            if (CZTField *hit = inner ? GetPictureField(image, inner) : nullptr)
                return hit;
            continue;
        }
        if (!box_fields::isPictureField(element))
            continue;
        auto *field = static_cast<CZTField *>(element);
        kvxpu::IPUPicture *picture = field->GetPicture();
        if (picture && picture->GetImage() == image)
            return field;
    }
    return nullptr;
}

CZTLabel *CZTBoxFields::GetLabel(short order, CZTBoxLayoutInfo *info) const
{
    if (CZTBoxLayoutInfo *layout = layoutOf(info)) {
        for (CZTBoxElement *element : layout->GetElementList()) {
            if (box_fields::isSubBox(element)) {
                CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element);
                if (CZTLabel *hit = inner ? GetLabel(order, inner) : nullptr)
                    return hit;
                continue;
            }
            auto *label = dynamic_cast<CZTLabel *>(element);
            if (label && element->GetType() == zteLabel && label->GetOrder() == order)
                return label;
        }
    }
    for (CZTBox *record : m_box.GetMRBChildList()) {
        if (CZTLabel *hit = CZTBoxFields(*record).GetLabel(order))
            return hit;
    }
    return nullptr;
}

std::vector<CZTLabel *> CZTBoxFields::GetLabels(CZTBoxLayoutInfo *info) const
{
    std::vector<CZTLabel *> labels;
    if (CZTBoxLayoutInfo *layout = layoutOf(info)) {
        for (CZTBoxElement *element : layout->GetElementList()) {
            if (box_fields::isSubBox(element)) {
                if (CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element)) {
                    const std::vector<CZTLabel *> held = GetLabels(inner);
                    labels.insert(labels.end(), held.begin(), held.end());
                }
                continue;
            }
            if (element->GetType() == zteLabel)
                if (auto *label = dynamic_cast<CZTLabel *>(element))
                    labels.push_back(label);
        }
    }
    for (CZTBox *record : m_box.GetMRBChildList()) {
        const std::vector<CZTLabel *> held = CZTBoxFields(*record).GetLabels();
        labels.insert(labels.end(), held.begin(), held.end());
    }
    return labels;
}

CZTField *CZTBoxFields::GetFirstField(CZTBoxLayoutInfo *info) const
{
    CZTBoxLayoutInfo *layout = layoutOf(info);
    if (!layout)
        return nullptr;
    for (CZTBoxElement *element : layout->GetElementList()) {
        if (box_fields::isSubBox(element)) {
            CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element);
            if (CZTField *hit = inner ? GetFirstField(inner) : nullptr)
                return hit;
            continue;
        }
        if (auto *field = dynamic_cast<CZTField *>(element))
            return field;
    }
    return nullptr;
}

CZTField *CZTBoxFields::GetLastField(CZTBoxLayoutInfo *info) const
{
    CZTBoxLayoutInfo *layout = layoutOf(info);
    if (!layout)
        return nullptr;
    CZTBoxElementList &elements = layout->GetElementList();
    for (auto at = elements.GetTailPosition(); at;) {
        CZTBoxElement *element = elements.GetPrev(at);
        if (box_fields::isSubBox(element)) {
            CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element);
            if (CZTField *hit = inner ? GetLastField(inner) : nullptr)
                return hit;
            continue;
        }
        if (auto *field = dynamic_cast<CZTField *>(element))
            return field;
    }
    return nullptr;
}

CZTBox &CZTBoxFields::travelStart(bool acrossRecords, CZTBoxLayoutInfo *&info) const
{
    CZTBox *start = &m_box;
    if (acrossRecords && m_box.IsMRBInnerBox() && !m_box.IsIntermediate()) {
        if (CZTBox *head = static_cast<CZTMRBInnerBox &>(m_box).GetMRBHeadBox())
            start = head;
    }
    if (!info)
        info = start->GetBoxLayoutInfo();
    return *start;
}

CZTLabel *CZTBoxFields::GetNextLabelOrField(const CZTLabel *current, bool acrossRecords,
                                            CZTBoxLayoutInfo *info, bool *found, int depth,
                                            bool fieldsOnly) const
{
    CZTBox &start = travelStart(acrossRecords, info);
    bool ownFound = false;
    bool &passed = found ? *found : ownFound;
    const CZTBoxFields startFields(start);
    if (info) {
        for (CZTBoxElement *element : info->GetElementList()) {
            if (box_fields::isSubBox(element)) {
                CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element);
                if (CZTLabel *hit = inner ? startFields.GetNextLabelOrField(
                                                current, acrossRecords, inner, &passed, 1,
                                                fieldsOnly)
                                          : nullptr)
                    return hit;
                continue;
            }
            if (CZTLabel *hit = box_fields::walkStep(element, current, fieldsOnly, passed))
                return hit;
        }
    }
    if (!acrossRecords || depth != 1)
        return nullptr;
    for (CZTBox *record : start.GetMRBChildList()) {
        // A record box is walked with its own layout info only: without one it would travel
        // from its head box again.
        CZTBoxLayoutInfo *recordInfo = record->GetBoxLayoutInfo();
        if (record->IsIntermediate() || !recordInfo)
            continue;
        if (CZTLabel *hit = CZTBoxFields(*record).GetNextLabelOrField(
                current, acrossRecords, recordInfo, &passed, 2, fieldsOnly))
            return hit;
    }
    return nullptr;
}

CZTLabel *CZTBoxFields::GetPrevLabelOrField(const CZTLabel *current, bool acrossRecords,
                                            CZTBoxLayoutInfo *info, bool *found, int depth,
                                            bool fieldsOnly) const
{
    CZTBox &start = travelStart(acrossRecords, info);
    bool ownFound = false;
    bool &passed = found ? *found : ownFound;
    if (acrossRecords && depth == 1) {
        CZTBoxList &records = start.GetMRBChildList();
        for (auto at = records.GetTailPosition(); at;) {
            CZTBox *record = records.GetPrev(at);
            CZTBoxLayoutInfo *recordInfo = record->GetBoxLayoutInfo();
            if (record->IsIntermediate() || !recordInfo)
                continue;
            if (CZTLabel *hit = CZTBoxFields(*record).GetPrevLabelOrField(
                    current, acrossRecords, recordInfo, &passed, 2, fieldsOnly))
                return hit;
        }
    }
    if (!info)
        return nullptr;
    const CZTBoxFields startFields(start);
    CZTBoxElementList &elements = info->GetElementList();
    for (auto at = elements.GetTailPosition(); at;) {
        CZTBoxElement *element = elements.GetPrev(at);
        if (box_fields::isSubBox(element)) {
            CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element);
            if (CZTLabel *hit = inner ? startFields.GetPrevLabelOrField(current, acrossRecords,
                                                                        inner, &passed, 1,
                                                                        fieldsOnly)
                                      : nullptr)
                return hit;
            continue;
        }
        if (CZTLabel *hit = box_fields::walkStep(element, current, fieldsOnly, passed))
            return hit;
    }
    return nullptr;
}

bool CZTBoxFields::HasPictureField(CZTBoxLayoutInfo *info) const
{
    CZTBoxLayoutInfo *layout = layoutOf(info);
    if (!layout)
        return false;
    for (CZTBoxElement *element : layout->GetElementList()) {
        if (box_fields::isSubBox(element)) {
            CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element);
            if (inner && HasPictureField(inner))
                return true;
            continue;
        }
        if (box_fields::isPictureField(element))
            return true;
    }
    return false;
}

CZTField *CZTBoxFields::GetSinglePictureField() const
{
    CZTBoxLayoutInfo *layout = m_box.GetBoxLayoutInfo();
    if (!layout)
        return nullptr;
    CZTField *single = nullptr;
    for (CZTBoxElement *element : layout->GetElementList()) {
        if (!box_fields::isPictureField(element))
            continue;
        if (single)
            return nullptr;
        single = static_cast<CZTField *>(element);
    }
    return single;
}

bool CZTBoxFields::HasTextFieldOrLabel(CZTBoxLayoutInfo *info) const
{
    CZTBoxLayoutInfo *layout = layoutOf(info);
    if (!layout)
        return false;
    for (CZTBoxElement *element : layout->GetElementList()) {
        if (box_fields::isSubBox(element)) {
            CZTBoxLayoutInfo *inner = box_fields::subBoxLayout(element);
            if (inner && HasTextFieldOrLabel(inner))
                return true;
            continue;
        }
        if (element->GetType() == zteLabel && dynamic_cast<CZTLabel *>(element))
            return true;
        if (auto *field = dynamic_cast<CZTField *>(element)) {
            const int type = field->GetFieldType();
            if (type != box_fields::pictureFieldType && type != 0)
                return true;
        }
    }
    return false;
}

} // namespace kvx
