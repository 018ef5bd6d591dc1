#include "Corvalin/ChartLegacy/LabelLayoutGroup.h"
#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5Field.h"
#include "Corvalin/BoxLayouts/L5GridLine.h"
#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/DefinitionBytes.h"
#include "Corvalin/ChartLegacy/LabelLayoutParse.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cmath>

namespace ZTX {

namespace {

using definition_bytes::I16At;
using definition_bytes::U16At;
using kvx::XPtr;

constexpr std::uint16_t recordLabelLayout = 0x23;
constexpr int labelLayoutHead = 10;
constexpr std::int32_t rulePen = 0x12000;
constexpr std::int32_t plainPen = 5;
constexpr std::uint32_t ruleColor = 0xFF000000u;
constexpr int aboveRow = -2;
constexpr int belowRow = -1;

const CGroupHandlerRegistration labelLayoutRegistration(CLabelLayoutGroup::group, []() {
    return std::unique_ptr<IGroupHandler>(new CLabelLayoutGroup);
});

/// A line look of the label's rules: `pen`, `direction`, black, the thinnest width.
template <class Prop> XPtr<Prop> labelLine(std::int32_t pen, std::int32_t direction)
{
    XPtr<Prop> line(new Prop());
    line->m_members = kvx::CLineStyle::mPattern | kvx::CLineStyle::mDirection |
                      kvx::CLineStyle::mColor | kvx::CLineStyle::mWidth;
    line->m_pattern = pen;
    line->m_direction = direction;
    line->m_color = ruleColor;
    line->m_width = 0.0;
    return line;
}

/// A grid line of the layout styled from a rule or mark: 1 and 2 switch it on, respectively
/// off, and draw it; anything else leaves it plain.
void styleGridLine(kvx::CGridLine *line, int mark)
{
    if (!line)
        return;
    const bool ruled = mark == 1 || mark == 2;
    if (ruled) {
        kvx::XVariant on;
        on.SetInt(mark == 1 ? 1 : 0);
        line->SetValue(on);
    }
    line->SetProp(labelLine<kvx::CLineStyleProp>(ruled ? rulePen : plainPen, 3).Get());
}

void setLayoutRows(kvx::CBoxLayout &layout, int rows)
{
    XPtr<kvx::CLSBoxLayoutStyleProp> style(new kvx::CLSBoxLayoutStyleProp());
    style->m_members = kvx::CLSBoxLayoutStyle::mRows;
    style->m_rows = rows;
    layout.SetProp(style.Get());
}

/// The cell's last items row, a new one appended when it has none.
kvxls::ILSItemsRow *labelItemsRow(kvx::CRowsCell &cell)
{
    for (auto row = cell.Rows().rbegin(); row != cell.Rows().rend(); ++row) {
        if (kvx::CItemsRow *items = kvx::CItemsRow::Of(row->Get()))
            return items;
    }
    XPtr<kvxls::ILSRow> made;
    if (!cell.InsertRow(int(cell.Rows().size()), 1, &made) || !made)
        return nullptr;
    return dynamic_cast<kvxls::ILSItemsRow *>(made.Get());
}

/// Places a field item of `item`'s definition at the end of the cell's items row; whether
/// one was placed.
bool placeLabelItem(kvx::CBoxLayout &layout, kvx::CProject &project, kvx::CRowsCell &cell,
                    const CLabelItem &item)
{
    kvx::XChFieldDef *found = nullptr;
    if (item.fieldIndex < 0 || !project.GetFieldDef(item.fieldIndex, &found))
        return false;
    XPtr<kvx::XChFieldDef> def;
    def.Attach(found);
    XPtr<kvxls::ILSField> field;
    layout.CreateField(&field, def.Get());
    kvxls::ILSItemsRow *items = labelItemsRow(cell);
    XPtr<kvxls::ILSItem> placed;
    if (!field || !items || !items->InsertItem(items->GetItemCount(), 0, &placed) || !placed)
        return false;
    placed->CopyFrom(field.Get());
    kvx::CItemField *placedField = kvx::CItemField::Of(placed->AsDataUnknown());
    if (!placedField)
        return true;
    XPtr<kvx::CLSItemStyleProp> look(new kvx::CLSItemStyleProp());
    look->m_members = kvx::CLSItemStyle::mOptionA | kvx::CLSItemStyle::mSetting;
    look->m_options = kvx::lioOptionA;
    look->m_setting = item.width < 2 ? 1 : std::min(item.width, 100);
    placedField->SetProp(look.Get());
    placedField->SetProp(
        labelLine<kvx::CLSHorzLineProp>(item.firstMark == 3 ? rulePen : plainPen, 3).Get());
    placedField->SetProp(
        labelLine<kvx::CLSVertLineProp>(item.secondMark == 3 ? rulePen : plainPen, 5).Get());
    return true;
}

} // namespace

kvx::CBoxLayout *CLabelLayoutGroup::LayoutOf(CReader &reader, std::int64_t key)
{
    kvx::XObj *found = reader.Keyed().Find(keyedLabelLayouts, key);
    return found ? kvx::CBoxLayout::Of(found) : nullptr;
}

void CLabelLayoutGroup::OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                 const char *data)
{
    if (reader.Pass() != 0 || tag != recordLabelLayout || !data)
        return;
    if (length < labelLayoutHead)
        CReader::Fail(kvx::prBrokenRecords);
    const int key = U16At(data, 0);
    if (LayoutOf(reader, key))
        return;
    kvx::CProject *project = reader.Project();
    if (!project)
        CReader::Fail(kvx::prReadFailed);
    XPtr<kvx::CDataUnknown> made;
    kvx::CDataHolder::CreateByClass(project, kvx::ciBoxLayout5,
                                    std::max(project->NextId(kvx::ciBoxLayout5), 1), &made);
    kvx::CBoxLayout *layout = kvx::CBoxLayout::Of(made.Get());
    if (!layout)
        CReader::Fail(kvx::prReadFailed);
    reader.Keyed().Put(keyedLabelLayouts, key, static_cast<kvxls::ILSBoxLayout *>(layout));
    const std::vector<CLabelLine> lines = ParseLabelLayout(
        length - labelLayoutHead,
        reinterpret_cast<const unsigned char *>(data) + labelLayoutHead, project);
    buildLayout(reader, *layout, data, lines);
}

