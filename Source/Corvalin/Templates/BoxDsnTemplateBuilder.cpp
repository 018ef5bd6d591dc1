#include "Corvalin/Templates/BoxDsnTemplateBuilder.h"

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/PositionLevel.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"

#include <algorithm>

namespace kvx {

namespace {

/// The field-definition style's owner-type bit that a template's copy drops.
constexpr std::int32_t boxDsnOwnedTypeBit = 0x10000;

} // namespace

CBoxDsnTemplateBuilder::CBoxDsnTemplateBuilder(XChartApp *host)
    : m_project(templates::NewTemplateProject(host, 1))
{}

CBoxDsnTemplateBuilder::CBoxDsnTemplateBuilder(XPtr<XProject> project)
    : m_project(std::move(project))
{}

CBoxDsnTemplateBuilder::~CBoxDsnTemplateBuilder() = default;

bool CBoxDsnTemplateBuilder::hasPropId(EXProperty id)
{
    return id != xpFormulaStyle && id != xpFormula6;
}

void CBoxDsnTemplateBuilder::takeTopBox(XChPosition *position)
{
    if (templates::IsChartBox(position) && !templates::IsIntermediate(position)) {
        const int level = PositionLevel(position);
        if (m_bestLevel == -1 || level < m_bestLevel) {
            m_source = XPtr<XChPosition>(position);
            m_bestLevel = level;
        } else if (level == m_bestLevel && m_source && m_source->GetKind() == 3 &&
                   position->GetKind() != 3) {
            m_source = XPtr<XChPosition>(position);
        }
    }
}

int CBoxDsnTemplateBuilder::Build(XPtr<XProject> *out, XChPosition *subject, bool withFieldDefs)
{
    CProject *project = ProjectObject(m_project.Get());
    if (!project || !out) {
        if (out)
            out->Release();
        return -3;
    }
    m_source = XPtr<XChPosition>(subject);
    m_bestLevel = -1;
    if (!templates::IsChartBox(subject)) {
        m_source.Release();
        XPtr<XChSubChart> subChart = templates::SubChartOf(subject);
        if (XPtr<XChPosition> root = templates::RootOf(subChart.Get()))
            templates::ForEachPositionBelow(root.Get(),
                                            [this](XChPosition *box) { takeTopBox(box); });
        if (m_bestLevel == -1) {
            out->Release();
            return -5;
        }
    }
    project->BeginBatch();
    const std::vector<XPtr<XChFieldDef>> fields = shownFields();
    if (withFieldDefs)
        copyFieldDefs(fields);
    XPtr<XChBoxDesign> design;
    project->NewBoxDesign(&design, -1);
    if (CBoxDesign *made = CBoxDesign::Of(design.Get()))
        copyLooks(*made, fields);
    project->EndBatch();
    *out = m_project;
    m_project.Release();
    return 0;
}

std::vector<XPtr<XChFieldDef>> CBoxDsnTemplateBuilder::shownFields()
{
    std::vector<XPtr<XChFieldDef>> shown;
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    if (CDataUnknown *data = m_source->AsDataUnknown())
        data->GetProp(&style, false);
    XIterator *listed = nullptr;
    if (!style.m_boxLayout || !style.m_boxLayout->GetFieldDefs(&listed) || !listed)
        return shown;
    XPtr<XIterator> fields;
    fields.Attach(listed);
    fields->Reset();
    XPtr<XObj> item;
    while (fields->Next(item)) {
        auto *field = dynamic_cast<XChFieldDef *>(item.Get());
        if (!field)
            continue;
        const bool known = std::any_of(shown.begin(), shown.end(), [field](const auto &one) {
            return one->GetId() == field->GetId();
        });
        if (!known)
            shown.emplace_back(field); // a layout may show a field twice
    }
    return shown;
}

void CBoxDsnTemplateBuilder::copyFieldDefs(const std::vector<XPtr<XChFieldDef>> &fields)
{
    CProject *project = ProjectObject(m_project.Get());
    for (const XPtr<XChFieldDef> &field : fields) {
        const int id = int(field->GetId());
        XPtr<XChFieldDef> copy;
        if (project->GetFieldDef(id, &copy) && copy)
            continue; // already in the project
        if (project->NewFieldDef(&copy, id) == -1 || !copy)
            continue;
        m_fieldTarget = static_cast<XObj *>(copy.Get());
        CPropCopier copier(this, this);
        copier.fullcpy(m_fieldTarget, static_cast<XObj *>(field.Get()));
        m_fieldTarget = nullptr;
    }
}

void CBoxDsnTemplateBuilder::copyLooks(CBoxDesign &design,
                                       const std::vector<XPtr<XChFieldDef>> &fields)
{
    // The box's own look, then the look of each shown field the box formats itself.
    if (XPtr<CDesignList> list = design.EnsureList(-1)) {
        m_designTarget = list.Get();
        CPropCopier copier(this, this);
        copier.propcpy(static_cast<XObject *>(list.Get()), static_cast<XObj *>(m_source.Get()),
                       nullptr);
        m_designTarget = nullptr;
    }
    CDataUnknown *box = m_source->AsDataUnknown();
    for (const XPtr<XChFieldDef> &field : fields) {
        const int id = int(field->GetId());
        XPtr<XObj> format;
        if (!box || !box->FindChild(ciFieldFmt, id, &format) || !format)
            continue;
        XPtr<CDesignList> list = design.EnsureList(id);
        if (!list)
            continue;
        m_designTarget = list.Get();
        CPropCopier copier(this, this);
        copier.propcpy(static_cast<XObject *>(list.Get()), format.Get(), nullptr);
        m_designTarget = nullptr;
    }
}

bool CBoxDsnTemplateBuilder::preAnalyze(XProperty *property)
{
    if (!property || !hasPropId(property->GetPropId()))
        return false;
    XProject *project = m_project.Get();
    if (m_fieldTarget) {
        if (auto *style = dynamic_cast<CFieldDefStyle *>(property)) {
            // The template's field is no longer owned by the chart it came from.
            XPropAuto<CFieldDefStyleProp> copy(0);
            static_cast<CFieldDefStyle &>(copy) = *style;
            copy.m_members &= 0xFFFF;
            copy.m_schema &= ~boxDsnOwnedTypeBit;
            copy.m_owner = 1;
            copy.m_members |= CFieldDefStyle::mOwner;
            templates::ExecuteProperty(project, m_fieldTarget, &copy);
        } else {
            templates::ExecuteProperty(project, m_fieldTarget, property);
        }
    } else if (m_designTarget) {
        XPtr<CDesignItem> item = m_designTarget->EnsureItem(property->GetPropId());
        if (!item)
            return false;
        XObj *target = static_cast<XObject *>(item.Get());
        if (property->GetPropId() == xpL6PosStyle) {
            auto *style = dynamic_cast<CL6PosStyle *>(property);
            CProject *own = ProjectObject(project);
            if (!style || !(style->m_members & CL6PosStyle::mBoxLayout) || !own)
                return false;
            // The layout is the template's own copy, never the source project's.
            XPropAuto<CL6PosStyleProp> holder(CL6PosStyle::mBoxLayout);
            holder.m_boxLayout = box_layout_copy::NewCopy(*own, style->m_boxLayout.Get(), this);
            if (holder.m_boxLayout)
                templates::ExecuteProperty(project, target, &holder);
        } else {
            templates::ExecuteProperty(project, target, property);
        }
    }
    return false;
}

} // namespace kvx
