// The record layout, from its version mark on: the name (from version 1), the groups (a
// heading font from version 2, a group type from version 4), the columns (a font from version
// 2), the sort keys, the filter, the summaries (fonts from version 2, a tail from version 3),
// the expand and percentage flags, three report fonts (from version 2), the count font (from
// version 5) and the landscape flag (from version 6). Fonts are 68-byte records after a
// marker byte; a marker other than 0 stands for no font.

#include "Tessarin/Services/OldReportReader.h"

#include "Corvalin/Boundary/CodePages.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/OldReportBlock.h"
#include "Tessarin/Services/ReportWrap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kvx {

namespace {

constexpr int oldReportAmountType = 4;
constexpr std::uint8_t oldReportAlignRight = 2;
constexpr std::uint8_t oldReportAlignLeft = 0;
/// The bytes of a font after its marker: 60 of the logical font, the colour, one unused word.
constexpr long oldReportFontBytes = 68;

std::int32_t oldReportI32At(const char *at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(at[i]);
    return std::int32_t(value);
}

expression::IExprNodePtr oldReportTrue()
{
    XVariant value;
    value.SetBool(true);
    return expression::IExprNodePtr(new expression::CExprConstNode(value, false));
}

std::uint8_t oldReportAlignmentFor(const XChFieldDef *field)
{
    return field && field->FieldType() == oldReportAmountType ? oldReportAlignRight
                                                              : oldReportAlignLeft;
}

} // namespace

COldReportReader::COldReportReader(XProject *project, const char *bytes, long size)
    : m_project(project)
    , m_cursor(bytes)
    , m_left(size > 0 ? size : 0)
{}

QByteArray COldReportReader::ReadBytes(long count)
{
    if (count < 0 || count > m_left)
        throw CConvertReportError();
    QByteArray bytes(m_cursor, count);
    m_cursor += count;
    m_left -= count;
    return bytes;
}

std::uint8_t COldReportReader::ReadU8()
{
    if (m_left < 1)
        throw CConvertReportError();
    const std::uint8_t value = std::uint8_t(*m_cursor);
    ++m_cursor;
    --m_left;
    return value;
}

std::uint16_t COldReportReader::ReadU16()
{
    const std::uint16_t low = ReadU8();
    return std::uint16_t(low | (std::uint16_t(ReadU8()) << 8));
}

std::uint32_t COldReportReader::ReadU32()
{
    if (m_left < 4)
        throw CConvertReportError();
    const std::uint32_t value = std::uint32_t(oldReportI32At(m_cursor));
    m_cursor += 4;
    m_left -= 4;
    return value;
}

std::int64_t COldReportReader::ReadI64()
{
    if (m_left < 8)
        throw CConvertReportError();
    const std::uint64_t low = ReadU32();
    const std::uint64_t high = ReadU32();
    return std::int64_t(low | (high << 32));
}

