#include "Corvalin/Designs/SetDesignSelector.h"

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <exception>

namespace kvx {

namespace set_design_selector {

/// The option bits a level's position layout takes from its representative box.
constexpr std::uint32_t takenOptionBits = 0x3001E00;
/// The option bits cleared before: the taken ones, free form and multi-record.
constexpr std::uint32_t clearedOptionBits = 0x3501E00;

/// Whether a box above another adds to its level: group boxes and the sub-chart's root do not.
bool CountsAsLevel(CPosition &box)
{
    const int kind = box.GetKind();
    return kind != CPosition::pkSubChartTop && kind != CPosition::pkGroupBox;
}

bool IsAssistant(CPosition *position)
{
    return position && position->GetKind() == CPosition::pkAssistantBox;
}

/// A slot takes the box when it is empty, or when it holds an assistant and the box is none:
/// a box of the level's own kind, once taken, stays.
void Take(CPosition *&slot, CPosition *box)
{
    if (!slot || (IsAssistant(slot) && !IsAssistant(box)))
        slot = box;
}

} // namespace set_design_selector

CSetDesignSelector::CSetDesignSelector(XChSubChart *subChart, XChart *chart, bool abortable)
    : m_subChart(subChart)
    , m_chart(chart)
    , m_abortable(abortable)
{
    AddRef(); // the enumerations it is handed to never bring it to its end
    if (!m_chart && subChart) {
        CDataUnknown *own = subChart->AsDataUnknown();
        CDataUnknown *holder = own ? own->GetHolder() : nullptr;
        QueryFrom(holder ? static_cast<XObj *>(holder) : nullptr, &m_chart);
    }
    m_project = ProjectOf(m_chart.Get());
    m_sameProject = m_project && m_project == ProjectOf(subChart);
}

CSetDesignSelector::~CSetDesignSelector() = default;

CSetDesignSelector::ERun CSetDesignSelector::Run(IXFieldAssigner *assigner)
{
    m_changed = false;
    if (!m_project || !m_chart)
        return ERun::Failed;
    ERun result = ERun::Done;
    try {
        classifyAll();
        if (!m_appearance[0])
            takeAttachedFieldDefs();
        fillEmptyAssistantSlots();
        m_assigner = assigner;
        const std::size_t count = m_allBoxes.size();
        updateLevel(-1, 0);
        updateLevel(0, 1);
        for (std::size_t index = 2; index < count; ++index) {
            pollCancel();
            updateLevel(static_cast<int>(index) - 1, index);
        }
        if (count > 2)
            dropDeeperDesigns(static_cast<int>(count));
    } catch (const CancelledRun &) {
        result = ERun::Cancelled;
    } catch (...) {
        result = ERun::Failed;
    }
    m_countedAbove.clear();
    m_allBoxes.clear();
    m_appearance.clear();
    m_firstLayout.clear();
    m_secondLayout.clear();
    m_assigner = nullptr;
    m_target = nullptr;
    return result;
}

void CSetDesignSelector::classifyAll()
{
    m_allBoxes.assign(2, nullptr);
    m_appearance.assign(2, nullptr);
    m_firstLayout.assign(2, nullptr);
    m_secondLayout.assign(2, nullptr);
    CSubChart *subChart = CSubChart::Of(m_subChart.Get());
    CDataUnknown *ownChart = subChart ? subChart->GetHolder() : nullptr;
    XPtr<XObj> held;
    // Only a sub-chart its own chart still holds is read.
    if (!ownChart || !ownChart->FindChild(ciSubChart, subChart->GetId(), &held) ||
        held.Get() != static_cast<XObj *>(static_cast<XChSubChart *>(subChart)))
        return;
    std::vector<XPtr<CPosition>> positions;
    subChart->ForEachOwnPosition(
        [](CPosition &position, void *data) {
            static_cast<std::vector<XPtr<CPosition>> *>(data)->emplace_back(&position);
        },
        &positions, false, false);
    for (const XPtr<CPosition> &position : positions) {
        if (position)
            classify(position.Get());
    }
}

std::vector<CPosition *> CSetDesignSelector::LookBoxes(XChSubChart *subChart)
{
    std::vector<CPosition *> out;
    if (!CSubChart::Of(subChart))
        return out;
    CSetDesignSelector selector(subChart, nullptr, false);
    try {
        selector.classifyAll();
        selector.fillEmptyAssistantSlots();
    } catch (...) {
        return out;
    }
    for (CPosition *box : selector.m_appearance)
        if (box && std::find(out.begin(), out.end(), box) == out.end())
            out.push_back(box);
    selector.m_countedAbove.clear();
    return out;
}

void CSetDesignSelector::classify(CPosition *position)
{
    namespace sds = set_design_selector;
    const int kind = position->GetKind();
    if (kind == CPosition::pkSubChartTop) {
        m_allBoxes[0] = position;
        return;
    }
    if (kind == CPosition::pkGroupBox)
        return;
    const int level = levelOf(position);
    const bool multiRecord = (position->Flags() & CPosition::pfMultiRecord) != 0;
    std::vector<CPosition *> &layouts = multiRecord ? m_secondLayout : m_firstLayout;
    // The highest assistant decides the assistants' design, whatever its own level.
    if (kind == CPosition::pkAssistantBox) {
        if (!m_allBoxes[1] || level < levelOf(m_allBoxes[1])) {
            m_allBoxes[1] = position;
            m_appearance[1] = position;
        }
        if (!layouts[1] || level < levelOf(layouts[1]))
            layouts[1] = position;
    }
    if (level <= deepestDesignLevel) {
        const std::size_t index = static_cast<std::size_t>(level) + 1;
        if (m_allBoxes.size() < index + 1) {
            m_allBoxes.resize(index + 1, nullptr);
            m_appearance.resize(index + 1, nullptr);
            m_firstLayout.resize(index + 1, nullptr);
            m_secondLayout.resize(index + 1, nullptr);
        }
        sds::Take(m_allBoxes[index], position);
        // A co-manager box draws no look of its own.
        if (kind != CPosition::pkCoManager) {
            sds::Take(m_appearance[index], position);
            sds::Take(layouts[index], position);
            if (level == 1) {
                sds::Take(m_appearance[0], position);
                sds::Take(layouts[0], position);
            }
        }
    }
    pollCancel();
}

int CSetDesignSelector::levelOf(CPosition *position)
{
    if (!set_design_selector::CountsAsLevel(*position))
        return -1;
    return 1 + countedAbove(position);
}

int CSetDesignSelector::countedAbove(CPosition *box)
{
    // Up from the box to the first box already known (or the root), then down again, each box
    // on the way remembered: every box of the sub-chart is walked once, however deep it is.
    std::vector<CPosition *> path;
    CPosition *above = nullptr;
    int counted = 0;
    for (CPosition *at = box; at; at = at->ParentBox()) {
        const auto known = m_countedAbove.find(at);
        if (known != m_countedAbove.end()) {
            above = at;
            counted = known->second;
            break;
        }
        path.push_back(at);
    }
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        if (above && set_design_selector::CountsAsLevel(*above))
            ++counted;
        m_countedAbove.emplace(*at, counted);
        above = *at;
    }
    return counted;
}

