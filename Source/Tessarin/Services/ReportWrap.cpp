#include "Tessarin/Services/ReportWrap.h"

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSelItem.h"
#include "Corvalin/Annotations/RepSortItem.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Boundary/CodePages.h"
#include "Corvalin/Boundary/ItemNames.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Resources/TessarinResources.h"

#include <QSet>

#include <algorithm>

namespace kvx {

namespace {

constexpr int reportRole = ciReport;
/// The alignment the report's default fonts use (bottom, left).
constexpr std::uint8_t reportDefaultAlignment = 8;
constexpr std::uint32_t firstSummaryName = 3301;
constexpr std::uint32_t generatedNameId = 3305;

QString reportWrapNameOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    XVariant value;
    if (!data || !data->GetValue(value) || value.GetKind() != xvText)
        return QString();
    return value.GetText();
}

QString reportWrapFieldName(XChFieldDef *field)
{
    CDataUnknown *data = field ? static_cast<XObj *>(field)->AsDataUnknown() : nullptr;
    if (!data)
        return QString();
    XVariant text;
    data->GetDisplayName(text);
    return text.GetKind() == xvText ? text.GetText() : QString();
}

XPtr<XChFieldDef> reportWrapFieldOf(XProject *project, long id)
{
    XPtr<XChFieldDef> field;
    XChFieldDef *raw = nullptr;
    if (project && id >= 0 && project->GetFieldDef(id, &raw))
        field.Attach(raw);
    return field;
}

/// A text property of `object` of kind Prop into `font` (mask 0 when it has none).
template <class Prop> void reportWrapReadFont(CDataUnknown *object, CTextStyle &font)
{
    XPropAuto<Prop> property(CTextStyle::AllMembers);
    if (object && object->GetProp(&property, false))
        font = property;
    else
        font.m_members = 0;
}

/// One set-property command on `target` from a full copy of `style`.
template <class Prop, class Style>
void reportWrapSetProp(XProject *project, CDataUnknown *target, const Style &style)
{
    XPropAuto<Prop> property;
    static_cast<Style &>(property) = style;
    project->ExecuteCommand(XCommand(static_cast<XObject *>(target), &property));
}

template <class Prop> void reportWrapDefault(CTextStyle &font)
{
    XPropAuto<Prop> property;
    XGetReportDefaultStyle(&property, Prop::PropId, reportRole);
    font = property;
}

/// The three prepared fonts of FillDefaultFonts: Arial, every member set.
CTextStyle reportWrapArial(std::int32_t height, std::int32_t weight)
{
    CTextStyle font(CTextStyle::AllMembers);
    font.SetFaceName(QStringLiteral("Arial"));
    font.m_font.lfHeight = height;
    font.m_font.lfWeight = weight;
    font.m_font.lfCharSet = nsAW::GetCharSet(0);
    font.m_font.lfOutPrecision = 7;
    font.m_color = 0;
    font.m_wordWrap = 0;
    font.m_alignment = reportDefaultAlignment;
    return font;
}

unsigned long reportWrapColour(const CBackground &background)
{
    return background.m_type == bkSimple ? background.m_color : CReportWrap::noBackground;
}

void reportWrapSetColour(CBackground &background, unsigned long colour)
{
    if (colour == CReportWrap::noBackground) {
        background.SetType(bkTransparent);
        background.m_color = noColor;
        return;
    }
    background.SetType(bkSimple);
    background.m_color = std::uint32_t(colour);
}

} // namespace

CRepSelWrap::CRepSelWrap()
    : m_font(0)
{}

CReportWrap::CReportWrap(XProject *project, const QString &name)
    : CStyle()
    , CReportStyle(0)
    , m_name(name)
    , m_totals(new CRepGroupWrap(project, rftField))
    , m_headerFont(0)
    , m_textFont(0)
    , m_font36(0)
    , m_columnFont(0)
    , m_countFont(0)
    , m_totalCountFont(0)
{
    if (m_name.isEmpty())
        m_name = FreeName(project);
    applyNewStyle();
    applyDefaultFonts();
}

