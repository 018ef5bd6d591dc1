// The project's command entry: every editing command of the model arrives here as an XCommand,
// is interpreted by its kind and runs as one undo step. Failures are reported only through the
// project's result code; the first failure ends the loops of the kinds that walk targets, and
// the step is closed normally so that what was done before stays together in it.

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/Parameter.h"
#include "Corvalin/Project/AttachPlan.h"
#include "Corvalin/Project/BranchStyle.h"
#include "Corvalin/Project/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectResult.h"
#include "Smorvale/AccessFilter/XAccessFilter.h"
#include "Smorvale/Model/XChAuxLine.h"
#include "Smorvale/Model/XChDrawingLists.h"
#include "Smorvale/Model/XChFieldKind.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/XChOffice.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XCompare.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"

namespace kvx {

namespace {

constexpr int ciOffice = -9;
/// The attribute that unlinks the values of a kind 3 field definition before it goes.
constexpr int tagUnlinkValues = 213;

bool isError(int code)
{
    return IsCommandError(code);
}

/// The objects a command concerns: the target itself, or the elements of a target iterator.
std::vector<XPtr<XObj>> targetsOf(XObj *target)
{
    std::vector<XPtr<XObj>> targets;
    if (!target)
        return targets;
    if (XIterator *iterator = target->AsIterator()) {
        iterator->xiRestart();
        XPtr<XObj> element;
        while (iterator->Next(element)) {
            if (element)
                targets.push_back(element);
        }
    } else {
        targets.emplace_back(target);
    }
    return targets;
}

void placeFromBack(XChPosition *parent, const std::vector<XPtr<XChPosition>> &order,
                   std::size_t first);

class CCommandRunner
{
public:
    CCommandRunner(CProject &project, const XCommand &command)
        : m_project(project)
        , m_command(command)
    {}

    void Run();
    /// The code the command's own step answered when it closed: the step's result when the
    /// step was the outermost one, else 0.
    int CloseCode() const { return m_closeCode; }

private:
    bool failed() { return isError(m_project.GetResult()); }
    /// The target as a persistent object of this project; null for anything else.
    CDataUnknown *own(XObj *object) const;
    CDataUnknown *findChild(CDataUnknown *holder, int classId, int id) const;

    void createObjects();
    void deleteTargets();
    void setValues();
    void setProperties();
    void undoRedo();
    void move(bool after);
    void sort();
    void sortChildren(XChPosition *parent, std::vector<XPtr<XChPosition>> sorted,
                      const std::vector<XChPosition *> &selected);
    void sortDrawings(XCompare *comparer);
    void link(int side);
    void moveTo();
    void attach();
    void readChart();
    void writeChart();
    void track();
    void branchStyle();
    void linkTo();

    // Deletion: sorting the targets into positions and others.
    void classify(CDataUnknown *object);
    void addOther(CDataUnknown *object);