void CSetDesignSelector::pollCancel()
{
    if (!m_abortable)
        return;
    const XBacking *backing = m_project->Document().Backing();
    if (backing && backing->IsReaderAborted())
        throw CancelledRun{};
}

void CSetDesignSelector::takeAttachedFieldDefs()
{
    // Without a box at level 1 the design for all levels still shows every field.
    XPtr<XChBoxDesign> design = designOf(-1);
    XPtr<XIterator> fieldDefs;
    m_project->Project().GetFieldDefs(&fieldDefs);
    if (!fieldDefs)
        return;
    fieldDefs->xiRestart();
    // A project without field definitions has none to show: nothing to link, no failure.
    if (fieldDefs->Count() <= 0)
        return;
    const int code = m_project->Project().ExecuteCommand(
        XCommand(ckAddLink, static_cast<XObj *>(fieldDefs.Get()), design.Get()));
    if (IsCommandError(code))
        throw FailedRun{};
}

void CSetDesignSelector::fillEmptyAssistantSlots()
{
    const bool deeper = m_allBoxes.size() > 2;
    if (!m_allBoxes[1])
        m_allBoxes[1] = deeper ? m_allBoxes[2] : m_allBoxes[0];
    if (!m_appearance[1])
        m_appearance[1] = deeper ? m_appearance[2] : m_appearance[0];
}

XPtr<XChBoxDesign> CSetDesignSelector::designOf(int level)
{
    XPtr<XChBoxDesign> design;
    if (!m_chart->GetBoxDesign(level, &design) || !design)
        throw FailedRun{};
    m_changed = true; // the chart may have made it just now
    return design;
}

