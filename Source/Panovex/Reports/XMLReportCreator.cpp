#include "Panovex/Reports/XMLReportCreator.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Panovex/Reports/PreReport.h"
#include "Panovex/Reports/ReportModelItems.h"
#include "Panovex/Reports/ReportXmlValues.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <cstdint>

namespace Report {

namespace {

namespace values = XmlValues;

constexpr long kReportLevel = -1;
constexpr long kRelationship = -2;
constexpr long kNone = -3;
/// How many summaries a group holds, one per summary type.
constexpr std::size_t kSummaryCount = 4;
const QString kReportLevelKey = QStringLiteral("-1");

bool isChartField(long id)
{
    return id >= 0;
}

bool isAbsentField(long id)
{
    return id <= -4;
}

bool isPseudoField(long id)
{
    return id == kReportLevel || id == kRelationship;
}

void setSolidBackground(kvx::CBackground &background, long colour)
{
    background.SetType(kvx::bkSimple);
    background.m_color = static_cast<std::uint32_t>(colour);
}

} // namespace

CXMLReportCreator::CXMLReportCreator(kvx::XProject *chart, CPreReport *report)
    : m_report(report)
    , m_chart(chart)
{
    if (!m_chart)
        return;
    for (int role = 1; role <= kvx::nmIdentifyFields::kRoleCount; ++role)
        if (const QString name = kvx::GetIdentifyFieldName(role); !name.isEmpty())
            m_roleNames[name] = role;
    kvx::GetIdentifyFieldMap(m_chart, m_roleMap, nullptr, -1);
}

bool CXMLReportCreator::Create(const QString &text)
{
    if (!m_report)
        return false;
    try {
        Xml::Document doc = Xml::ParseText(text);
        if (!doc)
            return false;
        Xml::Node *report = Xml::DocumentChild(doc.get(), "report");
        if (!report)
            return false;
        read(report);
        return true;
    } catch (const CXMLRCError &) {
        // The failing check ends the read; what was stored before stays.
        return false;
    }
}

void CXMLReportCreator::read(Xml::Node *report)
{
    readFieldDefs(values::Required(report, "fielddefs"));
    readSelected(values::Required(report, "selected"));
    readGroups(values::Required(report, "groups"));
    readSort(values::Required(report, "sort"));
    kvx::CReportStyle style(0);
    readReportStyle(values::Required(report, "style"), style);
    m_report->m_reportStyle = style;
    values::ReadTextStyle(values::Required(report, "header"), m_report->m_headerStyle);
    values::ReadTextStyle(values::Required(report, "column"), m_report->m_columnStyle);
    values::ReadTextStyle(values::Required(report, "count"), m_report->m_countStyle);
    values::ReadTextStyle(values::Required(report, "totalcount"), m_report->m_totalCountStyle);
}

long CXMLReportCreator::resolve(const QString &key, const QString &name)
{
    const long v = Xml::ReadInteger(key);
    if (v >= 0) {
        const auto role = m_roleNames.find(name);
        if (role != m_roleNames.end()) {
            const auto field = m_roleMap.find(role->second);
            if (field != m_roleMap.end() && field->second >= 0)
                return field->second;
        }
        ++m_placeholders;
        return -3 - m_placeholders;
    }
    // The relationship keeps its id; any other negative key stands for no field (the key
    // "-1" is the report level, entered after the list).
    return v == kRelationship ? kRelationship : kNone;
}

void CXMLReportCreator::readFieldDefs(Xml::Node *fieldDefs)
{
    for (Xml::Node *child : Xml::Children(fieldDefs, "fielddef")) {
        FieldDefEntry entry;
        entry.key = values::Text(values::Required(child, "id"));
        entry.name = values::Text(values::Required(child, "name"));
        values::ReadTextStyle(values::Required(child, "textstyle"), entry.style);
        entry.id = resolve(entry.key, entry.name);
        if (entry.id < 0) {
            entry.field = std::make_shared<CFieldDef>(entry.id);
        } else if (kvx::XChFieldDef *definition = ModelItems::ProjectField(m_chart, entry.id)) {
            entry.field = std::make_shared<CFieldDef>(definition);
        }
        m_entries[entry.key] = entry;
    }
    FieldDefEntry level;
    level.key = kReportLevelKey;
    level.id = kReportLevel;
    level.field = std::make_shared<CFieldDef>(kReportLevel);
    m_entries[kReportLevelKey] = level;
}

const CXMLReportCreator::FieldDefEntry *CXMLReportCreator::reference(Xml::Node *element,
                                                                     bool summaryField)
{
    const QString key = values::RequiredId(element);
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return nullptr;
    const long id = found->second.id;
    const bool accepted =
        isChartField(id) || isAbsentField(id) || (!summaryField && isPseudoField(id));
    return accepted ? &found->second : nullptr;
}

void CXMLReportCreator::readSelected(Xml::Node *selected)
{
    for (Xml::Node *child : Xml::Children(selected, "field"))
        if (const FieldDefEntry *entry = reference(child, false))
            m_report->m_selected.push_back(
                std::make_shared<CSelectedItem>(entry->field, entry->name, entry->style));
}

void CXMLReportCreator::readGroups(Xml::Node *groups)
{
    for (Xml::Node *child : Xml::Children(groups, "group")) {
        const FieldDefEntry *entry = reference(child, false);
        kvx::CTextStyle textStyle(0);
        values::ReadTextStyle(values::Required(child, "textstyle"), textStyle);
        kvx::CRepGroupStyle groupStyle(0);
        values::ReadGroupStyle(values::Required(child, "style"), groupStyle);
        std::vector<SummaryPtr> summaries;
        for (Xml::Node *summary : Xml::Children(values::Required(child, "summaries"), "summary")) {
            const long type = values::Integer(values::Required(summary, "type"));
            kvx::CTextStyle summaryStyle(0);
            values::ReadTextStyle(values::Required(summary, "textstyle"), summaryStyle);
            std::vector<FieldDefPtr> fields;
            for (Xml::Node *field : Xml::Children(values::Required(summary, "fields"), "field"))
                if (const FieldDefEntry *summed = reference(field, true))
                    fields.push_back(summed->field);
            summaries.push_back(std::make_shared<CSummary>(static_cast<kvx::ESummaryType>(type),
                                                           summaryStyle, fields));
        }
        if (summaries.size() != kSummaryCount)
            throw CXMLRCError("a group without exactly four summaries");
        if (entry)
            m_report->m_groups.push_back(std::make_shared<CGroup>(
                entry->field, entry->name, textStyle, groupStyle, summaries));
    }
}

void CXMLReportCreator::readSort(Xml::Node *sort)
{
    for (Xml::Node *child : Xml::Children(sort, "sortitem")) {
        const FieldDefEntry *entry = reference(child, false);
        const bool descending = values::Integer(values::Required(child, "descend")) != 0;
        if (entry)
            m_report->m_sorts.push_back(std::make_shared<CSortItem>(entry->field, descending));
    }
}

void CXMLReportCreator::readReportStyle(Xml::Node *style, kvx::CReportStyle &out)
{
    out.m_members = 0;
    const auto child = [style](const char *name) { return Xml::FirstChild(style, name); };
    const auto flag = [](Xml::Node *value) {
        return static_cast<std::uint8_t>(values::Integer(value) != 0 ? 1 : 0);
    };
    const auto integer = [](Xml::Node *value) {
        return static_cast<std::int32_t>(values::Integer(value));
    };
    if (Xml::Node *value = child("expand")) {
        out.m_expand = flag(value);
        out.m_members |= kvx::CReportStyle::mExpand;
    }
    if (Xml::Node *value = child("percentage")) {
        out.m_percentage = flag(value);
        out.m_members |= kvx::CReportStyle::mPercentage;
    }
    if (Xml::Node *value = child("landscape")) {
        out.m_landscape = flag(value);
        out.m_members |= kvx::CReportStyle::mLandscape;
    }
    if (Xml::Node *value = child("Expression")) {
        kvx::CExprParser parser(false, &m_finder, false, true);
        out.m_expression = parser.ReadExpression(values::Text(value), m_chart);
        out.m_members |= kvx::CReportStyle::mExpression;
    }
    if (Xml::Node *value = child("backgroung_odd")) {
        setSolidBackground(out.m_oddBackground, values::Integer(value));
        out.m_members |= kvx::CReportStyle::mOddRows;
    }
    if (Xml::Node *value = child("backgroung_even")) {
        setSolidBackground(out.m_evenBackground, values::Integer(value));
        out.m_members |= kvx::CReportStyle::mEvenRows;
    }
    const struct
    {
        const char *name;
        std::int32_t bit;
        std::int32_t kvx::CReportStyle::*value;
    } integers[] = {
        {"totalwidth", kvx::CReportStyle::mTotals, &kvx::CReportStyle::m_totalWidth},
        {"countwidth", kvx::CReportStyle::mOddRows, &kvx::CReportStyle::m_countWidth},
        {"fieldwidth", kvx::CReportStyle::mEvenRows, &kvx::CReportStyle::m_fieldWidth},
        {"lorange", kvx::CReportStyle::mLowBound, &kvx::CReportStyle::m_lowRange},
        {"lolevel", kvx::CReportStyle::mLowBound, &kvx::CReportStyle::m_lowLevel},
        {"hirange", kvx::CReportStyle::mHighBound, &kvx::CReportStyle::m_highRange},
        {"hilevel", kvx::CReportStyle::mHighBound, &kvx::CReportStyle::m_highLevel},
    };
    for (const auto &entry : integers)
        if (Xml::Node *value = child(entry.name)) {
            out.*entry.value = integer(value);
            out.m_members |= entry.bit;
        }
    if (Xml::Node *value = child("showgrid")) {
        out.m_showGrid = flag(value);
        out.m_members |= kvx::CReportStyle::mPage;
    }
    if (Xml::Node *value = child("includepeers")) {
        out.m_includePeers = flag(value);
        out.m_members |= kvx::CReportStyle::mTotals;
    }
}

kvx::XObj *CXMLReportCreator::CFinder::FindField(const QString &name)
{
    for (const auto &[key, entry] : m_owner.m_entries)
        if (entry.name == name && entry.id >= 0)
            return ModelItems::ProjectField(m_owner.m_chart, entry.id);
    return nullptr;
}

} // namespace Report