CReportWrap::CReportWrap(XChReport *report, XProject *project)
    : CStyle()
    , CReportStyle(0)
    , m_origReport(report)
    , m_headerFont(0)
    , m_textFont(0)
    , m_font36(0)
    , m_columnFont(0)
    , m_countFont(0)
    , m_totalCountFont(0)
{
    load(report ? static_cast<XObj *>(report)->AsDataUnknown() : nullptr, project);
    if (!m_totals)
        m_totals = new CRepGroupWrap(project, rftField);
}

CReportWrap::CReportWrap(const CReportWrap &other)
    : CStyle(other)
    , CReportStyle(other)
    , CObj(other)
    , m_origReport(other.m_origReport)
    , m_name(other.m_name)
    , m_sorts(other.m_sorts)
    , m_selected(other.m_selected)
    , m_headerFont(other.m_headerFont)
    , m_textFont(other.m_textFont)
    , m_font36(other.m_font36)
    , m_columnFont(other.m_columnFont)
    , m_countFont(other.m_countFont)
    , m_totalCountFont(other.m_totalCountFont)
{
    for (const XPtr<CRepGroupWrap> &group : other.m_groups)
        m_groups.emplace_back(new CRepGroupWrap(*group));
    if (other.m_totals)
        m_totals = new CRepGroupWrap(*other.m_totals);
}

CReportWrap::~CReportWrap() = default;