void CSetDesignSelector::updateLevel(int level, std::size_t index)
{
    CPosition *branch = m_allBoxes[index];
    CPosition *look = m_appearance[index];
    CPosition *first = m_firstLayout[index];
    CPosition *second = m_secondLayout[index];
    XPtr<XChBoxDesign> design = designOf(level);
    XPtr<XObj> found;
    auto *list = design->FindList(CDesignList::defaultListId, &found) && found
                     ? CDesignList::Of(found.Get())
                     : nullptr;
    if (!list)
        throw FailedRun{};
    XPtr<CDesignList> keep(list);
    if (branch)
        offerBox(branch, list, true);
    if (look) {
        offerBox(look, list, false);
        if (!first)
            first = look;
        if (m_sameProject || m_assigner)
            offerFieldLooks(look, design.Get());
    }
    if (first)
        copyLayout(first, list, CL6PosStyle::mBoxLayout);
    if (second)
        copyLayout(second, list, CL6PosStyle::mSecondBoxLayout);
}

void CSetDesignSelector::offerBox(CPosition *box, CDesignList *list, bool copyAll)
{
    m_target = list;
    m_copyAll = copyAll;
    box->EnumProps(false, nullptr, this, nullptr);
    m_target = nullptr;
}

void CSetDesignSelector::offerFieldLooks(CPosition *box, XChBoxDesign *design)
{
    XPtr<XIterator> fields;
    box->GetFields(&fields);
    if (!fields)
        return;
    std::vector<XPtr<XObj>> formats;
    fields->xiRestart();
    for (XPtr<XObj> element; fields->Next(element);)
        formats.push_back(element);
    for (const XPtr<XObj> &format : formats) {
        CDataUnknown *own = format ? format->AsDataUnknown() : nullptr;
        if (!own)
            continue;
        long fieldId = own->GetId();
        if (m_assigner) {
            fieldId = m_assigner->GetAssoc(fieldId);
            if (fieldId == -1)
                continue;
        }
        XPtr<XObj> found;
        if (!design->FindList(static_cast<int>(fieldId), &found) || !found)
            continue;
        CDesignList *list = CDesignList::Of(found.Get());
        if (!list)
            continue;
        XPtr<CDesignList> keep(list);
        m_target = list;
        m_copyAll = false;
        own->EnumProps(false, nullptr, this, nullptr);
        m_target = nullptr;
    }
}

void CSetDesignSelector::copyLayout(CPosition *box, CDesignList *list, std::int32_t member)
{
    XPtr<CL6PosStyleProp> holder(new CL6PosStyleProp());
    holder->SetMembers(member);
    if (!box->GetProp(holder.Get(), false))
        return;
    holder->SetMembers(holder->GetMembers() & member);
    XPtr<kvxl6::ILSBoxLayout> &layout =
        member == CL6PosStyle::mBoxLayout ? holder->m_boxLayout : holder->m_secondBoxLayout;
    if (m_assigner && layout) {
        // Across projects the layout's fields are the destination's: a copy with mapped ids.
        layout = box_layout_copy::NewCopy(m_project->Factory(), layout.Get(), m_assigner);
        if (!layout)
            throw FailedRun{};
    } else if (!m_assigner && !m_sameProject) {
        // A layout of another project cannot be referred to: the design keeps its own.
        holder->SetMembers(holder->GetMembers() & ~member);
        layout.Release();
    }
    if (holder->GetMembers() == 0)
        return;
    m_target = list;
    CDataUnknown *item = itemFor(xpL6PosStyle);
    m_target = nullptr;
    if (item)
        execute(item, holder.Get());
}

void CSetDesignSelector::dropDeeperDesigns(int fromLevel)
{
    CDataUnknown *chartObject = m_chart->AsDataUnknown();
    if (!chartObject)
        return;
    XPtr<XIterator> designs;
    chartObject->GetChildren(ciBoxDesign, &designs);
    if (!designs)
        return;
    std::vector<XPtr<XObj>> kept; // the list below does not count its elements
    designs->xiRestart();
    for (XPtr<XObj> element; designs->Next(element);) {
        XPtr<XChBoxDesign> design;
        if (QueryFrom(element.Get(), &design) && design && design->GetDesignId() >= fromLevel)
            kept.push_back(element);
    }
    if (kept.empty())
        return;
    CAutoStdListIterator deeper;
    for (const XPtr<XObj> &design : kept)
        deeper.append(design.Get());
    deeper.xiRestart();
    const int code =
        m_project->Project().ExecuteCommand(XCommand(static_cast<XIterator *>(&deeper)));
    if (IsCommandError(code))
        throw FailedRun{};
}

