#include "Tessarin/BoxContent/ZTField.h"

#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/Elements/ElementHost.h"

namespace kvx {

CZTField::CZTField(CZTContentBox *box, kvxl6::ILSField *item, CZTBoxLayoutInfo *info,
                   XChField *field)
    : CZTLabel(box, item, info)
    , m_id(item ? item->GetFieldDef(nullptr) : -1)
    , m_field(field)
{
    if (m_field)
        m_field->AddRef();
}

CZTField::~CZTField()
{
    if (m_field)
        m_field->Release();
}

int CZTField::GetFieldType() const
{
    if (!m_field || m_field->GetValueKind() == 0)
        return 0;
    return m_field->GetType();
}

XObj *CZTField::GetXObj()
{
    return m_field;
}

kvxl6::ILSField *CZTField::GetLSField() const
{
    // Asked at every measure of the field: the cast across the layout interfaces is
    // remembered for the item's class.
    return CachedCast<kvxl6::ILSField>(GetLSItem6());
}

bool CZTField::conditional() const
{
    return GetChart() && GetChart()->Flags().IsCondFormInUse();
}

void CZTField::GetTextStyle(CTextStyle &style)
{
    // The model field's look when it has one (a look answered without any property counts
    // as none: the field's design has no look of that kind); else the layout item's.
    CTextStyle own(CTextStyle::AllMembers);
    if (m_field && m_field->GetTextStyle(own, conditional()) && own.m_members != 0)
        style = own;
    else
        CZTLabel::GetTextStyle(style);
}

void CZTField::GetTextShadow(CShadowStyle &style)
{
    CShadowStyle own(CShadowStyle::AllMembers);
    if (m_field && m_field->GetShadowStyle(own, conditional()) && own.m_members != 0)
        style = own;
    else
        CZTLabel::GetTextShadow(style);
}

bool CZTField::GetImageStyle(CZtImageStyle &style)
{
    // A look that answers without any property set counts as none (a field whose design has
    // no picture look of its own).
    CZtImageStyle own(CZtImageStyle::AllMembers);
    if (m_field && m_field->GetPictureStyle(own, conditional()) && own.m_members != 0) {
        style = own;
        return true;
    }
    CZtImageStyle itemStyle(CZtImageStyle::AllMembers);
    if (GetLSItem6() && GetLSItem6()->GetImageStyle(itemStyle) && itemStyle.m_members != 0) {
        style = itemStyle;
        return true;
    }
    style = CZtImageStyle(0);
    return false;
}

void CZTField::GetImageShadow(CShadowStyle &style)
{
    CShadowStyle own(CShadowStyle::AllMembers);
    CShadowStyle itemShadow(CShadowStyle::AllMembers);
    if (m_field && m_field->GetPictureShadowStyle(own, conditional()) && own.m_members != 0)
        style = own;
    else if (GetLSItem6() && GetLSItem6()->GetImageShadow(itemShadow) && itemShadow.m_members != 0)
        style = itemShadow;
    else
        style = CShadowStyle(0);
}

bool CZTField::GetEliminateSymbols(int &first, int &second) const
{
    if (m_eliminateFirst < 0)
        return false;
    first = m_eliminateFirst;
    second = m_eliminateSecond;
    return m_eliminateSecond >= 0;
}

} // namespace kvx