QString CReportWrap::FreeName(XProject *project)
{
    QSet<QString> taken;
    XPtr<XIterator> reports;
    if (auto *chProject = dynamic_cast<XChProject *>(project))
        chProject->GetReports(&reports);
    if (reports) {
        reports->Reset();
        XPtr<XObj> next;
        while (reports->Next(next))
            taken.insert(reportWrapNameOf(next.Get()));
    }
    for (int n = 1;; ++n) {
        const QString candidate = GeneratedName(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

QString CReportWrap::GeneratedName(int n)
{
    QString pattern = tessarinString(generatedNameId);
    return pattern.replace(QStringLiteral("%d"), QString::number(n));
}

void CReportWrap::applyNewStyle()
{
    XProperty *fresh = nullptr;
    if (XCreateProp(&fresh, xpReportStyle) && fresh) {
        XPtr<XProperty> held;
        held.Attach(fresh);
        if (const auto *style = dynamic_cast<const CReportStyle *>(fresh))
            CReportStyle::operator=(*style);
    }
    if (m_members != 0)
        return;
    m_members = 0x7FF;
    m_expand = 1;
    m_percentage = 1;
    m_landscape = 0;
    m_showGrid = 1;
    m_expression.Release();
    m_lowRange = 5;
    m_lowLevel = 0x00010001;
    m_highRange = 2;
    m_highLevel = 0x00010001;
    m_includePeers = 0;
}

void CReportWrap::applyDefaultFonts()
{
    reportWrapDefault<CReportText1Prop>(m_headerFont);
    reportWrapDefault<CReportText2Prop>(m_font36);
    reportWrapDefault<CTextStyleProp>(m_textFont);
    reportWrapDefault<CReportText3Prop>(m_columnFont);
    reportWrapDefault<CReportText4Prop>(m_countFont);
    reportWrapDefault<CTextStyleProp>(m_totalCountFont);
}

void CReportWrap::load(CDataUnknown *report, XProject *project)
{
    if (!report)
        return;
    {
        XPropAuto<CReportStyleProp> style(0x7FF);
        if (report->GetProp(&style, false))
            CReportStyle::operator=(style);
    }
    m_name = reportWrapNameOf(static_cast<XObject *>(report));
    reportWrapReadFont<CReportText1Prop>(report, m_headerFont);
    reportWrapReadFont<CReportText2Prop>(report, m_font36);
    reportWrapReadFont<CTextStyleProp>(report, m_textFont);
    reportWrapReadFont<CReportText3Prop>(report, m_columnFont);
    reportWrapReadFont<CReportText4Prop>(report, m_countFont);
    reportWrapReadFont<CTextStyle2Prop>(report, m_totalCountFont);
    auto *model = dynamic_cast<CReport *>(report);
    if (!model)
        return;
    for (const XPtr<CDataUnknown> &item : model->Items(ciRepGroupItem)) {
        if (!item)
            continue;
        XPtr<CRepGroupWrap> group(new CRepGroupWrap(item.Get()));
        const int key = item->GetId();
        if (key == -1)
            m_totals = group; // the total group; the last one wins
        else if (group->m_field || key == rftRelationship)
            m_groups.push_back(group);
        // Any other item groups on a field that is gone: it is left out.
    }
    for (const XPtr<CDataUnknown> &item : model->Items(ciRepSortItem)) {
        auto *sort = dynamic_cast<CRepSortItem *>(item.Get());
        if (!sort)
            continue;
        CRepSortWrap entry;
        entry.m_field = reportWrapFieldOf(project, sort->GetId());
        entry.m_descending = sort->IsDescending();
        m_sorts.push_back(entry);
    }
    for (const XPtr<CDataUnknown> &item : model->Items(ciRepSelItem)) {
        if (!item)
            continue;
        CRepSelWrap entry;
        entry.m_field = reportWrapFieldOf(project, item->GetId());
        reportWrapReadFont<CTextStyleProp>(item.Get(), entry.m_font);
        entry.m_caption = reportWrapNameOf(static_cast<XObject *>(item.Get()));
        if (entry.m_caption.isEmpty())
            entry.m_caption = reportWrapFieldName(entry.m_field.Get());
        m_selected.push_back(entry);
    }
}

bool CReportWrap::getOriginal(XChReport **out) const
{
    if (!out)
        return bool(m_origReport);
    *out = m_origReport.Get();
    if (*out)
        static_cast<XObj *>(*out)->AddRef();
    return *out != nullptr;
}

void CReportWrap::ResetOriginal()
{
    m_origReport.Release();
}

unsigned long CReportWrap::getClrEven() const
{
    return reportWrapColour(m_evenBackground);
}

unsigned long CReportWrap::getClrOdd() const
{
    return reportWrapColour(m_oddBackground);
}

void CReportWrap::setClrEven(unsigned long colour)
{
    reportWrapSetColour(m_evenBackground, colour);
}

void CReportWrap::setClrOdd(unsigned long colour)
{
    reportWrapSetColour(m_oddBackground, colour);
}

QString CReportWrap::GetSumNameStr(ESummaryType kind)
{
    if (kind < stTotals || kind > stMaximum)
        return QStringLiteral("Error!");
    return tessarinString(firstSummaryName + std::uint32_t(kind));
}

bool CReportWrap::IsSelected(const XChFieldDef *field) const
{
    return std::any_of(m_selected.begin(), m_selected.end(),
                       [field](const CRepSelWrap &column) { return column.m_field.Get() == field; });
}

void CReportWrap::FillDefaultFonts()
{
    const CTextStyle a = reportWrapArial(-10, 700);
    const CTextStyle b = reportWrapArial(-8, 700);
    const CTextStyle c = reportWrapArial(-8, 400);
    m_headerFont.CompleteMembers(a);
    const auto completeGroup = [&](CRepGroupWrap &group) {
        group.m_font.CompleteMembers(b);
        for (int kind = summaryKindCount - 1; kind >= 0; --kind)
            group.m_summaries[kind].m_font.CompleteMembers(a);
    };
    for (const XPtr<CRepGroupWrap> &group : m_groups) {
        if (group)
            completeGroup(*group);
    }
    if (m_totals)
        completeGroup(*m_totals);
    const std::int32_t columnMask = m_columnFont.m_members;
    m_columnFont.CompleteMembers(c);
    for (CRepSelWrap &column : m_selected)
        column.m_font.CompleteMembers(m_columnFont);
    m_columnFont.m_members = columnMask;
    m_font36.CompleteMembers(a);
    m_textFont.CompleteMembers(a);
    m_countFont.CompleteMembers(b);
    m_totalCountFont.CompleteMembers(a);
    CTextStyle fallback(0);
    reportWrapDefault<CTextStyleProp>(fallback);
    m_totalCountFont.CompleteMembers(fallback);
}

void CReportWrap::Save(XProject *project)
{
    if (!project)
        return;
    if (!m_origReport) {
        XPtr<XChReport> made;
        if (auto *chProject = dynamic_cast<XChProject *>(project))
            chProject->NewReport(&made);
        m_origReport = made;
    }
    auto *report = dynamic_cast<CReport *>(m_origReport.Get());
    if (!report)
        return;
    XPtr<CDataUnknown> keep(report);
    XObj *target = static_cast<XObject *>(report);
    project->ExecuteCommand(XCommand::ForText(target, m_name));
    reportWrapSetProp<CReportStyleProp, CReportStyle>(project, report, *this);
    reportWrapSetProp<CReportText1Prop, CTextStyle>(project, report, m_headerFont);
    reportWrapSetProp<CReportText2Prop, CTextStyle>(project, report, m_font36);
    reportWrapSetProp<CTextStyleProp, CTextStyle>(project, report, m_textFont);
    reportWrapSetProp<CReportText3Prop, CTextStyle>(project, report, m_columnFont);
    reportWrapSetProp<CReportText4Prop, CTextStyle>(project, report, m_countFont);
    reportWrapSetProp<CTextStyle2Prop, CTextStyle>(project, report, m_totalCountFont);

    int savedGroups = 0;
    for (const XPtr<CRepGroupWrap> &group : m_groups) {
        if (!group)
            continue;
        int key = group->m_fieldsType;
        if (group->m_fieldsType == rftField) {
            // A group on a field without one groups on nothing: it is not saved.
            if (!group->m_field)
                continue;
            key = int(group->m_field->GetId());
        }
        CDataUnknown *item = report->AddItem(ciRepGroupItem, key, nullptr);
        if (!item)
            continue;
        group->Save(project, item);
        ++savedGroups;
    }
    if (m_totals) {
        if (CDataUnknown *item = report->AddItem(ciRepGroupItem, -1, nullptr)) {
            m_totals->Save(project, item);
            ++savedGroups;
        }
    }
    const auto clearStale = [&](int classId, int kept) {
        XPtr<XIterator> items;
        report->GetChildren(classId, &items);
        if (items)
            ClearNValues(target, items.Get(), project, -kept);
    };
    clearStale(ciRepGroupItem, savedGroups);

    for (const CRepSortWrap &sort : m_sorts) {
        const int key = sort.m_field ? int(sort.m_field->GetId()) : -2;
        CDataUnknown *item = report->AddItem(ciRepSortItem, key, nullptr);
        if (!item)
            continue;
        XVariant descending;
        descending.SetBool(sort.m_descending);
        project->ExecuteCommand(XCommand(static_cast<XObject *>(item), descending));
    }
    clearStale(ciRepSortItem, int(m_sorts.size()));

    for (const CRepSelWrap &column : m_selected) {
        const int key = column.m_field ? int(column.m_field->GetId()) : -2;
        CDataUnknown *item = report->AddItem(ciRepSelItem, key, nullptr);
        if (!item)
            continue;
        reportWrapSetProp<CTextStyleProp, CTextStyle>(project, item, column.m_font);
        project->ExecuteCommand(XCommand::ForText(static_cast<XObject *>(item), column.m_caption));
    }
    clearStale(ciRepSelItem, int(m_selected.size()));
}

void ClearNValues(XObj *owner, XIterator *items, XProject *project, int n)
{
    XPtr<XObj> held(owner);
    if (!items || !project)
        return;
    if (n <= 0) {
        int count = 0;
        items->Reset();
        XPtr<XObj> next;
        while (items->Next(next)) {
            ++count;
            next.Release();
        }
        items->Reset();
        n += count;
    }
    if (n <= 0)
        return;
    items->Reset();
    std::vector<XPtr<XObj>> taken;
    XPtr<XObj> next;
    while (int(taken.size()) < n && items->Next(next)) {
        taken.push_back(next);
        next.Release();
    }
    if (taken.empty())
        return;
    std::vector<XObj *> raw;
    for (const XPtr<XObj> &object : taken)
        raw.push_back(object.Get());
    XPtr<CStdListIterator> list(new CStdListIterator(raw));
    list->Reset();
    project->ExecuteCommand(XCommand(static_cast<XObj *>(static_cast<XIterator *>(list.Get()))));
}

} // namespace kvx
