#include "Corvalin/Project/Commands/DeleteCommand.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/Parameter.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Smorvale/Model/XChAuxLine.h"
#include "Smorvale/Model/XChFieldKind.h"
#include "Smorvale/Model/XChOffice.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace kvx {

namespace {

/// The attribute that unlinks the values of a kind 3 field definition before it goes.
constexpr int tagUnlinkValues = 213;

/// The targets of one deletion sorted into positions (which go with their branch) and the
/// other objects (each one itself, or what it goes with).
class CDeletionSorter
{
public:
    explicit CDeletionSorter(CProject &project)
        : m_project(project)
    {}

    void Classify(CDataUnknown *object);
    std::vector<XPtr<CDataUnknown>> &Positions() { return m_positions; }
    std::vector<XPtr<CDataUnknown>> &Others() { return m_others; }

private:
    void addOther(CDataUnknown *object)
    {
        if (object)
            m_others.emplace_back(object);
    }

    CProject &m_project;
    std::vector<XPtr<CDataUnknown>> m_positions;
    std::vector<XPtr<CDataUnknown>> m_others;
};

void CDeletionSorter::Classify(CDataUnknown *object)
{
    const int classId = object->GetClassId();
    const int id = object->GetId();
    if (IsParameterClassId(classId)) {
        addOther(object);
        return;
    }
    switch (classId) {
    case 4002:
    case 4004:
    case ciSummaryItem:
    case ciTrackItem:
    case ciStagingAreaItem:
    case ciProfileItem:
    case ciIndexItem:
    case ciRepSummary:
    case ciRepSelItem:
    case ciRepSortItem:
    case ciRepGroupItem:
    case ciHierarchy:
    case ciDrawing:
    case ciScenario:
    case ciEasyDesign:
    case ciBoxDesign:
    case ciProfile:
    case ciReport:
    case ciPerson:
    case ciSummary:
        addOther(object);
        break;
    case ciCriteria:
        if (id != 0) // the built-in criteria stays
            addOther(object);
        break;
    case ciClampingItem: {
        CDataUnknown *holder = object->GetHolder();
        if (!holder || holder->GetClassId() != ciClamping)
            break;
        // An item of a clamping goes with its criteria, which takes the item along.
        CDataUnknown *criteria = CCommandContext::FindChild(&m_project, ciCriteria, id);
        addOther(criteria ? criteria : object);
        break;
    }
    case ciAuxLine: {
        // A line goes with its format, which every chart's copy of the line shares.
        XPtr<XChAuxLine> line(static_cast<XObj *>(object));
        XPtr<XObj> formats;
        CDataUnknown *format = nullptr;
        if (line && line->GetFormatHolder(&formats) && formats)
            format = CCommandContext::FindChild(formats->AsDataUnknown(), ciAuxFmt, id);
        addOther(format ? format : object);
        break;
    }
    case ciOffice: {
        XPtr<XChOffice> office(static_cast<XObj *>(object));
        if (office && office->GetMemberCount() == 0)
            addOther(object);
        break;
    }
    case ciChart: {
        // The last chart of a scenario takes the scenario along, unless the document keeps
        // scenarios without charts.
        CDataUnknown *holder = object->GetHolder();
        if (holder && holder != static_cast<CDataUnknown *>(&m_project) &&
            m_project.Document().DocumentMode() != 3) {
            XPtr<XIterator> charts;
            holder->GetChildren(ciChart, &charts);
            if (charts && charts->xiGetSize() == 1) {
                addOther(holder);
                break;
            }
        }
        addOther(object);
        break;
    }
    case ciSubChart:
        if (id == -1 || (object->GetHolder() && id == object->GetHolder()->GetId()))
            break; // the root sub-chart and a chart's own sub-chart stay
        addOther(object);
        break;
    case ciPosition: {
        XPtr<XChPosition> position(static_cast<XObj *>(object));
        if (position && position->IsRemovable())
            m_positions.emplace_back(object); // recorded: the step is undone whole
        break;
    }
    case ciConstant:
        if (id != 100) // the built-in constant stays
            addOther(object);
        break;
    case ciFieldDef: {
        XPtr<XChFieldKind> field(static_cast<XObj *>(object));
        if (field && field->GetFieldKind() == 3) {
            const std::int32_t unlink[4] = {0, 0, 0, -1};
            if (const int mask = object->ExchAttr(tagUnlinkValues, unlink, 4))
                m_project.RecordObjectChange(object, mask);
        }
        addOther(object);
        break;
    }
    case ciRefGroup:
        if (object->GetHolder() == static_cast<CDataUnknown *>(&m_project) && id != 0)
            addOther(CCommandContext::FindChild(&m_project, ciCriteria, id));
        break;
    case ciIndex:
        if (id == -1 || id == -2 || id == -3) {
            // The built-in indexes are emptied, never deleted.
            XPtr<XIterator> items;
            object->GetChildren(ciIndexItem, &items);
            for (XPtr<XObj> &item : CCommandContext::TargetsOf(items.Get()))
                addOther(item->AsDataUnknown());
        } else {
            addOther(object);
        }
        break;
    default:
        break;
    }
}

} // namespace

void CDeleteCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    context.OpenStep();
    CDeletionSorter sorter(project);
    for (const XPtr<XObj> &target : context.Targets()) {
        if (CDataUnknown *object = context.Own(target.Get()))
            sorter.Classify(object);
    }

    // Deepest first, so that a child is removed before its parent; equal levels keep their
    // order.
    std::vector<std::pair<int, XPtr<XChPosition>>> positions;
    positions.reserve(sorter.Positions().size());
    for (const XPtr<CDataUnknown> &object : sorter.Positions()) {
        XPtr<XChPosition> position(static_cast<XObj *>(object.Get()));
        positions.emplace_back(position->GetLevel(), position);
    }
    std::stable_sort(positions.begin(), positions.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    std::unordered_set<XChPosition *> done;
    for (auto &[level, position] : positions) {
        if (context.Failed())
            break;
        if (!done.insert(position.Get()).second)
            continue; // a duplicate of a position already handled
        CDataUnknown *object = static_cast<XObj *>(position.Get())->AsDataUnknown();
        if (object->IsDeleted())
            continue; // gone with the branch of a position removed before
        if (position->IsRemovable())
            position->RemoveBranch();
    }

    for (const XPtr<CDataUnknown> &object : sorter.Others()) {
        if (context.Failed())
            break;
        if (!object->IsDeleted())
            project.DeleteChecked(object.Get());
    }
    context.CloseStep();
}

} // namespace kvx
