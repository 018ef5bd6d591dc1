#include "Corvalin/ChartDownLevel/DownLevelLayoutProgram.h"

#include "Corvalin/ChartDownLevel/DownLevelFieldList.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XLayout5.h"

namespace ZTX {

namespace {

constexpr std::uint16_t dlProgramRecord = 0x0023;
constexpr int dlProgramAboveRow = -2;
constexpr int dlProgramBelowRow = -1;
/// A grid line of this pen is not drawn.
constexpr std::int32_t dlProgramHiddenPen = 5;
/// Marks in a row list: a column ends here (the next entry is its number).
constexpr int dlProgramColumnMark = 30;
constexpr int dlProgramItemsRowKind = 1;
constexpr int dlProgramFieldItemKind = 0;

kvx::XPtr<kvxls::ILSCell> dlProgramCell(kvxls::ILSBoxLayout &layout, int row, int column)
{
    kvx::XPtr<kvxls::ILSCell> cell;
    if (!layout.GetCell(row, column, &cell))
        cell = nullptr;
    return cell;
}

kvx::XPtr<kvxls::ILSItemsRow> dlProgramItemsRow(kvxls::ILSCell &cell, int index)
{
    kvx::XPtr<kvxls::ILSRow> row;
    if (!cell.GetRow(index, &row) || !row || row->GetRowKind() != dlProgramItemsRowKind)
        return kvx::XPtr<kvxls::ILSItemsRow>();
    return kvx::XPtr<kvxls::ILSItemsRow>(dynamic_cast<kvxls::ILSItemsRow *>(row.Get()));
}

void dlProgramEmit(QByteArray &out, std::uint8_t code)
{
    out.append(char(code));
}

void dlProgramEmit(QByteArray &out, std::uint8_t code, int operand)
{
    out.append(char(code));
    out.append(char(std::uint8_t(operand)));
}

} // namespace

CDownLevelLayoutProgram::CDownLevelLayoutProgram(kvxls::ILSBoxLayout &layout,
                                                 const CDownLevelFieldList &fields)
    : m_layout(layout)
    , m_fields(fields)
{}

int CDownLevelLayoutProgram::fieldNumberOf(kvxls::ILSItemsRow &row, int item)
{
    kvx::XPtr<kvxls::ILSItem> found;
    if (!row.GetItem(item, &found) || !found || found->GetItemKind() != dlProgramFieldItemKind)
        return -1;
    auto *field = dynamic_cast<kvxls::ILSField *>(found.Get());
    if (!field)
        return -1;
    kvx::XPtr<kvx::XChFieldDef> def;
    field->GetFieldDef(&def);
    const int number = def ? m_fields.IndexOf(def.Get()) : -1;
    return number >= 0 && number < CDownLevelFieldList::addressedFields ? number : -1;
}

int CDownLevelLayoutProgram::rowCount(int row, int column)
{
    kvx::XPtr<kvxls::ILSCell> cell = dlProgramCell(m_layout, row, column);
    return cell ? cell->GetRowCount() : 0;
}

kvxls::ILSItemsRow *CDownLevelLayoutProgram::nextItemsRow(int row, int column, int &at, int count)
{
    kvx::XPtr<kvxls::ILSCell> cell = dlProgramCell(m_layout, row, column);
    for (; cell && at < count; ++at) {
        kvx::XPtr<kvxls::ILSItemsRow> items = dlProgramItemsRow(*cell, at);
        if (items && !items->IsEmpty())
            return items.Get(); // the cell keeps the row alive
    }
    at = count;
    return nullptr;
}

int CDownLevelLayoutProgram::nextField(kvxls::ILSItemsRow *row, int &at)
{
    const int count = row ? row->GetItemCount() : 0;
    for (; at < count; ++at) {
        kvx::XPtr<kvxls::ILSItem> item;
        if (row->GetItem(at, &item) && item && item->GetItemKind() == dlProgramFieldItemKind) {
            const int number = fieldNumberOf(*row, at);
            return number >= 0 ? number : emptyPlace;
        }
    }
    return emptyPlace;
}

void CDownLevelLayoutProgram::area(int row, QByteArray &out)
{
    const int sizeL = rowCount(row, 0);
    const int sizeR = rowCount(row, 1);
    int iL = 0;
    int iR = 0;
    while (iL < sizeL || iR < sizeR) {
        kvxls::ILSItemsRow *rowL = nextItemsRow(row, 0, iL, sizeL);
        kvxls::ILSItemsRow *rowR = nextItemsRow(row, 1, iR, sizeR);
        const int countL = rowL ? rowL->GetItemCount() : 0;
        const int countR = rowR ? rowR->GetItemCount() : 0;
        int kL = 0;
        int kR = 0;
        while (kL < countL || kR < countR) {
            const int fL = nextField(rowL, kL);
            const int fR = nextField(rowR, kR);
            if (fL != emptyPlace || fR != emptyPlace) {
                dlProgramEmit(out, lpField, fL);
                if (fR != emptyPlace)
                    dlProgramEmit(out, lpField, fR);
                dlProgramEmit(out, lpEndLine);
            }
            if (kL < countL)
                ++kL;
            if (kR < countR)
                ++kR;
        }
        if (iL < sizeL)
            ++iL;
        if (iR < sizeR)
            ++iR;
    }
}

void CDownLevelLayoutProgram::inside(int rows, int columns, QByteArray &out)
{
    std::vector<std::vector<int>> kept;
    for (int r = 0; r < rows; ++r) {
        std::vector<int> list = {r};
        bool anyColumn = false;
        for (int c = 0; c < columns; ++c) {
            bool gave = false;
            kvx::XPtr<kvxls::ILSCell> cell = dlProgramCell(m_layout, r, c);
            const int count = cell ? cell->GetRowCount() : 0;
            for (int i = 0; i < count; ++i) {
                kvx::XPtr<kvxls::ILSItemsRow> items = dlProgramItemsRow(*cell, i);
                if (!items || items->IsEmpty())
                    continue;
                for (int k = 0; k < items->GetItemCount(); ++k) {
                    const int number = fieldNumberOf(*items, k);
                    if (number >= 0) {
                        list.push_back(number);
                        gave = true;
                    }
                }
            }
            if (!gave)
                list.push_back(-1);
            list.push_back(dlProgramColumnMark);
            list.push_back(c);
            anyColumn = anyColumn || gave;
        }
        if (anyColumn)
            kept.push_back(std::move(list));
    }
    if (kept.empty()) {
        dlProgramEmit(out, lpField, emptyPlace);
        dlProgramEmit(out, lpEndLine);
        dlProgramEmit(out, lpEndInside);
        return;
    }
    bool uniform = true;
    for (std::vector<int> &list : kept) {
        list.resize(list.size() - 2);
        uniform = uniform && list.size() == kept.front().size();
    }
    for (std::size_t n = 0; n < kept.size(); ++n) {
        std::vector<int> &list = kept[n];
        if (!uniform) {
            while (list.size() > 3 && list.back() == -1)
                list.resize(list.size() - 3);
        }
        for (std::size_t at = 1; at < list.size(); ++at) {
            if (list[at] == dlProgramColumnMark) {
                ++at;
                continue;
            }
            dlProgramEmit(out, lpField, list[at] < 0 ? emptyPlace : list[at]);
            if (at != 1 || n + 1 == kept.size())
                continue;
            kvx::XPtr<kvxls::ILSLine> below;
            kvx::CLineStyle line(kvx::CLineStyle::AllMembers);
            if (m_layout.GetHorzLine(list.front(), &below) && below &&
                below->GetLineStyle(line) && line.m_pattern != dlProgramHiddenPen)
                dlProgramEmit(out, lpSeparator, below->IsActive() ? 0 : 1);
        }
        dlProgramEmit(out, lpEndLine);
    }
    dlProgramEmit(out, lpEndInside);
}

QByteArray CDownLevelLayoutProgram::Program()
{
    kvx::CLSBoxLayoutStyle style(kvx::CLSBoxLayoutStyle::AllMembers);
    if (!m_layout.GetStyle(style))
        style = kvx::CLSBoxLayoutStyle(0);
    QByteArray out;
    area(dlProgramAboveRow, out);
    dlProgramEmit(out, lpEndAbove);
    inside(style.m_rows, style.m_columns, out);
    area(dlProgramBelowRow, out);
    dlProgramEmit(out, lpEndBelow);
    return out;
}

bool CDownLevelLayoutProgram::Write(CRecordStream &stream, std::uint16_t number)
{
    kvx::CLSBoxLayoutStyle style(kvx::CLSBoxLayoutStyle::AllMembers);
    if (!m_layout.GetStyle(style))
        style = kvx::CLSBoxLayoutStyle(0);
    const QByteArray program = Program();
    CFixedRecord record = CFixedRecord::Plain(dlProgramRecord, 10);
    record.Set16(0, number);
    record.Set16(2, std::uint16_t(CDownLevelWriter::ToDownLevelUnits(style.m_margins.top)));
    record.Set16(4, std::uint16_t(CDownLevelWriter::ToDownLevelUnits(style.m_margins.left)));
    record.Set16(6, std::uint16_t(CDownLevelWriter::ToDownLevelUnits(style.m_margins.bottom)));
    record.Set16(8, std::uint16_t(CDownLevelWriter::ToDownLevelUnits(style.m_margins.right)));
    return record.WriteWithTail(stream, program.constData(), std::uint32_t(program.size()));
}

} // namespace ZTX
