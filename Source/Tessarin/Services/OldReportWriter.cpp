#include "Tessarin/Services/OldReportWriter.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Expression/ExprFieldMap.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Tessarin/Services/OldReportBlock.h"
#include "Tessarin/Services/ReportWrap.h"

#include <cstring>

namespace kvx {

namespace {

constexpr unsigned oldFontSize = 69;
constexpr std::uint32_t oldKindLogical = 1;
constexpr std::uint32_t oldKindNot = 2;
constexpr std::uint32_t oldKindCompare = 3;
constexpr std::uint32_t oldKindField = 4;
constexpr std::uint32_t oldKindConstant = 5;
constexpr std::uint32_t oldKindHidden = 6;
constexpr std::uint16_t oldTagReal = 5;
constexpr std::uint16_t oldTagText = 8;
constexpr std::uint16_t oldTagBool = 11;

void oldPutU8(QByteArray &out, std::uint8_t value)
{
    out.append(char(value));
}

void oldPutU16(QByteArray &out, std::uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void oldPutU32(QByteArray &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void oldPutF64(QByteArray &out, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    oldPutU32(out, std::uint32_t(bits));
    oldPutU32(out, std::uint32_t(bits >> 32));
}

} // namespace

COldReportWriter::COldReportWriter(XProject *project, expression::IFieldMap *fieldMap,
                                   XLocaleInfo *locale)
    : m_project(project)
    , m_fieldMap(fieldMap)
    , m_locale(locale)
{}

COldReportWriter::~COldReportWriter() = default;

std::int32_t COldReportWriter::numberOf(XObj *field) const
{
    if (!field || !m_fieldMap)
        return -1;
    return m_fieldMap->GetFieldIndex(field);
}

void COldReportWriter::WriteFont(QByteArray &out, const CTextStyle &font)
{
    const zt::platform::LogFontW &f = font.m_font;
    oldPutU8(out, 0);
    for (std::int32_t value : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight})
        oldPutU32(out, std::uint32_t(value));
    for (std::uint8_t value : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet,
                               f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                               f.lfPitchAndFamily})
        oldPutU8(out, value);
    QByteArray face = zt::platform::unicodeToAnsi(font.FaceName()).left(31);
    face.append(QByteArray(32 - face.size(), '\0'));
    out.append(face);
    oldPutU32(out, font.m_color);
    oldPutU32(out, 0x00FFFFFFu);
}

std::unique_ptr<COldReportWriter::Node>
COldReportWriter::prepareConstant(const XVariant &source, bool textForm) const
{
    XVariant value = source;
    if (textForm) {
        QString text;
        bool asText = true;
        switch (source.GetKind()) {
        case xvInt64:
            text = QStringLiteral("[%1]").arg(source.GetInt64());
            break;
        case xvText:
            asText = false;
            break;
        case xvBool:
            text = source.GetBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            break;
        case xvInt:
            text = QString::number(source.GetInt());
            break;
        case xvMoney:
            if (m_locale)
                m_locale->FormatMoney(text, source.GetMoney(), nullptr);
            else
                text = QString::number(double(source.GetMoney()) / 10000.0);
            break;
        case xvAmount:
            if (m_locale)
                m_locale->FormatAmount(text, source.GetDouble(), nullptr);
            else
                text = QString::number(source.GetDouble());
            break;
        case xvDate:
            if (m_locale)
                m_locale->FormatDate(text, source.GetDouble(), QString(), false);
            break;
        default:
            asText = false;
            break;
        }
        if (asText)
            value.SetText(text);
    }
    auto node = std::make_unique<Node>();
    node->kind = oldKindConstant;
    switch (value.GetKind()) {
    case xvText:
    case xvBool:
    case xvAmount:
        node->value = value;
        break;
    case xvInt:
        node->value.SetAmount(double(value.GetInt()));
        break;
    case xvMoney:
        node->value.SetAmount(double(value.GetMoney()) / 10000.0);
        break;
    case xvDate: {
        QString text;
        if (m_locale)
            m_locale->FormatDate(text, value.GetDouble(), QString(), false);
        node->value.SetText(text);
        break;
    }
    default:
        node->value.SetText(QString());
        break;
    }
    return node;
}

std::unique_ptr<COldReportWriter::Node>
COldReportWriter::prepare(const expression::IExprNode *node, int depth) const
{
    using namespace expression;
    if (!node || depth > COldReportBlock::maxFilterDepth)
        throw CConvertReportError();
    auto out = std::make_unique<Node>();
    switch (node->GetType()) {
    case etLog: {
        const auto *log = static_cast<const CExprLogNode *>(node);
        out->kind = oldKindLogical;
        out->oper = std::uint32_t(log->GetOper());
        out->operands.push_back(prepare(log->GetLeft().Get(), depth + 1));
        out->operands.push_back(prepare(log->GetRight().Get(), depth + 1));
        return out;
    }
    case etNot:
        out->kind = oldKindNot;
        out->operands.push_back(
            prepare(static_cast<const CExprNotNode *>(node)->GetOper(), depth + 1));
        return out;
    case etBinary: {
        const auto *binary = static_cast<const CExprBinaryNode *>(node);
        EBinaryOper oper = binary->GetOperation();
        if (oper >= boAdd)
            throw CConvertReportError();
        out->kind = oldKindCompare;
        out->operands.push_back(prepare(binary->GetLeft().Get(), depth + 1));
        if (oper == boContains) {
            const IExprNode *right = binary->GetRight().Get();
            if (!right || right->GetType() != etConst)
                throw CConvertReportError();
            const auto *constant = static_cast<const CExprConstNode *>(right);
            std::unique_ptr<Node> value =
                prepareConstant(constant->GetValue(), constant->IsTextForm());
            if (value->value.GetKind() == xvText)
                value->value.SetText(QLatin1Char('%') + value->value.GetText() +
                                     QLatin1Char('%'));
            out->operands.push_back(std::move(value));
            oper = boLike;
        } else {
            out->operands.push_back(prepare(binary->GetRight().Get(), depth + 1));
        }
        out->oper = std::uint32_t(oper);
        return out;
    }
    case etValue:
        out->kind = oldKindField;
        out->field = numberOf(static_cast<const CExprValueNode *>(node)->GetFieldDef());
        if (out->field < 0)
            throw CConvertReportError();
        return out;
    case etConst: {
        const auto *constant = static_cast<const CExprConstNode *>(node);
        return prepareConstant(constant->GetValue(), constant->IsTextForm());
    }
    case etIsHidden: {
        const auto *test = static_cast<const CExprIsHiddenNode *>(node);
        const std::int32_t field = numberOf(test->GetFieldDef());
        if (field < 0)
            throw CConvertReportError();
        const CExprIsHiddenNode::EOPerator oper = test->OPer();
        if (oper == CExprIsHiddenNode::opEmpty || oper == CExprIsHiddenNode::opNotEmpty) {
            out->kind = oldKindCompare;
            out->oper = oper == CExprIsHiddenNode::opEmpty ? boEqual : boNotEqual;
            auto value = std::make_unique<Node>();
            value->kind = oldKindField;
            value->field = field;
            auto empty = std::make_unique<Node>();
            empty->kind = oldKindConstant;
            empty->value.SetText(QString());
            out->operands.push_back(std::move(value));
            out->operands.push_back(std::move(empty));
            return out;
        }
        out->kind = oldKindHidden;
        out->oper = oper == CExprIsHiddenNode::opHidden ? 1 : 0;
        out->field = field;
        return out;
    }
    case etToText:
        return prepare(static_cast<const CExprToTextNode *>(node)->GetOper().Get(), depth + 1);
    default:
        throw CConvertReportError();
    }
}

unsigned COldReportWriter::sizeOf(const Node &node)
{
    unsigned size = 4;
    switch (node.kind) {
    case oldKindLogical:
    case oldKindCompare:
        size += 4;
        break;
    case oldKindField:
        size += 4;
        break;
    case oldKindConstant:
        size += 2;
        if (node.value.GetKind() == xvText)
            size += 2 * (node.value.GetTextLength() + 1);
        else if (node.value.GetKind() == xvBool)
            size += 1;
        else
            size += 8;
        break;
    case oldKindHidden:
        size += 1 + 4;
        break;
    default:
        break;
    }
    for (const std::unique_ptr<Node> &operand : node.operands)
        size += sizeOf(*operand);
    return size;
}

void COldReportWriter::writeNode(QByteArray &out, const Node &node) const
{
    oldPutU32(out, node.kind);
    switch (node.kind) {
    case oldKindLogical:
    case oldKindCompare:
        oldPutU32(out, node.oper);
        break;
    case oldKindField:
        oldPutU32(out, std::uint32_t(node.field));
        break;
    case oldKindConstant:
        if (node.value.GetKind() == xvText) {
            oldPutU16(out, oldTagText);
            const QString text = node.value.GetText();
            for (QChar unit : text)
                oldPutU16(out, unit.unicode());
            oldPutU16(out, 0);
        } else if (node.value.GetKind() == xvBool) {
            oldPutU16(out, oldTagBool);
            oldPutU8(out, node.value.GetBool() ? 1 : 0);
        } else {
            oldPutU16(out, oldTagReal);
            oldPutF64(out, node.value.GetDouble());
        }
        break;
    case oldKindHidden:
        oldPutU8(out, std::uint8_t(node.oper));
        oldPutU32(out, std::uint32_t(node.field));
        break;
    default:
        break;
    }
    for (const std::unique_ptr<Node> &operand : node.operands)
        writeNode(out, *operand);
}

unsigned COldReportWriter::sizeGroups(CReportWrap &report) const
{
    for (auto at = report.m_groups.size(); at-- > 0;) {
        const XPtr<CRepGroupWrap> &group = report.m_groups[at];
        if (!group || numberOf(group->m_field.Get()) < 0)
            report.m_groups.erase(report.m_groups.begin() + std::ptrdiff_t(at));
    }
    return 4 + 77 * unsigned(report.m_groups.size());
}

unsigned COldReportWriter::sizeSelection(CReportWrap &report) const
{
    for (auto at = report.m_selected.size(); at-- > 0;) {
        if (numberOf(report.m_selected[at].m_field.Get()) < 0)
            report.m_selected.erase(report.m_selected.begin() + std::ptrdiff_t(at));
    }
    return 4 + 73 * unsigned(report.m_selected.size());
}

unsigned COldReportWriter::sizeSort(CReportWrap &report) const
{
    for (auto at = report.m_sorts.size(); at-- > 0;) {
        if (numberOf(report.m_sorts[at].m_field.Get()) < 0)
            report.m_sorts.erase(report.m_sorts.begin() + std::ptrdiff_t(at));
    }
    return 4 + 5 * unsigned(report.m_sorts.size());
}

unsigned COldReportWriter::sizeSummary(CReportWrap &report) const
{
    unsigned size = 4;
    std::vector<CRepGroupWrap *> groups;
    for (const XPtr<CRepGroupWrap> &group : report.m_groups)
        groups.push_back(group.Get());
    groups.push_back(report.m_totals.Get());
    for (CRepGroupWrap *group : groups) {
        size += 4 + 5;
        for (int kind = 0; kind < summaryKindCount; ++kind) {
            std::vector<XPtr<XChFieldDef>> &fields = group->m_summaries[kind].m_fields;
            std::erase_if(fields, [this](const XPtr<XChFieldDef> &field) {
                return numberOf(field.Get()) < 0;
            });
            size += 4 + 4 * unsigned(fields.size()) + (fields.empty() ? 1 : oldFontSize);
        }
    }
    return size + 2;
}

QByteArray COldReportWriter::nameBytes(const CReportWrap &report) const
{
    // A report without a name is written under the name a new report would get, so that
    // reading it back does not drop it.
    const QString name = report.m_name.isEmpty() ? CReportWrap::FreeName(m_project) : report.m_name;
    return zt::platform::unicodeToAnsi(name);
}

unsigned COldReportWriter::GetReportSize(CReportWrap &report)
{
    m_filter.reset();
    if (!report.m_totals)
        return 0;
    try {
        unsigned size = 4 + 4 + unsigned(nameBytes(report).size());
        size += sizeGroups(report);
        size += sizeSelection(report);
        size += sizeSort(report);
        if (report.m_expression && report.m_expression->Root())
            m_filter = prepare(report.m_expression->Root(), 0);
        size += m_filter ? sizeOf(*m_filter) : 4;
        size += sizeSummary(report);
        return size + 4 * oldFontSize + 1;
    } catch (const CConvertReportError &) {
        m_filter.reset();
        return 0;
    }
}

QByteArray COldReportWriter::ConvertReport(const CReportWrap &report) const
{
    QByteArray out;
    oldPutU32(out, COldReportBlock::recordMark(COldReportBlock::newestVersion));
    const QByteArray name = nameBytes(report);
    oldPutU32(out, std::uint32_t(name.size()));
    out.append(name);
    oldPutU32(out, std::uint32_t(report.m_groups.size()));
    for (const XPtr<CRepGroupWrap> &group : report.m_groups) {
        oldPutU32(out, std::uint32_t(numberOf(group->m_field.Get())));
        WriteFont(out, group->m_font);
        const std::int32_t type = group->m_groupType;
        oldPutU32(out, type == 1 || type == 2 ? std::uint32_t(type) : 0);
    }
    oldPutU32(out, std::uint32_t(report.m_selected.size()));
    for (const CRepSelWrap &column : report.m_selected) {
        oldPutU32(out, std::uint32_t(numberOf(column.m_field.Get())));
        WriteFont(out, column.m_font);
    }
    oldPutU32(out, std::uint32_t(report.m_sorts.size()));
    for (const CRepSortWrap &sort : report.m_sorts) {
        oldPutU8(out, sort.m_descending ? 1 : 0);
        oldPutU32(out, std::uint32_t(numberOf(sort.m_field.Get())));
    }
    if (m_filter)
        writeNode(out, *m_filter);
    else
        oldPutU32(out, 0);
    oldPutU32(out, std::uint32_t(report.m_groups.size() + 1));
    std::vector<const CRepGroupWrap *> groups;
    for (const XPtr<CRepGroupWrap> &group : report.m_groups)
        groups.push_back(group.Get());
    groups.push_back(report.m_totals.Get());
    for (const CRepGroupWrap *group : groups) {
        const bool total = group == report.m_totals.Get();
        oldPutU32(out, total || !group->m_field ? 0xFFFFFFFFu
                                                : std::uint32_t(numberOf(group->m_field.Get())));
        for (const CRepSumWrap &summary : group->m_summaries) {
            oldPutU32(out, std::uint32_t(summary.m_fields.size()));
            for (const XPtr<XChFieldDef> &field : summary.m_fields)
                oldPutU32(out, std::uint32_t(numberOf(field.Get())));
            if (summary.m_fields.empty())
                oldPutU8(out, 1);
            else
                WriteFont(out, summary.m_font);
        }
        oldPutU32(out, 0);
        oldPutU8(out, 1);
    }
    oldPutU8(out, report.m_expand ? 1 : 0);
    oldPutU8(out, report.m_percentage ? 1 : 0);
    WriteFont(out, report.m_columnFont);
    WriteFont(out, report.m_headerFont);
    WriteFont(out, report.m_font36);
    WriteFont(out, report.m_countFont);
    oldPutU8(out, report.m_landscape ? 1 : 0);
    return out;
}

} // namespace kvx