void CLabelLayoutGroup::buildLayout(CReader &reader, kvx::CBoxLayout &layout, const char *data,
                                    const std::vector<CLabelLine> &lines)
{
    kvx::CProject &project = *reader.Project();
    const double scale = reader.DistanceScale();
    XPtr<kvx::CLSBoxLayoutStyleProp> style(new kvx::CLSBoxLayoutStyleProp());
    style->m_members = kvx::CLSBoxLayoutStyle::mTopMargin | kvx::CLSBoxLayoutStyle::mLeftMargin |
                       kvx::CLSBoxLayoutStyle::mRightMargin |
                       kvx::CLSBoxLayoutStyle::mBottomMargin | kvx::CLSBoxLayoutStyle::mRows |
                       kvx::CLSBoxLayoutStyle::mColumns;
    style->m_margins.top = std::abs(int(I16At(data, 2))) * scale;
    style->m_margins.left = std::abs(int(I16At(data, 4))) * scale;
    style->m_margins.bottom = std::abs(int(I16At(data, 6))) * scale;
    style->m_margins.right = std::abs(int(I16At(data, 8))) * scale;
    style->m_rows = 1;
    style->m_columns = LabelColumnCount(lines);
    layout.SetProp(style.Get());

    // One body row per inside line. The grid grows to its height at once: growing it line by
    // line copies the rows made so far every time, which a record of thousands of lines makes
    // quadratic.
    const auto insideLines =
        int(std::count_if(lines.begin(), lines.end(), [](const CLabelLine &line) {
            return line.IsInside();
        }));
    if (insideLines > 1)
        setLayoutRows(layout, insideLines);

    int insideRows = 0;
    const CLabelLine *previousInside = nullptr;
    for (const CLabelLine &line : lines) {
        const bool inside = line.IsInside();
        int row = line.flags & CLabelLine::fAbove ? aboveRow : belowRow;
        if (inside) {
            row = insideRows++;
            if (previousInside)
                styleGridLine(layout.HorzLine(row - 1), previousInside->rowRule);
        }
        bool placedAny = false;
        kvx::CRowsCell *areaCell = nullptr;
        for (std::size_t at = 0; at < line.items.size(); ++at) {
            const CLabelItem &item = line.items[at];
            const int column = inside ? item.column : int(at % 2);
            kvx::CRowsCell *cell = layout.CellAt(row, column);
            if (!inside && !areaCell)
                areaCell = cell;
            if (cell && placeLabelItem(layout, project, *cell, item))
                placedAny = true;
            const bool columnEnds =
                at + 1 == line.items.size() || line.items[at + 1].column != item.column;
            if (inside && !previousInside && columnEnds) {
                const int mark = item.secondMark;
                styleGridLine(layout.VertLine(item.column), mark == 1 || mark == 2 ? mark : 0);
            }
        }
        if (!inside && line.rowRule != 0 && !placedAny && areaCell) {
            XPtr<kvxls::ILSRow> empty;
            if (areaCell->InsertRow(int(areaCell->Rows().size()), 1, &empty) && empty) {
                XPtr<kvx::CLineStyleProp> rule(new kvx::CLineStyleProp());
                rule->m_members = kvx::CLineStyle::mPattern | kvx::CLineStyle::mDirection;
                rule->m_pattern = rulePen;
                rule->m_direction = 3;
                if (kvx::CDataUnknown *emptyRow = empty->AsDataUnknown())
                    emptyRow->SetProp(rule.Get());
            }
        }
        if (inside)
            previousInside = &line;
    }
}

} // namespace ZTX
