// The chart model's changes of version-6 grid layouts: the layout a box's position uses taken
// as an editable copy, one item of it changed and the copy written back to the position as one
// step, the colour the most borders of some items have, and the mark of a field's item in a
// layout that is still being built.

#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelGrid_p.h"

#include <map>

namespace kvx {

namespace {

/// The hint of a change after which the chart's boxes are laid out anew.
constexpr int kModelGridRelayoutHint = 6;
/// A position's flag of a multi-record box: its records use the layout of part 2.
constexpr std::uint32_t kModelGridMultiRecordFlag = 0x400000;
/// A border colour that is none.
constexpr std::uint32_t kModelGridNoColour = 0xFF000000;

} // namespace

namespace model_grid {

XChPosition *LayoutPositionOf(CZTBox *box)
{
    if (!box)
        return nullptr;
    if (box->IsMRBInnerBox())
        if (CZTBox *head = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox())
            box = head;
    return box->GetXPosition();
}

kvxl6::ILSItem *EditableItemAt(kvxl6::ILSItem *shown, kvxl6::ILSBoxLayout *editable,
                               XChPosition *position, XPtr<kvxl6::ILSItem> &hold)
{
    hold.Release();
    auto *cell = shown ? dynamic_cast<kvxl6::ILSCell *>(shown->GetParent()) : nullptr;
    if (!cell || !editable)
        return nullptr;
    int row = 0, column = 0;
    kvxl6::ILSBoxLayout *holder = cell->GetPosition(&row, &column);
    if (!holder)
        return nullptr;
    kvxl6::ILSBoxLayout *searched = editable;
    XPtr<kvxl6::ILSItem> subBox;
    // An item of a sub-box: the sub-box is an item of a cell of the top layout.
    if (kvxl6::ILSInfo *parent = holder->GetParent()) {
        auto *outerCell = dynamic_cast<kvxl6::ILSCell *>(parent);
        int outerRow = 0, outerColumn = 0;
        kvxl6::ILSBoxLayout *top =
            outerCell ? outerCell->GetPosition(&outerRow, &outerColumn) : nullptr;
        if (!top || top->GetParent())
            return nullptr; // nested deeper than one sub-box
        kvxl6::ILSItem *placed = nullptr;
        if (!kvxutils::ApproximateItmPlc(&placed, outerColumn, outerRow, holder->GetIndexInCell(),
                                         editable, position) ||
            !placed)
            return nullptr;
        subBox.Attach(placed);
        searched = dynamic_cast<kvxl6::ILSBoxLayout *>(subBox.Get());
        if (!searched)
            return nullptr;
    }
    kvxl6::ILSItem *found = nullptr;
    if (!kvxutils::ApproximateItmPlc(&found, column, row, shown->GetIndexInCell(), searched,
                                     position) ||
        !found)
        return nullptr;
    hold.Attach(found);
    return found;
}

} // namespace model_grid

int CZTModel::GetEditableLayout(XChPosition *position, XPtr<kvxl6::ILSBoxLayout> *out)
{
    if (!out)
        return -1;
    out->Release();
    if (!position || kvxutils::IsL6CondForm(position))
        return -1;
    const bool records = (position->GetFlags(false) & kModelGridMultiRecordFlag) != 0;
    const std::int32_t part = records ? CL6PosStyle::mSecondBoxLayout : CL6PosStyle::mBoxLayout;
    XPropAuto<CL6PosStyleProp> style(part);
    CDataUnknown *data = position->AsDataUnknown();
    if (!data || !data->GetProp(&style, false) || !(style.m_members & part))
        return -1;
    kvxl6::ILSBoxLayout *used = records ? style.m_secondBoxLayout.Get() : style.m_boxLayout.Get();
    kvxl6::ILSBoxLayout *copy = nullptr;
    if (!used || !used->CloneSimple(&copy) || !copy)
        return -1;
    out->Attach(copy);
    return records ? 2 : 1;
}

bool CZTModel::ApplyToGridItem(CZTElement *element, XProperty *property)
{
    auto *boxElement = dynamic_cast<CZTBoxElement *>(element);
    kvxl6::ILSItem *shown = boxElement ? boxElement->GetLSItem6() : nullptr;
    CZTBox *box = boxElement ? boxElement->GetZTBox() : nullptr;
    if (!property || !shown || !box || !box->GetBoxLayoutInfo())
        return false;
    XChPosition *position = model_grid::LayoutPositionOf(box);
    if (!IsChangeable(position))
        return false;
    XPtr<kvxl6::ILSBoxLayout> editable;
    const int part = GetEditableLayout(position, &editable);
    if (part < 0)
        return false;
    XPtr<kvxl6::ILSItem> hold;
    kvxl6::ILSItem *item = model_grid::EditableItemAt(shown, editable.Get(), position, hold);
    // Only a plain item takes a property of its own (a field's looks are its definition's).
    if (!item || item->GetType() != -1 || !item->SetStyle(property))
        return false;
    XPropAuto<CL6PosStyleProp> written(part == 2 ? CL6PosStyle::mSecondBoxLayout
                                                 : CL6PosStyle::mBoxLayout);
    (part == 2 ? written.m_secondBoxLayout : written.m_boxLayout) = editable;
    return ApplyObject(position, &written, kModelGridRelayoutHint, nullptr);
}

std::uint32_t CZTModel::MostCommonBorderColour(const CZTPositionItems &pairs)
{
    std::map<std::int32_t, int> counts; // signed, so that the smallest of a tie comes first
    for (const CZTPositionItem &pair : pairs) {
        if (!pair.item)
            continue;
        for (int edge = 1; edge <= 4; ++edge) {
            CBoxStyle border(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
            if (!pair.item->GetBorder(edge, border) || border.m_borderStyle == 0 ||
                border.m_borderColor == kModelGridNoColour)
                continue;
            ++counts[static_cast<std::int32_t>(border.m_borderColor)];
        }
    }
    std::int32_t best = 0;
    int bestCount = 0;
    for (const auto &[colour, count] : counts) {
        if (count > bestCount) {
            best = colour;
            bestCount = count;
        }
    }
    return static_cast<std::uint32_t>(best);
}

bool CZTModel::MarkFieldItem(kvxl6::ILSBoxLayout *layout, int fieldId)
{
    if (!layout || fieldId < 0)
        return false;
    const int rows = layout->GetCount(0, true);
    const int columns = layout->GetCount(0, false);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            XPtr<kvxl6::ILSCell> cell;
            kvxl6::ILSCell *found = nullptr;
            if (!layout->GetCell(row, column, &found) || !found)
                continue;
            cell.Attach(found);
            const int items = cell->GetItemCount();
            for (int index = 0; index < items; ++index) {
                kvxl6::ILSItem *raw = nullptr;
                if (!cell->GetItem(index, &raw) || !raw)
                    continue;
                XPtr<kvxl6::ILSItem> item;
                item.Attach(raw);
                XChFieldDef *definition = nullptr;
                const int shownField = item->GetType() == 0 ? item->GetFieldDef(&definition) : -1;
                if (definition)
                    definition->Release();
                if (shownField != fieldId)
                    continue;
                XPropAuto<CL6ItemStyleProp> mark(CL6ItemStyle::mOption1);
                mark.SetOption1(true);
                item->SetStyle(&mark);
                return true;
            }
        }
    }
    return false;
}

} // namespace kvx
