// CZTField: drawing a field's value or picture in its cell, and what a selection of the
// field marks.

#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Tessarin/BoxContent/ZTCellTextKeep.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>

namespace kvx {

namespace {

/// The selection type of a picture selected inside its field.
constexpr int kPictureSelection = 3;

} // namespace

CDRect CZTField::GetDrawRect()
{
    CDRect rect;
    GetEditRect(rect);
    return rect;
}

bool CZTField::GetSelInfo(CSelectionInfo &info)
{
    if (IsPicture() && info.m_selection &&
        info.m_selection->GetSelectionType() == kPictureSelection) {
        info.m_kind = CSelectionInfo::skPictureField;
        info.m_rect = GetRealPictureRect();
    } else {
        info.m_kind = CSelectionInfo::skField;
        GetEditRect(info.m_rect);
    }
    CZTContentBox *head = GetContentBox();
    if (head && head->IsMRBInnerBox())
        head = head->GetContentHead();
    if (head && head->IsTruncated()) {
        const CDRect limit = IsAboveOrBelow() ? head->GetRect(false) : head->GetInnerRect(nullptr);
        info.m_rect.bottom = std::min(info.m_rect.bottom, limit.bottom);
    }
    return true;
}

void CZTField::RenderValue(zt::gfx::Canvas *canvas, CViewInfo *view)
{
    if (!m_field || !canvas)
        return;
    CZTContentBox *box = GetContentBox();
    const CDPoint cell = GetCellOrigin();
    const CDPoint at(GetTextOrigin().x + cell.x, GetTextOrigin().y + cell.y);
    const CDRect rect(at.x, at.y, at.x + GetTextSize().cx, at.y + GetTextSize().cy);

    if (GetFieldType() == ftPicture) {
        kvxpu::IPUPicture *picture = GetPicture();
        if (!picture)
            return;
        CZtImageStyle style(0);
        GetImageStyle(style);
        CorrectImageStyle(style);
        CShadowStyle shadow(0);
        GetImageShadow(shadow);
        CZTBoxStyle::DrawPicture(*canvas, view, rect, picture->GetImage(), style, &shadow, box);
        return;
    }

    RenderCellText(canvas, view);
}

void CZTField::ReadCellText(SZTCellText &out, CViewInfo *view)
{
    out.drawn = true;
    GetTextStyle(out.style);
    CorrectTextStyle(out.style);
    GetTextShadow(out.shadow);
    CZTContentBox *box = GetContentBox();
    out.value = !box || box->IsTemporary() ? GetFieldName()
                                           : GetFieldValueText(out.style.m_wordWrap != 0);
    GetLabel(out.prefix);
    // Formula values (a date among them) and tags are made anew at each paint, and so is
    // what a box under edit shows.
    out.keepable = box && !box->IsTemporary() && !box->GetEditMode() && !IsFormula() &&
                   !out.prefix.contains(QLatin1String("&["));
    GetLabelText(out.prefix);
    if (out.value.isEmpty() && box && box->GetEditMode() &&
        box->IsSelect(view ? view->GetSelection() : nullptr) &&
        !(view && view->IsMetafileOrPrinting()) && !IsFormula())
        out.value = u'<' + GetFieldName() + u'>';
}

void CZTField::GetCellTextMarks(CViewInfo *view, bool &clipped, int &first, int &count)
{
    CZTContentBox *box = GetContentBox();
    const bool editMode = box && box->GetEditMode();
    clipped = (IsTruncate() || (box && box->IsTruncated())) && !editMode;
    // A box under edit shows an empty value as the field's name in angle brackets, cut at
    // the box.
    if (editMode && !box->IsTemporary() && box->IsSelect(view ? view->GetSelection() : nullptr) &&
        !(view && view->IsMetafileOrPrinting()) && !IsFormula() && GetFieldValueText(false).isEmpty())
        clipped = true;
    count = 0;
    if (!GetEliminateSymbols(first, count))
        first = -1;
    // DrawCellText clamps the run to the drawn value: the run is set by the box layout from
    // an earlier value and may reach past a value that has since become shorter.
}

} // namespace kvx