    CProject &m_project;
    const XCommand &m_command;
    std::vector<XPtr<CDataUnknown>> m_positions;
    std::vector<XPtr<CDataUnknown>> m_others;
    int m_closeCode = 0;
};

CDataUnknown *CCommandRunner::own(XObj *object) const
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    if (!data || data->GetFactory() != static_cast<CDataHolder *>(&m_project))
        return nullptr;
    return data;
}

CDataUnknown *CCommandRunner::findChild(CDataUnknown *holder, int classId, int id) const
{
    if (!holder)
        return nullptr;
    XPtr<XObj> found;
    if (!holder->FindChild(classId, id, &found) || !found)
        return nullptr;
    return found->AsDataUnknown();
}

void CCommandRunner::Run()
{
    switch (m_command.m_kind) {
    case ckReadChart:
        readChart();
        break;
    case ckWriteChart:
        writeChart();
        break;
    case ckTrack:
        track();
        break;
    case ckBranchStyle:
        branchStyle();
        break;
    case ckCreate:
        createObjects();
        break;
    case ckDelete:
        deleteTargets();
        break;
    case ckSetValue:
        setValues();
        break;
    case ckSetProperty:
        setProperties();
        break;
    case ckUndoRedo:
        undoRedo();
        break;
    case ckMoveAfter:
    case ckMoveBefore:
        move(m_command.m_kind == ckMoveAfter);
        break;
    case ckSort:
        sort();
        break;
    case ckAddLink:
    case ckAddLinkOther:
        link(m_command.m_kind == ckAddLink ? 0 : 1);
        break;
    case ckMoveTo:
        moveTo();
        break;
    case ckAttach:
        attach();
        break;
    case ckLinkTo:
        linkTo();
        break;
    default: {
        // Unknown kinds still make a step: closing it runs the work pending at step ends.
        CDoingScope scope(&m_project, &m_closeCode);
        break;
    }
    }
}

// ---- kinds 1 and 2: whole charts through the access filter ----

void CCommandRunner::readChart()
{
    const XVariant &value = m_command.m_value;
    XPtr<XDataReader> reader(value.GetKind() == xvObject ? value.GetObject() : nullptr);
    sm::XAccessFilter *filter = m_project.GetAccessFilter();
    int code = prNoReaderOrWriter;
    if (reader && filter)
        code = filter->ReadChart(reader.Get());
    m_project.SetResult(isError(code) ? code : 0, true);
}

void CCommandRunner::writeChart()
{
    const XVariant &value = m_command.m_value;
    XPtr<XDataWriter> writer(value.GetKind() == xvObject ? value.GetObject() : nullptr);
    int code = prNoReaderOrWriter;
    // The host's main window is disabled while the chart is written, and enabled again
    // whatever happens.
    XIFHolder *holder = m_project.GetHolder();
    XNotify *notify = holder ? holder->getNotify() : nullptr;
    try {
        if (notify)
            notify->EnableMainWindow(false);
        sm::XAccessFilter *filter = m_project.GetAccessFilter();
        if (writer && filter)
            code = filter->SaveChart(writer.Get());
        if (!isError(code))
            code = prSaved;
        m_project.SetResult(code, true);
    } catch (...) {
        // A save that did not end is no success.
        m_project.SetResult(prSaveAborted, true);
    }
    if (notify) {
        try {
            notify->EnableMainWindow(true);
        } catch (...) {
            // the save's result stands; the host's failure to re-enable is its own
        }
    }
}

// ---- kind 12: change tracking ----

void CCommandRunner::track()
{
    if (m_command.m_value.GetKind() != xvInt || targetsOf(m_command.m_target.Get()).empty())
        return;
    CDoingScope scope(&m_project, &m_closeCode);
    XPtr<XObj> found;
    if (!m_project.FindChild(ciTracking, 0, &found))
        return;
    if (XPtr<XChTracking> tracking{found.Get()})
        tracking->ApplyOperation(m_command.m_value.GetInt(), m_command.m_target.Get());
}

// ---- kind 13: branch style ----

void CCommandRunner::branchStyle()
{
    XIterator *targets = m_command.m_target ? m_command.m_target->AsIterator() : nullptr;
    if (m_command.m_value.GetKind() != xvInt || !targets)
        return;
    CDoingScope scope(&m_project, &m_closeCode);
    XPtr<XObj> found;
    XPtr<XChTracking> tracking;
    if (m_project.FindChild(ciTracking, 0, &found))
        tracking = XPtr<XChTracking>(found.Get());
    CTrackingNesting nesting(tracking.Get());
    CBranchStyleCollector collector(&m_project, tracking.Get(), m_command.m_value.GetInt());
    for (const XPtr<XObj> &target : targetsOf(targets))
        collector.Offer(target.Get());
    // The regrouping is not undone step by step; a refused command leaves the history alone.
    if (collector.WillChange())
        m_project.StopRecording();
    collector.Apply();
    if (collector.GetResult() != CBranchStyleCollector::rOk)
        m_project.SetResult(collector.GetResult(), false);
}

// ---- kind 3: create ----

void CCommandRunner::createObjects()
{
    const bool outsideBatch = !m_project.IsInBatch();
    m_project.OpenStep(0, 0, true);
    const XVariant &value = m_command.m_value;
    std::vector<XPtr<XObj>> targets = targetsOf(m_command.m_target.Get());
    if (value.GetKind() != xvInt64) {
        if (outsideBatch)
            m_project.SetResult(prRefused, false);
    } else if (targets.empty()) {
        if (outsideBatch)
            m_project.SetResult(prNoTarget, false);
    } else {
        const std::int64_t key = value.GetInt64();
        const int classId = static_cast<int>(key >> 32);
        const int id = static_cast<int>(static_cast<std::uint32_t>(key));
        for (const XPtr<XObj> &target : targets) {
            if (failed())
                break;
            CDataUnknown *holder = target->AsDataUnknown();
            XPtr<CDataUnknown> made;
            if (IsParameterClassId(classId) && holder) {
                // Parameters have no creator of their own: the factory attaches a made one.
                XPtr<CParameter> parameter = CParameter::Make(holder, id, classId);
                if (parameter)
                    made = m_project.CreateObject(holder, classId, id, parameter.Get());
            } else {
                made = m_project.CreateObject(holder, classId, id, nullptr);
            }
            if (!made && outsideBatch)
                m_project.SetResult(prCreationFailed, false);
        }
    }
    if (XUpdator *update = m_project.FinishStep()) {
        m_closeCode = update->GetStatus();
        update->Reset();
    }
}

// ---- kind 4: delete ----

void CCommandRunner::addOther(CDataUnknown *object)
{
    if (object)
        m_others.emplace_back(object);
}

void CCommandRunner::classify(CDataUnknown *object)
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
        CDataUnknown *criteria = findChild(&m_project, ciCriteria, id);
        addOther(criteria ? criteria : object);
        break;
    }
    case ciAuxLine: {
        // A line goes with its format, which every chart's copy of the line shares.
        XPtr<XChAuxLine> line(static_cast<XObj *>(object));
        XPtr<XObj> formats;
        CDataUnknown *format = nullptr;
        if (line && line->GetFormatHolder(&formats) && formats)
            format = findChild(formats->AsDataUnknown(), ciAuxFmt, id);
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
            m_project.GetDocumentMode() != 3) {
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
        m_project.StopRecording();
        addOther(object);
        break;
    case ciPosition: {
        XPtr<XChPosition> position(static_cast<XObj *>(object));
        if (position && position->IsRemovable()) {
            m_project.StopRecording();
            m_positions.emplace_back(object);
        }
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
            addOther(findChild(&m_project, ciCriteria, id));
        break;
    case ciIndex:
        if (id == -1 || id == -2 || id == -3) {
            // The built-in indexes are emptied, never deleted.
            XPtr<XIterator> items;
            object->GetChildren(ciIndexItem, &items);
            for (XPtr<XObj> &item : targetsOf(items.Get()))
                addOther(item->AsDataUnknown());
        } else {
            addOther(object);
        }
        break;
    default:
        break;
    }
}

