// CZTField: the rectangle its in-place editor needs, handed to the box, which lays itself out
// around it.

#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Elements/ChartViewLink.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Views/ZTEditorMaker.h"

namespace kvx {

namespace {

/// The box layout that holds `item`: the layout of the item's cell; none for an item in no
/// cell.
kvxl6::ILSBoxLayout *ztFieldEditLayoutOf(kvxl6::ILSItem *item)
{
    kvxl6::ILSInfo *parent = item ? item->GetParent() : nullptr;
    auto *cell = dynamic_cast<kvxl6::ILSCell *>(parent);
    return cell ? cell->GetPosition(nullptr, nullptr) : nullptr;
}

} // namespace

void CZTField::SetEditRect(CZTView *view, CDRect rect, bool logical)
{
    CZTContentBox *box = GetContentBox();
    if (!box)
        return;
    IElementHost *chart = box->GetChart();
    if (logical && chart)
        rect = chart->LPtoABS(rect);
    CZTBoxLayoutInfo *info = GetBoxLayoutInfo();
    kvxl6::ILSBoxLayout *layout = ztFieldEditLayoutOf(info ? info->GetEditItem() : nullptr);
    // The view the chart is edited in is the one the editor runs in.
    (void)view;
    box->SetEditLayout(chart ? chart->ViewLink().GetEditView() : nullptr, this, rect, false,
                       layout);
}

CZTEditor *CZTField::CreateEditor(CZTView *view)
{
    if (!m_field || m_field->GetType() == ftPicture)
        return nullptr;
    const bool smart = (m_field->GetSchema() & smartFieldBit) != 0;
    return CZTEditorMaker::Make(smart ? CZTEditorMaker::EEditorKind::SmartField
                                      : CZTEditorMaker::EEditorKind::Field,
                                this, view);
}

} // namespace kvx
