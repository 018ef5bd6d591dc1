#include "Marquelle/Reader/LayoutReader.h"

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Marquelle/Reader/ReadContext.h"

#include <libxml/tree.h>

#include <algorithm>

namespace ZT4 {

namespace {

bool layoutReaderDrawsLine(const QString &word)
{
    return word == QLatin1String("insideBox") || word == QLatin1String("boxSize");
}

kvx::CBoxStyle layoutReaderLine()
{
    kvx::CBoxStyle line(0x3c);
    line.m_borderStyle = kvx::brSingle;
    line.m_borderColor = 0;
    line.m_borderPattern = kvx::lsSolid;
    return line;
}

/// The body rows a label cell's cell stands over, from 1; 0 where the cell says none.
int layoutReaderRowSpan(const CReadContext &context, xmlNodePtr cell)
{
    std::int32_t rows = 0;
    context.ReadInt(cell, "@rowSpan", rows);
    return rows >= 1 && rows <= CLbl::mostRows ? rows : 0;
}

} // namespace

void CLbl::joinCells()
{
    // Every cell the join covers, up to the body's last row, gives its fields to none.
    for (const Join &join : m_joins)
        m_root->SetCellExtent(join.row, join.column, 1, join.rows);
}

void CLbl::putField(CReadContext &context, xmlNodePtr cell, int row, int column)
{
    CFld *field = context.FieldDefs().Find(context.AttrText(cell, "@fieldDefRef"), false);
    kvx::CL6Cell *target = m_root ? m_root->CellAt(row, column) : nullptr;
    if (!field || !field->Definition() || !target)
        return;
    kvx::XPtr<kvxl6::ILSItem> entry;
    m_root->GetItemByKey(static_cast<int>(field->Definition()->CDataTNamed::GetId()), &entry);
    kvx::XPtr<kvxl6::ILSItem> placed;
    if (entry)
        target->InsertItem(static_cast<int>(target->Items().size()), entry.Get(), &placed);
}

void CLbl::readSideRow(CReadContext &context, xmlNodePtr row, int firstPart)
{
    const int rows = firstPart == -4 ? m_root->AboveRowCount() : m_root->BelowRowCount();
    if (rows == m_row)
        m_root->InsertRow(m_row, firstPart);
    context.ForEachNode(row, "ztml:labelCell",
                        [&](xmlNodePtr cell) { putField(context, cell, m_row, m_part); });
    if (m_part == firstPart) {
        m_part = firstPart + 1;
    } else {
        m_part = firstPart;
        ++m_row;
    }
}

void CLbl::collectBoundaries(CReadContext &context, const std::vector<xmlNodePtr> &rows)
{
    for (xmlNodePtr row : rows) {
        int number = 0;
        context.ForEachNode(row, "ztml:labelCell", [&](xmlNodePtr cell) {
            const bool line = layoutReaderDrawsLine(context.AttrText(cell, "@vertLine"));
            const bool ends = line || layoutReaderRowSpan(context, cell) > 0;
            const auto found =
                std::find_if(m_boundaries.begin(), m_boundaries.end(),
                             [&](const Boundary &b) { return b.cellNumber == number; });
            if (found != m_boundaries.end())
                found->line = found->line || line;
            else if (ends)
                m_boundaries.push_back({number, line});
            ++number;
        });
    }
    std::sort(m_boundaries.begin(), m_boundaries.end(),
              [](const Boundary &a, const Boundary &b) { return a.cellNumber > b.cellNumber; });
    // A column ends at each boundary: the line after the column counted from the left.
    const int count = int(m_boundaries.size());
    for (int i = 0; i < count; ++i) {
        if (m_boundaries[std::size_t(i)].line)
            m_columnLines.push_back(count - 1 - i);
    }
}

void CLbl::readBodyCell(CReadContext &context, xmlNodePtr cell)
{
    const bool closes =
        !m_uniform || std::any_of(m_boundaries.begin(), m_boundaries.end(),
                                  [&](const Boundary &b) { return b.cellNumber == m_cellNumber; });
    if (m_root->ColumnCount() == m_column)
        m_root->InsertColumn(m_root->ColumnCount());
    if (m_uniform && layoutReaderDrawsLine(context.AttrText(cell, "@horizLine")) &&
        std::find(m_rowLines.begin(), m_rowLines.end(), m_row) == m_rowLines.end())
        m_rowLines.push_back(m_row);
    putField(context, cell, m_row, m_column);
    const int span = layoutReaderRowSpan(context, cell);
    if (span > 1)
        m_joins.push_back({m_row, m_column, span});
    ++m_cellNumber;
    if (closes)
        ++m_column;
}

void CLbl::readBodyRow(CReadContext &context, xmlNodePtr row)
{
    m_cellNumber = 0;
    m_column = 0;
    if (m_root->RowCount() == m_row)
        m_root->InsertRow(m_row, 0);
    context.ForEachNode(row, "ztml:labelCell",
                        [&](xmlNodePtr cell) { readBodyCell(context, cell); });
    ++m_row;
}

void CLbl::drawLines()
{
    const kvx::CBoxStyle line = layoutReaderLine();
    const int rows = m_root->RowCount();
    const int columns = m_root->ColumnCount();
    for (int r : m_rowLines) {
        if (r < 0 || r >= rows - 1)
            continue;
        for (int c = 0; c < columns; ++c) {
            kvx::CL6Cell *upper = m_root->CellAt(r, c);
            kvx::CL6Cell *lower = m_root->CellAt(r + 1, c);
            if (!upper || !lower)
                continue;
            for (int k = 0; k < int(upper->Items().size()); ++k) {
                kvx::XPtr<kvxl6::ILSItem> item;
                if (upper->GetItem(k, &item) && item)
                    item->SetBorder(4, line);
            }
            for (int k = 0; k < int(lower->Items().size()); ++k) {
                kvx::XPtr<kvxl6::ILSItem> item;
                if (lower->GetItem(k, &item) && item)
                    item->SetBorder(2, line);
            }
        }
    }
    for (int v : m_columnLines) {
        if (v < 0 || v >= columns - 1)
            continue;
        for (int k = 0; k < rows; ++k) {
            kvx::CL6Cell *left = m_root->CellAt(k, v);
            kvx::CL6Cell *right = m_root->CellAt(k, v + 1);
            if (!left || !right || left->Items().empty() || right->Items().empty())
                continue;
            kvx::XPtr<kvxl6::ILSItem> first;
            kvx::XPtr<kvxl6::ILSItem> last;
            if (left->GetItem(0, &first) && first &&
                right->GetItem(int(right->Items().size()) - 1, &last) && last) {
                first->SetBorder(3, line);
                last->SetBorder(1, line);
            }
        }
    }
}

QByteArray CLbl::contentOf(const CReadContext &, xmlNodePtr element)
{
    // Every node below the element in document order, each with its kind, its name and
    // namespace, its attributes and its text, every part ended by a byte no text holds.
    QByteArray content;
    content.reserve(1024);
    const auto text = [&content](const xmlChar *part) {
        if (part)
            content += reinterpret_cast<const char *>(part);
        content += '\x01';
    };
    const auto attributes = [&](xmlNodePtr node, bool skipIdentifier) {
        for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
            if (skipIdentifier && !attribute->ns && xmlStrEqual(attribute->name, BAD_CAST "id"))
                continue;
            content += '\x02';
            text(attribute->ns ? attribute->ns->href : nullptr);
            text(attribute->name);
            for (xmlNodePtr value = attribute->children; value; value = value->next)
                text(value->type == XML_TEXT_NODE ? value->content : nullptr);
        }
        content += '\x03';
    };
    attributes(element, true);
    xmlNodePtr node = element->children;
    while (node) {
        content += char('A' + int(node->type));
        text(node->ns ? node->ns->href : nullptr);
        text(node->name);
        if (node->type == XML_ELEMENT_NODE)
            attributes(node, false);
        else
            text(node->content);
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        // Up to the next node in document order, each element left ended.
        while (node && !node->next) {
            node = node->parent;
            content += '\x04';
            if (node == element)
                return content;
        }
        if (node)
            node = node->next;
    }
    return content;
}

