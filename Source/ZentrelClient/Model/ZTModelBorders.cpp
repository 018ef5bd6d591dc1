// The field borders of a selection: the items of the selected fields and boxes, each box's
// items together, get a border on the edges that face away from the other selected items (the
// outer edges), limited to the side the option names. Each box's layout is changed as an
// editable copy and written back to its position; inside the view's step every box is one
// change of it.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTAdjacentEdges.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelGrid_p.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

#include <algorithm>

namespace kvx {

namespace {

constexpr int kModelBordersRelayoutHint = 6;

/// The items a selected element stands for, appended to `pairs`: every item of every cell of
/// a box's layout, a field's (or label's) own item.
void ModelBordersCollect(CZTElement *element, CZTPositionItems &pairs)
{
    if (auto *box = dynamic_cast<CZTBox *>(element)) {
        CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo();
        kvxl6::ILSBoxLayout *layout = info ? info->GetXBoxLayout() : nullptr;
        XChPosition *position = model_grid::LayoutPositionOf(box);
        if (!layout || !position)
            return;
        const int rows = layout->GetCount(0, true);
        const int columns = layout->GetCount(0, false);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                kvxl6::ILSCell *raw = nullptr;
                if (!layout->GetCell(row, column, &raw) || !raw)
                    continue;
                XPtr<kvxl6::ILSCell> cell;
                cell.Attach(raw);
                for (int index = 0; index < cell->GetItemCount(); ++index) {
                    kvxl6::ILSItem *item = nullptr;
                    if (cell->GetItem(index, &item) && item) {
                        pairs.push_back({position, item});
                        item->Release(); // the box's layout keeps it
                    }
                }
            }
        }
        return;
    }
    if (auto *field = dynamic_cast<CZTBoxElement *>(element)) {
        XChPosition *position = model_grid::LayoutPositionOf(field->GetZTBox());
        if (position && field->GetLSItem6())
            pairs.push_back({position, field->GetLSItem6()});
    }
}

/// One box's walk over its selected items, outer edges first found depth first.
class CModelBordersWalk
{
public:
    CModelBordersWalk(const std::vector<kvxl6::ILSItem *> &selected, const CBoxStyle &style,
                      int option)
        : m_selected(selected)
        , m_work(selected)
        , m_style(style)
        , m_option(option)
    {}

    void Run()
    {
        for (kvxl6::ILSItem *item : m_selected)
            SetOuterEdges(item);
    }

private:
    bool isSelected(kvxl6::ILSItem *item) const
    {
        return std::find(m_selected.begin(), m_selected.end(), item) != m_selected.end();
    }
    bool drawn(int edge) const
    {
        switch (m_option) {
        case 1:
            return edge == beTop;
        case 2:
            return edge == beBottom;
        case 3:
            return edge == beLeft;
        case 4:
            return edge == beRight;
        case 5:
            return edge == beTop || edge == beBottom;
        default:
            return true;
        }
    }
    void SetOuterEdges(kvxl6::ILSItem *item)
    {
        const auto onWork = std::find(m_work.begin(), m_work.end(), item);
        if (onWork == m_work.end())
            return; // processed already
        m_work.erase(onWork);
        for (int edge = beLeft; edge <= beBottom; ++edge) {
            std::vector<kvxl6::ILSItem *> across;
            const int found = GetItemsByEdge(item, edge, &across);
            if (found == eiNone)
                continue;
            bool outer =
                across.empty() || ((found & eiAppended) != 0 && (found & eiEmptyCell) != 0);
            for (kvxl6::ILSItem *neighbour : across) {
                if (isSelected(neighbour))
                    SetOuterEdges(neighbour);
                else
                    outer = true;
            }
            // No Border (0) and All Borders (6) reach the inner edges too.
            if ((outer || m_option == 0 || m_option == 6) && drawn(edge))
                drawEdge(item, edge);
        }
    }
    void drawEdge(kvxl6::ILSItem *item, int edge)
    {
        CBoxStyle current(CBoxStyle::AllMembers);
        item->GetBorder(edge, current);
        // A border that is there keeps its colour; a new one takes the style's.
        const std::uint32_t colour =
            current.m_borderStyle != 0 ? current.m_borderColor : m_style.m_borderColor;
        CBoxStyle border(current);
        border.CopyMemberValues(m_style, m_style.m_members);
        border.m_members |= m_style.m_members;
        border.m_borderColor = colour;
        item->SetBorder(edge, border);
        setAdjacentEdge(item, edge);
    }

    const std::vector<kvxl6::ILSItem *> &m_selected;
    std::vector<kvxl6::ILSItem *> m_work;
    const CBoxStyle &m_style;
    int m_option;
};

} // namespace

void CZTModel::ApplyItemBorders(XChPosition *position, kvxl6::ILSBoxLayout *layout,
                                const std::vector<kvxl6::ILSItem *> &items, int layoutPart,
                                const CBoxStyle &style, int option)
{
    if (items.empty())
        return;
    CModelBordersWalk(items, style, option).Run();
    XPropAuto<CL6PosStyleProp> written(layoutPart == 2 ? CL6PosStyle::mSecondBoxLayout
                                                       : CL6PosStyle::mBoxLayout);
    (layoutPart == 2 ? written.m_secondBoxLayout : written.m_boxLayout) = layout;
    ApplyObject(position, &written, kModelBordersRelayoutHint, nullptr);
}

bool CZTModel::ApplyFieldBorders(const CZTElementList &elements, const CBoxStyle &style, int option)
{
    XChProject *project = StepProject();
    if (elements.IsEmpty() || !project)
        return false;
    CZTPositionItems pairs;
    for (CZTElement *element : elements)
        ModelBordersCollect(element, pairs);
    // Each position's items together, positions in the order they were first met.
    std::vector<XChPosition *> positions;
    for (const CZTPositionItem &pair : pairs)
        if (std::find(positions.begin(), positions.end(), pair.position) == positions.end())
            positions.push_back(pair.position);
    if (positions.empty() || !std::all_of(positions.begin(), positions.end(),
                                          [this](XChPosition *at) { return IsChangeable(at); }))
        return false;
    // No Border and All Borders give every edge the colour the cells' borders have most.
    CBoxStyle border(style);
    if (option == 0 || option == 6) {
        border.m_borderColor = MostCommonBorderColour(pairs);
        border.m_members |= CBoxStyle::mBorderColor;
    }
    CZTTransaction step(this, clientString(nmModelStepText::kChangeProperties));
    for (XChPosition *position : positions) {
        XPtr<kvxl6::ILSBoxLayout> editable;
        const int part = GetEditableLayout(position, &editable);
        if (part < 0)
            continue; // no layout of its own to change: the others are still done
        std::vector<XPtr<kvxl6::ILSItem>> held;
        std::vector<kvxl6::ILSItem *> items;
        for (const CZTPositionItem &pair : pairs) {
            if (pair.position != position)
                continue;
            XPtr<kvxl6::ILSItem> hold;
            kvxl6::ILSItem *item =
                model_grid::EditableItemAt(pair.item, editable.Get(), position, hold);
            if (item && std::find(items.begin(), items.end(), item) == items.end()) {
                items.push_back(item);
                held.push_back(hold);
            }
        }
        ApplyItemBorders(position, editable.Get(), items, part, border, option);
        if (IsFailureCode(project->GetResult()))
            break;
    }
    if (IsFailureCode(project->GetResult())) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