double COldReportReader::ReadF64()
{
    const std::int64_t bits = ReadI64();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::int32_t COldReportReader::readCount()
{
    const std::int32_t count = ReadI32();
    if (count < 0 || count > m_left)
        throw CConvertReportError();
    return count;
}

XPtr<XChFieldDef> COldReportReader::readField()
{
    const std::int32_t number = ReadI32();
    XPtr<XChFieldDef> field;
    XChFieldDef *raw = nullptr;
    if (number >= 0 && m_project && m_project->GetFieldDef(number, &raw))
        field.Attach(raw);
    return field;
}

void COldReportReader::ReadFont(CTextStyle &font)
{
    if (ReadU8() != 0)
        return;
    const QByteArray bytes = ReadBytes(oldReportFontBytes);
    const char *at = bytes.constData();
    const std::int32_t height = oldReportI32At(at);
    if (std::llabs(std::int64_t(height)) >= 100) {
        // A size no one can mean: the report default instead.
        const std::uint8_t alignment = font.m_alignment;
        font = CTextStyle(CTextStyle::AllMembers);
        font.SetFaceName(QStringLiteral("Arial"));
        font.m_font.lfHeight = -12;
        font.m_font.lfWeight = 400;
        font.m_font.lfCharSet = nsAW::GetCharSet(0);
        font.m_font.lfOutPrecision = 7;
        font.m_color = 0;
        font.m_wordWrap = 0;
        font.m_alignment = alignment;
        return;
    }
    zt::platform::LogFontW &f = font.m_font;
    f.lfHeight = height;
    f.lfWidth = oldReportI32At(at + 4);
    f.lfEscapement = oldReportI32At(at + 8);
    f.lfOrientation = oldReportI32At(at + 12);
    f.lfWeight = oldReportI32At(at + 16);
    f.lfItalic = std::uint8_t(at[20]);
    f.lfUnderline = std::uint8_t(at[21]);
    f.lfStrikeOut = std::uint8_t(at[22]);
    f.lfCharSet = std::uint8_t(at[23]);
    f.lfOutPrecision = 7;
    f.lfClipPrecision = 0;
    f.lfQuality = 0;
    f.lfPitchAndFamily = std::uint8_t(at[27]);
    const QByteArray face(at + 28, int(qstrnlen(at + 28, 32)));
    font.SetFaceName(zt::platform::ansiToUnicode(face));
    font.m_color = std::uint32_t(oldReportI32At(at + 60));
    font.m_members |= 0xFF;
}

expression::IExprNodePtr COldReportReader::ReadNode(int depth)
{
    using namespace expression;
    if (depth > COldReportBlock::maxFilterDepth)
        throw CConvertReportError();
    m_deepest = std::max(m_deepest, depth);
    const std::uint32_t kind = ReadU32();
    switch (kind) {
    case 1: {
        const std::uint32_t oper = ReadU32();
        IExprNodePtr left = ReadNode(depth + 1);
        IExprNodePtr right = ReadNode(depth + 1);
        if (!left || !right || oper > 1)
            return IExprNodePtr();
        return IExprNodePtr(new CExprLogNode(left.Get(), right.Get(), EOrAndOper(oper)));
    }
    case 2: {
        IExprNodePtr operand = ReadNode(depth + 1);
        return operand ? IExprNodePtr(new CExprNotNode(operand.Get())) : IExprNodePtr();
    }
    case 3: {
        const std::uint32_t oper = ReadU32();
        IExprNodePtr left = ReadNode(depth + 1);
        IExprNodePtr right = ReadNode(depth + 1);
        if (!left || !right || oper > 9)
            return oldReportTrue();
        return IExprNodePtr(new CExprBinaryNode(left.Get(), right.Get(), EBinaryOper(oper)));
    }
    case 4: {
        XPtr<XChFieldDef> field = readField();
        return field ? IExprNodePtr(new CExprValueNode(field.Get())) : IExprNodePtr();
    }
    case 5: {
        const std::uint16_t tag = ReadU16();
        XVariant value;
        switch (tag) {
        case 5:
            value.SetAmount(ReadF64());
            break;
        case 8: {
            QString text;
            for (;;) {
                if (m_left < 2)
                    throw CConvertReportError();
                const char16_t unit = ReadU16();
                if (unit == 0)
                    break;
                text.append(QChar(unit));
            }
            value.SetText(text);
            break;
        }
        case 11:
            value.SetBool(ReadU8() != 0);
            break;
        case 20:
            // The project's stored form of filters has no 64-bit integer constant: such a
            // filter could not be saved. The number is kept as a real.
            value.SetAmount(double(ReadI64()));
            break;
        default:
            return IExprNodePtr();
        }
        return IExprNodePtr(new CExprConstNode(value, false));
    }
    case 6: {
        // 1 is IS HIDDEN, as the writer stores it; any other flag IS NOT HIDDEN.
        const bool hidden = ReadU8() == 1;
        XPtr<XChFieldDef> field = readField();
        if (!field)
            return oldReportTrue();
        return IExprNodePtr(new CExprIsHiddenNode(
            static_cast<XObj *>(field.Get()),
            hidden ? CExprIsHiddenNode::opHidden : CExprIsHiddenNode::opNotHidden));
    }
    default:
        return IExprNodePtr();
    }
}

void COldReportReader::readGroups(CReportWrap &report, bool fonts, bool groupType)
{
    const std::int32_t count = readCount();
    report.m_groups.clear();
    XPtr<CRepGroupWrap> group(new CRepGroupWrap(m_project, rftField));
    for (std::int32_t i = 0; i < count; ++i) {
        XPtr<XChFieldDef> field = readField();
        if (fonts)
            ReadFont(group->m_font);
        if (groupType) {
            const std::uint32_t type = ReadU32();
            if (type > 2)
                throw CConvertReportError();
            group->m_groupType = std::int32_t(type);
        }
        if (!field)
            continue; // the next record reuses this group
        group->m_field = field;
        group->m_font.m_alignment = oldReportAlignmentFor(field.Get());
        report.m_groups.push_back(group);
        if (i + 1 < count)
            group = new CRepGroupWrap(m_project, rftField);
    }
}

void COldReportReader::readSelection(CReportWrap &report, bool fonts)
{
    const std::int32_t count = readCount();
    report.m_selected.clear();
    CRepSelWrap column;
    for (std::int32_t i = 0; i < count; ++i) {
        XPtr<XChFieldDef> field = readField();
        if (fonts)
            ReadFont(column.m_font);
        if (!field)
            continue;
        column.m_field = field;
        column.m_font.m_alignment = oldReportAlignmentFor(field.Get());
        column.m_font.m_members |= CTextStyle::mAlignment;
        report.m_selected.push_back(column);
    }
}

void COldReportReader::readSort(CReportWrap &report)
{
    const std::int32_t count = readCount();
    report.m_sorts.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        CRepSortWrap sort;
        sort.m_descending = ReadU8() != 0;
        sort.m_field = readField();
        if (sort.m_field)
            report.m_sorts.push_back(sort);
    }
}