void CCommandRunner::deleteTargets()
{
    m_project.OpenStep(0, 0, true);
    for (const XPtr<XObj> &target : targetsOf(m_command.m_target.Get())) {
        if (CDataUnknown *object = own(target.Get()))
            classify(object);
    }

    // Deepest first, so that a child is removed before its parent; equal levels keep their
    // order.
    std::vector<std::pair<int, XPtr<XChPosition>>> positions;
    positions.reserve(m_positions.size());
    for (const XPtr<CDataUnknown> &object : m_positions) {
        XPtr<XChPosition> position(static_cast<XObj *>(object.Get()));
        positions.emplace_back(position->GetLevel(), position);
    }
    std::stable_sort(positions.begin(), positions.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    std::unordered_set<XChPosition *> done;
    for (auto &[level, position] : positions) {
        if (failed())
            break;
        if (!done.insert(position.Get()).second)
            continue; // a duplicate of a position already handled
        CDataUnknown *object = static_cast<XObj *>(position.Get())->AsDataUnknown();
        if (object->IsDeleted())
            continue; // gone with the branch of a position removed before
        if (position->IsRemovable())
            position->RemoveBranch();
    }

    for (const XPtr<CDataUnknown> &object : m_others) {
        if (failed())
            break;
        if (!object->IsDeleted())
            m_project.DeleteChecked(object.Get());
    }
    m_closeCode = m_project.CloseStep(0, false);
}

// ---- kinds 5 and 6: values and properties ----

void CCommandRunner::setValues()
{
    m_project.OpenStep(0, 0, true);
    for (const XPtr<XObj> &target : targetsOf(m_command.m_target.Get())) {
        if (failed())
            break;
        CDataUnknown *object = own(target.Get());
        if (!object)
            continue;
        const int classId = object->GetClassId();
        if (classId == ciFieldVal || classId == ciFieldFmt) {
            // Values and formats of kind 3 fields are not set from outside.
            XPtr<XChFieldKind> field(target.Get());
            if (field && field->GetFieldKind() == 3)
                continue;
        }
        object->WriteNotified(m_command.m_value);
    }
    m_closeCode = m_project.CloseStep(0, false);
}

void CCommandRunner::setProperties()
{
    m_project.OpenStep(0, 0, true);
    std::vector<XPtr<XProperty>> properties;
    const XVariant &value = m_command.m_value;
    XObj *carrier = value.GetKind() == xvObject ? value.GetObject() : nullptr;
    if (value.GetKind() != xvObject) {
        m_project.SetResult(prWrongArgument, false);
    } else if (!carrier) {
        m_project.SetResult(prValueMissing, false);
    } else if (XProperty *property = carrier->AsProperty()) {
        properties.emplace_back(property);
    } else if (carrier->AsIterator()) {
        for (XPtr<XObj> &element : targetsOf(carrier)) {
            if (XProperty *property = element->AsProperty())
                properties.emplace_back(property);
        }
    } else {
        m_project.SetResult(prWrongArgument, false);
    }
    if (!properties.empty()) {
        for (const XPtr<XObj> &target : targetsOf(m_command.m_target.Get())) {
            CDataUnknown *object = own(target.Get());
            if (!object)
                continue;
            for (const XPtr<XProperty> &property : properties) {
                if (failed())
                    break;
                object->ReadNotified(property.Get());
            }
            if (failed())
                break;
        }
    }
    m_closeCode = m_project.CloseStep(0, false);
}

// ---- kind 11: undo and redo ----

void CCommandRunner::undoRedo()
{
    if (m_command.m_value.GetKind() != xvInt) {
        m_project.SetResult(prWrongArgument, false);
        return;
    }
    if (m_project.IsInBatch()) {
        m_project.SetResult(prRefused, false);
        return;
    }
    const int result = m_project.UndoRedo(m_command.m_value.GetInt());
    if (result != 0)
        m_project.SetResult(result, false);
}

// ---- kinds 8 and 9: moves ----

bool isMovableClass(int classId)
{
    switch (classId) {
    case 4002:
    case ciSummaryItem:
    case ciClampingItem:
    case ciProfileItem:
    case ciIndexItem:
    case ciRepSelItem:
    case ciRepSortItem:
    case ciRepGroupItem:
    case ciPosition:
    case ciDrawing:
    case ciChart: // inside its container
    case ciFieldDef:
    case -17:
    case -16:
    case -15:
    case ciRefGroup:
    case ciProfile:
    case ciReport:
    case ciIndex:
    case ciSummary:
        return true;
    default:
        return false;
    }
}

void CCommandRunner::move(bool after)
{
    m_project.OpenStep(0, 0, true);
    const XVariant &value = m_command.m_value;
    const bool objectValue = value.GetKind() == xvObject || value.GetKind() == xvTaggedObject;
    XObj *reference = objectValue ? value.GetObject() : nullptr;
    // Each target goes to the front, so the list holds them in reverse order of the walk.
    std::vector<XPtr<XObj>> targets = targetsOf(m_command.m_target.Get());
    std::erase_if(targets, [reference](const XPtr<XObj> &target) {
        return reference && target.Get() == reference;
    });
    std::reverse(targets.begin(), targets.end());

    CDataUnknown *partner = reference ? reference->AsDataUnknown() : nullptr;
    if (reference && !partner)
        m_project.SetResult(prWrongArgument, false); // a reference that is no model object
    const int tag = after ? -36 : -20;
    for (const XPtr<XObj> &target : targets) {
        CDataUnknown *object = own(target.Get());
        CDataUnknown *holder = object ? object->GetHolder() : nullptr;
        const bool placeable = holder && isMovableClass(object->GetClassId()) &&
                               (!partner || partner->GetHolder() == holder);
        if (placeable) {
            CDataUnknown *pair[2] = {object, partner};
            if (const int mask = holder->ExchAttr(tag, pair, object->GetClassId()))
                m_project.RecordObjectChange(holder, mask);
        } else {
            m_project.SetResult(prWrongArgument, false);
        }
        // The chain goes on from this object, placed or not.
        partner = object ? object : target->AsDataUnknown();
    }
    m_closeCode = m_project.CloseStep(0, false);
}

// ---- kind 10: sort ----

void CCommandRunner::sort()
{
    CDoingScope scope(&m_project, &m_closeCode);
    const XVariant &value = m_command.m_value;
    XObj *carrier = value.GetKind() == xvObject ? value.GetObject() : nullptr;
    XPtr<XCompare> comparer(carrier);
    if (value.GetKind() != xvObject) {
        m_project.SetResult(prWrongArgument, false);
        return;
    }
    if (!carrier) {
        m_project.SetResult(prValueMissing, false);
        return;
    }
    if (!comparer) {
        m_project.SetResult(prWrongArgument, false);
        return;
    }
    const int classId = comparer->GetSortedClassId();
    if (classId == ciDrawing) {
        if (m_project.IsInBatch())
            sortDrawings(comparer.Get());
        return;
    }
    if (classId != ciPosition)
        return;

    std::vector<XPtr<XChPosition>> positions;
    for (const XPtr<XObj> &target : targetsOf(m_command.m_target.Get())) {
        XPtr<XChPosition> position(target.Get());
        if (position && own(target.Get()))
            positions.push_back(position);
    }
    if (positions.empty())
        return;

    auto before = [&comparer](const XPtr<XChPosition> &a, const XPtr<XChPosition> &b) {
        return comparer->Compare(static_cast<XObj *>(a.Get()), static_cast<XObj *>(b.Get())) < 0;
    };
    if (positions.size() == 1 && !m_command.m_target->AsIterator()) {
        // One position: its own children are sorted behind its leading special children.
        XChPosition *parent = positions.front().Get();
        XPtr<XIterator> list;
        parent->GetChildren(&list);
        std::vector<XPtr<XChPosition>> children;
        for (const XPtr<XObj> &child : targetsOf(list.Get())) {
            if (XPtr<XChPosition> position{child.Get()})
                children.push_back(position);
        }
        XPtr<XChPosition> assistant;
        XPtr<XChPosition> special;
        parent->GetAssistant(&assistant);
        parent->GetSecondSpecial(&special);
        std::size_t first = 0;
        if (assistant && first < children.size() && children[first].Get() == assistant.Get())
            ++first;
        if (special && first < children.size() && children[first].Get() == special.Get())
            ++first;
        if (children.size() - first < 2)
            return; // no child, or only the special ones
        std::stable_sort(children.begin() + static_cast<std::ptrdiff_t>(first), children.end(),
                         before);
        placeFromBack(parent, children, first);
        return;
    }

    // Several positions: the selected children of the first one's parent.
    XPtr<XChPosition> parent;
    if (!positions.front()->GetParent(&parent) || !parent)
        return;
    XPtr<XChPosition> assistant;
    XPtr<XChPosition> special;
    parent->GetAssistant(&assistant);
    parent->GetSecondSpecial(&special);
    std::vector<XPtr<XChPosition>> selected;
    std::vector<XChPosition *> taking;
    for (const XPtr<XChPosition> &position : positions) {
        XPtr<XChPosition> itsParent;
        if (!position->GetParent(&itsParent) || itsParent.Get() != parent.Get())
            continue;
        if (position.Get() == assistant.Get() || position.Get() == special.Get())
            continue;
        if (std::find(taking.begin(), taking.end(), position.Get()) != taking.end())
            continue;
        taking.push_back(position.Get());
        selected.push_back(position);
    }
    if (selected.size() < 2)
        return;
    std::stable_sort(selected.begin(), selected.end(), before);
    sortChildren(parent.Get(), std::move(selected), taking);
}

// Puts the children of `parent` in order: every child in `selected` is replaced, in the
// current order, by the next of `sorted`; the assistant and then the second special child
// stay in front when they lead; the rest is applied from the back.
void CCommandRunner::sortChildren(XChPosition *parent, std::vector<XPtr<XChPosition>> sorted,
                                  const std::vector<XChPosition *> &selected)
{
    XPtr<XIterator> list;
    parent->GetChildren(&list);
    std::vector<XPtr<XChPosition>> order;
    std::size_t next = 0;
    for (const XPtr<XObj> &child : targetsOf(list.Get())) {
        XPtr<XChPosition> position(child.Get());
        if (!position)
            continue;
        const bool isSelected =
            std::find(selected.begin(), selected.end(), position.Get()) != selected.end();
        if (isSelected && next < sorted.size())
            order.push_back(sorted[next++]);
        else
            order.push_back(position);
    }
    XPtr<XChPosition> assistant;
    XPtr<XChPosition> special;
    parent->GetAssistant(&assistant);
    parent->GetSecondSpecial(&special);
    std::size_t first = 0;
    if (assistant && first < order.size() && order[first].Get() == assistant.Get())
        ++first;
    if (special && first < order.size() && order[first].Get() == special.Get())
        ++first;
    if (order.size() - first < 2)
        return; // no child, or only the special ones
    placeFromBack(parent, order, first);
}

// The last position goes to the end, each one before it in front of the one placed last.
void placeFromBack(XChPosition *parent, const std::vector<XPtr<XChPosition>> &order,
                   std::size_t first)
{
    XChPosition *behind = nullptr;
    for (std::size_t i = order.size(); i-- > first;) {
        parent->PlaceBefore(order[i].Get(), behind);
        behind = order[i].Get();
    }
}

void CCommandRunner::sortDrawings(XCompare *comparer)
{
    for (const XPtr<XObj> &target : targetsOf(m_command.m_target.Get())) {
        XPtr<XChDrawingLists> chart(target.Get());
        if (!chart || !own(target.Get()))
            continue;
        for (int which = 0; which < 2; ++which) {
            XPtr<XIterator> list;
            chart->GetDrawings(which, &list);
            std::vector<XPtr<XObj>> drawings = targetsOf(list.Get());
            if (drawings.size() < 2)
                continue;
            std::stable_sort(drawings.begin(), drawings.end(),
                             [comparer](const XPtr<XObj> &a, const XPtr<XObj> &b) {
                                 return comparer->Compare(a.Get(), b.Get()) < 0;
                             });
            std::vector<XObj *> order;
            for (const XPtr<XObj> &drawing : drawings)
                order.push_back(drawing.Get());
            chart->SetDrawingOrder(which, order);
        }
    }
}

// ---- kinds 15, 16 and 17: links and new holders ----

void CCommandRunner::link(int side)
{
    CDoingScope scope(&m_project, &m_closeCode);
    const XVariant &value = m_command.m_value;
    if (value.GetKind() != xvObject) {
        m_project.SetResult(prWrongArgument, false);
        return;
    }
    std::vector<XPtr<XObj>> linked = targetsOf(value.GetObject());
    if (linked.empty()) {
        m_project.SetResult(prValueMissing, false);
        return;
    }
    for (const XPtr<XObj> &target : targetsOf(m_command.m_target.Get())) {
        CDataUnknown *object = own(target.Get());
        if (!object)
            continue;
        for (const XPtr<XObj> &other : linked) {
            CDataUnknown *data = other->AsDataUnknown();
            if (!data)
                continue;
            if (const int mask = object->ExchAttr(-52, data, side))
                m_project.RecordObjectChange(object, mask);
        }
    }
}

void CCommandRunner::moveTo()
{
    m_project.OpenStep(0, 0, true);
    const XVariant &value = m_command.m_value;
    std::vector<XPtr<XObj>> targets = targetsOf(m_command.m_target.Get());
    if (value.GetKind() == xvObject || value.GetKind() == xvTaggedObject) {
        XObj *carrier = value.GetObject();
        CDataUnknown *holder = carrier ? carrier->AsDataUnknown() : nullptr;
        if (!holder) {
            m_project.SetResult(prValueMissing, false);
        } else if (!targets.empty() && own(targets.front().Get()) && own(holder)) {
            const int holderClass = holder->GetClassId();
            for (const XPtr<XObj> &target : targets) {
                if (failed())
                    break;
                CDataUnknown *object = target->AsDataUnknown();
                if (!object)
                    continue;
                if (const int mask = object->ExchAttr(-68, holder, holderClass))
                    m_project.RecordObjectChange(object, mask);
            }
        }
    } else if (value.GetKind() != xvInt) {
        m_project.SetResult(prWrongArgument,
                            false); // an integer changes nothing; anything else is wrong
    }
    m_closeCode = m_project.CloseStep(0, false);
}

// ---- kind 14: attach positions; kind 7: relate ----

/// The hierarchy of a position, as the object it is.
XObj *hierarchyOf(XChPosition *position, XPtr<XObj> &holder)
{
    holder.Release();
    if (position)
        position->GetHierarchy(&holder);
    return holder.Get();
}

void CCommandRunner::attach()
{
    const XVariant &value = m_command.m_value;
    if (value.GetKind() != xvTaggedObject && value.GetKind() != xvObject) {
        m_project.SetResult(prWrongArgument, false);
        return;
    }
    XPtr<XChPosition> reference(value.GetObject());
    if (!reference)
        return; // nothing to attach to
    const int mode = value.GetKind() == xvTaggedObject ? value.GetTag() : 0;
    CDoingScope scope(&m_project, &m_closeCode);
    m_project.StopRecording();

    XPtr<XObj> referenceHierarchy;
    XPtr<XChHierarchyEdit> hierarchy(hierarchyOf(reference.Get(), referenceHierarchy));
    std::vector<XPtr<XChPosition>> targets;
    bool foreign = false;
    for (const XPtr<XObj> &target : targetsOf(m_command.m_target.Get())) {
        XPtr<XChPosition> position(target.Get());
        XPtr<XObj> itsHierarchy;
        if (!position || !own(target.Get()) ||
            hierarchyOf(position.Get(), itsHierarchy) != referenceHierarchy.Get() ||
            !referenceHierarchy) {
            foreign = true;
            continue;
        }
        targets.push_back(position);
    }
    if (foreign || !hierarchy) {
        // Positions of another hierarchy (or no position at all) cannot be attached here.
        m_project.SetResult(prRefused, false);
        return;
    }
    if (targets.empty())
        return;
    if (targets.size() == 1) {
        XChPosition *position = targets.front().Get();
        if (position->IsAttachable() && !(position->GetFlags(false) & pfLinked))
            hierarchy->AttachPosition(position, reference.Get(), mode);
        else
            m_project.SetResult(prRefused, false);
        return;
    }
    XPtr<XObj> subChart;
    targets.front()->GetSubChart(&subChart);
    CAttachPlan plan(subChart.Get(), reference->GetReferenceFlag());
    for (const XPtr<XChPosition> &target : targets)
        plan.Add(target.Get());
    if (plan.GetError() != 0) {
        m_project.SetResult(plan.GetError(), false);
        return;
    }
    plan.Apply(plan.Classify(), hierarchy.Get(), reference.Get(), mode);
}

void CCommandRunner::linkTo()
{
    const XVariant &value = m_command.m_value;
    if (value.GetKind() != xvObject) {
        m_project.SetResult(prWrongArgument, false);
        return;
    }
    CDataUnknown *other = own(value.GetObject());
    if (!other) {
        m_project.SetResult(value.GetObject() ? prWrongArgument : prValueMissing, false);
        return;
    }
    std::vector<XPtr<XObj>> targets = targetsOf(m_command.m_target.Get());
    if (other->GetClassId() == ciPerson) {
        CDoingScope scope(&m_project, &m_closeCode);
        for (const XPtr<XObj> &target : targets) {
            CDataUnknown *person = own(target.Get());
            if (!person || person == other || person->GetClassId() != ciPerson ||
                person->GetHolder() != other->GetHolder())
                continue;
            if (const int mask = person->ExchAttr(-4, other, 0))
                m_project.RecordObjectChange(person, mask);
        }
    } else if (XPtr<XChPosition> reference{value.GetObject()}) {
        // Each attachable target of the reference's hierarchy goes below it, one attach
        // command per target, all in one step.
        CDoingScope scope(&m_project, &m_closeCode);
        XPtr<XObj> referenceHierarchy;
        hierarchyOf(reference.Get(), referenceHierarchy);
        for (const XPtr<XObj> &target : targets) {
            XPtr<XChPosition> position(target.Get());
            XPtr<XObj> itsHierarchy;
            if (!position || !own(target.Get()) || !position->IsAttachable() ||
                !referenceHierarchy ||
                hierarchyOf(position.Get(), itsHierarchy) != referenceHierarchy.Get())
                continue;
            m_project.ExecuteCommand(XCommand(target.Get(), value.GetObject(), 2));
        }
    } else {
        m_project.SetResult(prWrongArgument, false);
    }
}

} // namespace

void CProject::ExecuteCommand(XCommand command)
{
    XPtr<CDataUnknown> hold(this);
    if (isError(GetResult()))
        return;
    if (m_inUndo) {
        SetResult(prRefused, false);
        return;
    }
    // A success code left behind by an earlier command is not this command's.
    if (GetStepDepth() == 0 && GetResult() != 0)
        SetResult(prOk, true);
    CCommandRunner runner(*this, command);
    runner.Run();
    // Closing the outermost step hands its code to the update information and clears it; the
    // command leaves it behind for its caller.
    if (runner.CloseCode() != 0)
        SetResult(runner.CloseCode(), true);
}

} // namespace kvx
