#include "Tessarin/Services/RepGroupWrap.h"

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Boundary/ItemNames.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>

namespace kvx {

namespace {

/// The report default fonts of a group's heading and of its summaries.
constexpr int groupItemRole = -58;
constexpr int summaryRole = -55;

CTextStyle groupWrapDefaultFont(int role)
{
    CTextStyle font(0);
    XGetReportDefaultStyle(&font, xpTextStyle, role);
    return font;
}

/// The field definition of `id` in `project`; empty for a negative id or none.
XPtr<XChFieldDef> groupWrapFieldOf(XProject *project, long id)
{
    XPtr<XChFieldDef> field;
    if (!project || id < 0)
        return field;
    XChFieldDef *raw = nullptr;
    if (project->GetFieldDef(id, &raw))
        field.Attach(raw);
    return field;
}

/// The text property 4 of a model item.
void groupWrapReadFont(CDataUnknown *item, CTextStyle &font)
{
    XPropAuto<CTextStyleProp> property(CTextStyle::AllMembers);
    if (item->GetProp(&property, false))
        font = property;
    else
        font.m_members = 0;
}

void groupWrapSetFont(XProject *project, CDataUnknown *item, const CTextStyle &font)
{
    XPropAuto<CTextStyleProp> property;
    static_cast<CTextStyle &>(property) = font;
    project->ExecuteCommand(XCommand(static_cast<XObject *>(item), &property));
}

} // namespace

CRepSumWrap::CRepSumWrap()
    : m_font(0)
{}

bool CRepSumWrap::Contains(const XChFieldDef *field) const
{
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [field](const XPtr<XChFieldDef> &held) { return held.Get() == field; });
}

void CRepSumWrap::Add(XChFieldDef *field)
{
    if (field && !Contains(field))
        m_fields.emplace_back(field);
}

CRepGroupWrap::CRepGroupWrap()
    : CStyle()
    , CRepGroupStyle(0)
    , m_font(0)
{}

CRepGroupWrap::CRepGroupWrap(XProject *project, EReportFieldsType fieldsType)
    : CRepGroupWrap()
{
    (void)project;
    XProperty *fresh = nullptr;
    if (XCreateProp(&fresh, xpRepGroupStyle) && fresh) {
        XPtr<XProperty> held;
        held.Attach(fresh);
        if (const auto *style = dynamic_cast<const CRepGroupStyle *>(fresh))
            CRepGroupStyle::operator=(*style);
    }
    if (m_members == 0) {
        // A fresh style sets nothing: the wrapper gives every member a value.
        m_members = CRepGroupStyle::AllMembers;
        m_groupFlags = 0;
        m_groupType = 0;
        m_groupOptions = 0;
        m_groupWidth = 0;
    }
    m_fieldsType = fieldsType;
    m_font = groupWrapDefaultFont(groupItemRole);
    const CTextStyle summaryFont = groupWrapDefaultFont(summaryRole);
    for (CRepSumWrap &summary : m_summaries)
        summary.m_font = summaryFont;
}

CRepGroupWrap::CRepGroupWrap(CDataUnknown *groupItem)
    : CRepGroupWrap()
{
    auto *item = dynamic_cast<CRepGroupItem *>(groupItem);
    if (!item)
        return;
    XPropAuto<CRepGroupStyleProp> style(CRepGroupStyle::AllMembers);
    if (item->GetProp(&style, false))
        CRepGroupStyle::operator=(style);
    const int key = item->GetId();
    m_field = groupWrapFieldOf(XGetProject(static_cast<XObject *>(item)), key);
    if (key == rftRelationship && !m_field)
        m_fieldsType = rftRelationship;
    groupWrapReadFont(item, m_font);
    for (int kind = 0; kind < summaryKindCount; ++kind) {
        CRepSummary *summary = item->GetSummary(kind);
        if (!summary)
            continue;
        groupWrapReadFont(summary, m_summaries[kind].m_font);
        for (const XPtr<CDataUnknown> &field : summary->FieldDefs()) {
            if (field)
                m_summaries[kind].Add(static_cast<XObject *>(field.Get())->AsFieldDef());
        }
    }
}

CRepGroupWrap::CRepGroupWrap(const CRepGroupWrap &other)
    : CStyle(other)
    , CObj(other)
    , CRepGroupStyle(other)
    , m_fieldsType(other.m_fieldsType)
    , m_field(other.m_field)
    , m_font(other.m_font)
    , m_summaries(other.m_summaries)
{}

CRepGroupWrap &CRepGroupWrap::operator=(const CRepGroupWrap &other)
{
    if (this == &other)
        return *this;
    CRepGroupStyle::operator=(other);
    m_fieldsType = other.m_fieldsType;
    m_field = other.m_field;
    m_font = other.m_font;
    m_summaries = other.m_summaries;
    return *this;
}

CRepGroupWrap::~CRepGroupWrap() = default;

void CRepGroupWrap::Save(XProject *project, CDataUnknown *groupItem) const
{
    auto *item = dynamic_cast<CRepGroupItem *>(groupItem);
    if (!project || !item)
        return;
    XPtr<CDataUnknown> keep(item);
    {
        XPropAuto<CRepGroupStyleProp> style;
        static_cast<CRepGroupStyle &>(style) = *this;
        project->ExecuteCommand(XCommand(static_cast<XObject *>(item), &style));
    }
    groupWrapSetFont(project, item, m_font);
    CProjectServices *services = ProjectOf(static_cast<XObject *>(item));
    std::vector<XPtr<CDataUnknown>> fields;
    if (services)
        fields = services->Fields().FieldDefsInOrder();
    for (int kind = 0; kind < summaryKindCount; ++kind) {
        XPtr<CDataUnknown> summary(item->AddSummary(kind));
        if (!summary)
            continue;
        for (const XPtr<CDataUnknown> &field : fields) {
            if (!field)
                continue;
            XObj *object = static_cast<XObject *>(field.Get());
            const bool linked = m_summaries[kind].Contains(object->AsFieldDef());
            project->ExecuteCommand(XCommand(linked ? ckAddLink : ckAddLinkOther, object,
                                             static_cast<XObject *>(summary.Get())));
        }
        groupWrapSetFont(project, summary.Get(), m_summaries[kind].m_font);
    }
}

bool CRepGroupWrap::ConvertToProject(XProject *source, XProject *destination,
                                     ::IXFieldAssigner *assigner)
{
    (void)source;
    const auto mapped = [&](const XChFieldDef *field) {
        const long key = assigner ? assigner->GetAssoc(field->GetId()) : field->GetId();
        return groupWrapFieldOf(destination, key);
    };
    if (m_field) {
        XPtr<XChFieldDef> counterpart = mapped(m_field.Get());
        m_field = counterpart;
        if (!m_field)
            return false;
    }
    for (CRepSumWrap &summary : m_summaries) {
        std::vector<XPtr<XChFieldDef>> moved;
        for (const XPtr<XChFieldDef> &field : summary.m_fields) {
            if (!field)
                continue;
            XPtr<XChFieldDef> counterpart = mapped(field.Get());
            if (counterpart)
                moved.push_back(counterpart);
        }
        summary.m_fields = std::move(moved);
    }
    return true;
}

} // namespace kvx