void CLbl::Read(CReadContext &context)
{
    m_members |= kvx::CL6PosStyle::mBoxLayout;
    xmlNodePtr element = Element();
    const QByteArray content =
        context.Project() && element ? contentOf(context, element) : QByteArray();
    if (!content.isEmpty()) {
        context.CheckStop();
        if (const CLbl *alike = context.LayoutReadAlike(content)) {
            m_boxLayout = alike->m_boxLayout;
            return;
        }
    }
    readElement(context);
    if (!content.isEmpty())
        context.KeepLayoutRead(content, this);
}

void CLbl::readElement(CReadContext &context)
{
    // The built-in default (no element) makes nothing in the project: a read of a document
    // without layouts leaves none behind.
    kvx::CProject *project = context.Project();
    xmlNodePtr element = Element();
    if (!project || !element)
        return;
    kvx::XPtr<kvx::CDataUnknown> made;
    if (!kvx::CDataHolder::CreateByClass(project, kvx::ciBoxLayout6,
                                         std::max(project->NextId(kvx::ciBoxLayout6), 1), &made))
        return;
    m_root = kvx::XPtr<kvx::CL6Root>(kvx::CL6Root::Of(made.Get()));
    if (!m_root)
        return;
    {
        kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> style(0xFF);
        style.m_margins = {defaultMargin, defaultMargin, defaultMargin, defaultMargin};
        context.ReadReal(element, "@topMargin", style.m_margins.top);
        context.ReadReal(element, "@leftMargin", style.m_margins.left);
        context.ReadReal(element, "@rightMargin", style.m_margins.right);
        context.ReadReal(element, "@bottomMargin", style.m_margins.bottom);
        m_root->SetProp(&style);
        m_root->PrepareForCopy(true);

        m_row = 0;
        m_part = -4;
        context.ForEachNode(element, "ztml:headerLabels/ztml:labelRow",
                            [&](xmlNodePtr row) { readSideRow(context, row, -4); });
        std::vector<xmlNodePtr> bodyRows;
        context.ForEachNode(element, "ztml:boxLabels/ztml:labelRow",
                            [&](xmlNodePtr row) { bodyRows.push_back(row); });
        std::vector<int> lengths;
        for (xmlNodePtr row : bodyRows) {
            int count = 0;
            context.ForEachNode(row, "ztml:labelCell", [&](xmlNodePtr) { ++count; });
            lengths.push_back(count);
        }
        m_uniform = std::all_of(lengths.begin(), lengths.end(),
                                [&](int n) { return n == lengths.front(); });
        if (m_uniform)
            collectBoundaries(context, bodyRows);
        m_row = 0;
        for (xmlNodePtr row : bodyRows)
            readBodyRow(context, row);
        m_row = 0;
        m_part = -2;
        context.ForEachNode(element, "ztml:footerLabels/ztml:labelRow",
                            [&](xmlNodePtr row) { readSideRow(context, row, -2); });
        joinCells();
        drawLines();
        m_root->PrepareForCopy(false);
    }
    m_boundaries.clear();
    m_columnLines.clear();
    m_rowLines.clear();
    m_joins.clear();
    // A box holds the project's read-only copy of a layout.
    kvx::CDoingScope step(project);
    m_boxLayout = kvx::box_layout_copy::NewCopy(*project, m_root.Get(), nullptr);
    m_root = nullptr;
}

} // namespace ZT4
