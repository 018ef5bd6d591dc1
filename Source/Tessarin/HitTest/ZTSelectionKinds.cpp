// The selection's tests of what it holds that ask the element classes: free lines and boxes,
// legend items, line labels, the fields' value types, hidden boxes and segments.

#include "Corvalin/Drawings/Drawing.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"

namespace kvx {

namespace {
template <class Test> bool zskAnyOf(const CZTElementList &list, Test test)
{
    for (CZTElement *element : list) {
        if (element && test(element))
            return true;
    }
    return false;
}

/// The value type of a field element's model field; 0 for another element or none.
int zskFieldType(CZTElement *element)
{
    auto *field = dynamic_cast<CZTField *>(element);
    return field && field->GetXField() ? field->GetFieldType() : 0;
}
} // namespace

bool CZTSelection::IsFreeLines(const CZTElementList &list)
{
    return zskAnyOf(list, [](CZTElement *element) {
        return element->GetType() == zteFreeObject && dynamic_cast<CZTFreeObjLine *>(element);
    });
}

bool CZTSelection::IsFreeBoxes(const CZTElementList &list)
{
    return zskAnyOf(list, [](CZTElement *element) {
        const int type = element->GetType();
        return (type == zteFreeObject || type == zteLineLabel) &&
               dynamic_cast<CZTFreeObjBox *>(element);
    });
}

bool CZTSelection::IsLegendItems(const CZTElementList &list)
{
    return zskAnyOf(list,
                    [](CZTElement *element) { return dynamic_cast<CZTLegendItem *>(element); });
}

bool CZTSelection::IsLineLabelsOnly() const
{
    if (m_elements.IsEmpty())
        return false;
    for (CZTElement *element : m_elements) {
        if (!dynamic_cast<CZTLineLabel *>(element))
            return false;
    }
    return true;
}

bool CZTSelection::HasPictureFields() const
{
    return zskAnyOf(m_elements, [](CZTElement *element) {
        auto *field = dynamic_cast<CZTField *>(element);
        return field && zskFieldType(field) == CZTField::ftPicture && field->GetPicture();
    });
}

bool CZTSelection::HasTextFields() const
{
    return zskAnyOf(m_elements, [](CZTElement *element) {
        const int type = zskFieldType(element);
        return type >= CZTField::ftText && type <= CZTField::ftNumber;
    });
}

bool CZTSelection::HasDateTimeFields() const
{
    return zskAnyOf(m_elements,
                    [](CZTElement *element) { return zskFieldType(element) == CZTField::ftDate; });
}

bool CZTSelection::HasTextAnywhere() const
{
    return zskAnyOf(GetSelectionList(), [](CZTElement *element) {
        if (zskFieldType(element) == CZTField::ftPicture)
            return false;
        switch (element->GetType()) {
        case zteBox:
        case zteTitle:
        case zteHeader:
        case zteField:
            return true;
        case zteFreeObject:
        case zteLineLabel: {
            auto *drawing = dynamic_cast<CDrawing *>(element->GetXObj());
            if (!drawing)
                return false;
            const int kind = drawing->Type();
            return kind == CDrawing::typeFreeText || kind == CDrawing::typeLabel ||
                   kind == CDrawing::typeDate || kind == CDrawing::typeLineLabel;
        }
        default:
            return false;
        }
    });
}

bool CZTSelection::hasShownOrHidden(bool hidden) const
{
    return zskAnyOf(m_elements, [hidden](CZTElement *element) {
        const int type = element->GetType();
        if (type == zteBox) {
            auto *box = dynamic_cast<CZTBox *>(element);
            return box && box->IsHidden() == hidden;
        }
        if (type == zteConnectorSegment) {
            auto *segment = dynamic_cast<CZTConnectorSegment *>(element);
            return segment && segment->IsHidden() == hidden;
        }
        return false;
    });
}

bool CZTSelection::HasHiddenObjects() const
{
    return hasShownOrHidden(true);
}

bool CZTSelection::HasShownObjects() const
{
    return hasShownOrHidden(false);
}

bool CZTSelection::GetFreeObjects(CZTElementList &list) const
{
    for (CZTElement *element : m_elements) {
        if (!element)
            continue;
        const int type = element->GetType();
        if ((type == zteFreeObject || type == zteLineLabel) && dynamic_cast<CZTFreeObj *>(element))
            list.AddTail(element);
    }
    return !list.IsEmpty();
}

} // namespace kvx
