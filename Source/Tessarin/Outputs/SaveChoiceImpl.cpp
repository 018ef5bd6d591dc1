#include "Tessarin/Outputs/SaveChoiceImpl.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Views/PubDataInterface.h"

namespace kvx {

namespace {
/// The position flag of a hidden box.
constexpr std::uint32_t saveChoiceHiddenFlag = 0x200;

bool saveChoicePlainEmbedded(XProject *project)
{
    CProjectStyle style(CProjectStyle::mPlainEmbedded);
    if (!project || !project->GetProjectStyle(style) ||
        !(style.m_members & CProjectStyle::mPlainEmbedded))
        return false;
    const std::uint8_t *value = style.ByteOf(CProjectStyle::mPlainEmbedded);
    return value && *value != 0;
}

void saveChoiceSetPlainEmbedded(XProject *project, bool on)
{
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mPlainEmbedded);
    if (std::uint8_t *value = style.ByteOf(CProjectStyle::mPlainEmbedded))
        *value = on ? 1 : 0;
    project->ExecuteCommand(XCommand(static_cast<XObj *>(project), &style));
}
} // namespace

CSaveChoiceImpl::CSaveChoiceImpl(XChSubChart *subChart, const CDataInterfaceHolder &holder,
                                 bool plainEmbedded, const std::int32_t *ids,
                                 bool computeTopLevel)
    : m_subChart(subChart)
    , m_ids(ids)
    , m_holder(holder)
{
    XProject *project = subChart ? XGetProject(subChart) : nullptr;
    m_previousFlag = saveChoicePlainEmbedded(project);
    if (project && m_previousFlag != plainEmbedded) {
        saveChoiceSetPlainEmbedded(project, plainEmbedded);
        m_changedFlag = true;
    }
    XPtr<XChPosition> root;
    if (computeTopLevel && subChart && subChart->GetTopPosition(&root) && root) {
        // -1 below a hidden root; otherwise the boxes shown below the root.
        long shown = 0;
        if (root->GetFlags(false) & saveChoiceHiddenFlag) {
            shown = 0;
        } else {
            templates::ForEachPositionBelow(root.Get(), [&shown](XChPosition *position) {
                if (!(position->GetFlags(false) & saveChoiceHiddenFlag))
                    ++shown;
            });
        }
        m_topLevel = shown - 1;
    }
}

CSaveChoiceImpl::~CSaveChoiceImpl()
{
    XProject *project = m_subChart ? XGetProject(m_subChart) : nullptr;
    if (project && m_changedFlag)
        saveChoiceSetPlainEmbedded(project, m_previousFlag);
}

bool CSaveChoiceImpl::solveErrors(XIterator *)
{
    return false;
}

XObj *CSaveChoiceImpl::getTopChoice()
{
    return m_subChart;
}

bool CSaveChoiceImpl::enumChoices(int classId, XPtr<XIterator> *out)
{
    if (out)
        *out = nullptr;
    XProject *project = m_subChart ? XGetProject(m_subChart) : nullptr;
    if (classId == ciConstant || classId == ciRefGroup)
        return true;
    if (!project || !out)
        return false;
    XPtr<CStdListIterator> list(new CStdListIterator);
    if (classId == ciFieldDef) {
        for (const std::int32_t *id = m_ids; id && *id != -1; ++id) {
            XChFieldDef *fieldDef = nullptr;
            if (project->GetFieldDef(*id, &fieldDef) && fieldDef) {
                list->append(static_cast<XObj *>(fieldDef));
                fieldDef->Release();
            }
        }
    } else if (classId == ciProfile || classId == ciReport || classId == ciIndex ||
               classId == ciSummary) {
        XPtr<XIterator> items;
        auto *chartProject = dynamic_cast<XChProject *>(project);
        if (!chartProject)
            return false;
        if (classId == ciProfile)
            chartProject->GetProfiles(&items);
        else if (classId == ciReport)
            chartProject->GetReports(&items);
        else if (classId == ciIndex)
            chartProject->GetIndexes(&items);
        else
            chartProject->GetSummaries(&items);
        IZTPubAdvancedDataInterface *data = m_holder.Get();
        for (const XPtr<XObj> &item : IteratedObjects(items.Get())) {
            auto *object = dynamic_cast<XObject *>(item.Get());
            if (!data || !object || !data->IsElementExcluded(object->GetKey64()))
                list->append(item.Get());
        }
    } else {
        return false;
    }
    list->Reset();
    *out = XPtr<XIterator>(list.Get());
    return true;
}

bool CSaveChoiceImpl::enumExtraChoices(XPtr<XIterator> *out)
{
    if (out)
        *out = nullptr;
    return false;
}

bool CSaveChoiceImpl::enumFlags(int *out)
{
    if (out)
        *out = kSaveOptions;
    return true;
}

bool CSaveChoiceImpl::acceptPrepared(XObj *)
{
    return true;
}

} // namespace kvx