CDataUnknown *CSetDesignSelector::itemFor(EXProperty kind)
{
    if (!m_target)
        return nullptr;
    XPtr<CDesignItem> item;
    if (!m_target->FindItem(kind, &item))
        item = m_target->EnsureItem(kind);
    return item.Get(); // the list holds it
}

void CSetDesignSelector::execute(XObj *target, XProperty *property)
{
    if (!target || !property)
        return;
    m_changed = true;
    const int code = m_project->Project().ExecuteCommand(XCommand(target, property));
    if (IsCommandError(code))
        throw FailedRun{};
}

void CSetDesignSelector::writePosLayout(XProperty &offered, CDataUnknown *item)
{
    namespace sds = set_design_selector;
    auto *source = ExactCast<CPosLayout>(&offered);
    if (!source || !item)
        return;
    XPtr<CPosLayoutProp> holder(new CPosLayoutProp());
    holder->SetMembers(CPosLayout::AllMembers);
    item->GetProp(holder.Get(), false);
    holder->SetMembers(CPosLayout::AllMembers);
    holder->m_options =
        (holder->m_options & ~sds::clearedOptionBits) | (source->m_options & sds::takenOptionBits);
    holder->m_boxSize = source->m_boxSize;
    holder->m_maxWidth = source->m_maxWidth;
    holder->m_offset = CDPoint{};
    execute(item, holder.Get());
}

bool CSetDesignSelector::preAnalyze(XProperty *property)
{
    if (!property || !m_target)
        return false;
    const EXProperty kind = property->GetPropId();
    switch (kind) {
    case xpBoxStyle:
    case xpBoxShadow:
        if (!m_copyAll)
            execute(itemFor(kind), property);
        break;
    case xpLineStyle:
    case xpLineShadow:
    case xpSpacingStyle:
        if (m_copyAll)
            execute(itemFor(kind), property);
        break;
    case xpBranchLayout:
        if (m_copyAll) {
            // A level's design places its branches where the layout puts them.
            XPtr<CBranchLayoutProp> copy(new CBranchLayoutProp());
            copy->CopyFrom(*property);
            copy->m_displacement = CBranchPoint{};
            execute(itemFor(kind), copy.Get());
        }
        break;
    case xpTextStyle:
    case xpTextShadow:
    case xpPictureShadow:
    case xpImageStyle:
        execute(itemFor(kind), property);
        break;
    case xpPosLayout:
        if (!m_copyAll)
            writePosLayout(*property, itemFor(kind));
        break;
    default:
        break;
    }
    return false;
}

bool SetBoxDesignsOfSubChart(XChSubChart *subChart, XChart *chart, IXFieldAssigner *assigner,
                             bool abortable)
{
    // Only the engine's own sub-charts can be walked for their boxes.
    if (!CSubChart::Of(subChart))
        return false;
    try {
        CSetDesignSelector selector(subChart, chart, abortable);
        CProjectServices *project = selector.Project();
        if (!project)
            return false;
        XPtr<XChProject> keep(&project->Project());
        project->Steps().OpenStep(0, 0, true);
        const CSetDesignSelector::ERun run = selector.Run(assigner);
        // A cancelled run is taken back as a whole; a failed one as well, as a failure. A run
        // that failed before it changed anything (a chart that keeps no designs) leaves the
        // caller's step alone.
        int code = prOk;
        if (run == CSetDesignSelector::ERun::Cancelled)
            code = 3;
        else if (run == CSetDesignSelector::ERun::Failed && selector.Changed())
            code = prFailed;
        project->Steps().CloseStep(code, code != prOk);
        return run == CSetDesignSelector::ERun::Done;
    } catch (...) {
        return false;
    }
}

namespace set_design_selector {

// The project asks for box designs through its hook; this is what answers it.
const kvxutils::SetBoxDesignsFn g_setDesignSelectorInstalled =
    kvxutils::InstallSetBoxDesigns(&SetBoxDesignsOfSubChart);

} // namespace set_design_selector

} // namespace kvx