void COldReportReader::readSummary(CReportWrap &report, int version)
{
    const std::int32_t count = ReadI32();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t number = ReadI32();
        XPtr<CRepGroupWrap> selected;
        if (number == -1) {
            selected = report.m_totals;
        } else {
            XChFieldDef *raw = nullptr;
            XPtr<XChFieldDef> field;
            if (number >= 0 && m_project && m_project->GetFieldDef(number, &raw))
                field.Attach(raw);
            for (const XPtr<CRepGroupWrap> &group : report.m_groups) {
                if (field && group->m_field.Get() == field.Get())
                    selected = group;
            }
        }
        if (!selected)
            selected = new CRepGroupWrap(); // read and dropped
        for (int kind = 0; kind < summaryKindCount; ++kind) {
            CRepSumWrap &summary = selected->m_summaries[kind];
            const std::uint32_t fields = ReadU32();
            for (std::uint32_t f = 0; f < fields; ++f) {
                XPtr<XChFieldDef> field = readField();
                summary.Add(field.Get());
            }
            if (version >= 2)
                ReadFont(summary.m_font);
            summary.m_font.m_alignment = oldReportAlignLeft;
        }
        if (version >= 3) {
            const std::uint32_t unused = ReadU32();
            if (std::uint64_t(unused) * 4 > std::uint64_t(m_left))
                throw CConvertReportError();
            ReadBytes(long(unused) * 4);
            CTextStyle scratch(0);
            ReadFont(scratch);
        }
    }
    report.m_expand = ReadU8() != 0;
    report.m_percentage = ReadU8() != 0;
}

bool COldReportReader::ReadReport()
{
    try {
        XPtr<CReportWrap> report(new CReportWrap(m_project, QString()));
        const std::uint32_t mark = ReadU32();
        int version = -1;
        for (int v = 0; v <= COldReportBlock::newestVersion; ++v) {
            if (mark == COldReportBlock::recordMark(v))
                version = v;
        }
        if (version < 0)
            return false;
        if (version >= 1) {
            const std::uint32_t length = ReadU32();
            if (length < 1 || length > std::uint32_t(m_left))
                throw CConvertReportError();
            report->m_name = zt::platform::ansiToUnicode(ReadBytes(long(length)));
        }
        readGroups(*report, version >= 2, version >= 4);
        readSelection(*report, version >= 2);
        readSort(*report);
        m_deepest = 0;
        expression::IExprNodePtr root = ReadNode(0);
        // A filter nested deeper than the project's stored form holds would be lost when the
        // report is saved: such a record cannot be converted either.
        if (m_deepest >= expression::IExprNode::maxLoadDepth)
            throw CConvertReportError();
        if (root)
            report->m_expression = new CExpression(root.Get(), nullptr);
        readSummary(*report, version);
        if (version >= 2) {
            ReadFont(report->m_columnFont);
            ReadFont(report->m_headerFont);
            ReadFont(report->m_font36);
        }
        if (version >= 5)
            ReadFont(report->m_countFont);
        if (version >= 6)
            report->m_landscape = ReadU8() != 0;
        report->Save(m_project);
        return true;
    } catch (const CConvertReportError &) {
        return false;
    }
}

} // namespace kvx
