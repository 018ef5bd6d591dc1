#include "Corvalin/Project/StepEndWorker.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectKeys.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "Smorvale/Model/XChBoxObject.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <utility>

namespace kvx {

namespace {

XObj *keyOf(XChPosition *position)
{
    return position;
}

XObj *keyOf(CDataUnknown *object)
{
    return static_cast<XObj *>(static_cast<XObject *>(object));
}

/// The child positions of `parent`, in their order.
std::vector<XPtr<XChPosition>> childPositionsOf(XChPosition *parent)
{
    std::vector<XPtr<XChPosition>> children;
    XPtr<XIterator> list;
    if (!parent || !parent->GetChildren(&list) || !list)
        return children;
    list->xiRestart();
    XPtr<XObj> element;
    while (list->Next(element)) {
        XPtr<XChPosition> child(element.Get());
        if (child)
            children.push_back(child);
    }
    return children;
}

/// The sub-chart a position's link leads to: its linked sub-chart, else the sub-chart that
/// holds the position it is linked to. Null when neither can be reached.
XPtr<XChSubChart> linkedSubChartOf(XChPosition *position)
{
    XPtr<XChSubChart> subChart;
    if (position->GetLinkedSubChart(&subChart) && subChart)
        return subChart;
    subChart = nullptr;
    XPtr<XChPosition> linked;
    XPtr<XObj> holder;
    if (position->GetLinkedPosition(&linked) && linked && linked->GetSubChart(&holder) && holder)
        subChart = XPtr<XChSubChart>(holder.Get());
    return subChart;
}

bool linksToSubChart(XChPosition *position)
{
    return static_cast<bool>(linkedSubChartOf(position));
}

/// A copy of `property` that the caller may change; null when it cannot be copied.
XPtr<XProperty> copyOf(XProperty *property)
{
    XPtr<XProperty> copy;
    if (!property || !property->Duplicate(&copy))
        copy = nullptr;
    return copy;
}

/// The property as a reference to an object; null for any other property.
XChRefProperty *asReference(XProperty *property)
{
    auto *reference = dynamic_cast<XChRefProperty *>(property);
    return reference && reference->GetPropType() == propTypeReference ? reference : nullptr;
}

/// Whether a reference of a copied design may be re-pointed to a sub-chart made again: it
/// refers to nothing, or to an object of the kind word that allows it.
bool isRepointable(XChRefProperty *reference)
{
    XObj *target = reference->GetReferenced();
    if (!target)
        return true;
    auto *kind = dynamic_cast<XChKindWord *>(target);
    return kind && kind->GetKindWord() == kindWordRepointable;
}

} // namespace

QString CStepEndWorker::InvalidName()
{
    return QStringLiteral("--invalid name--");
}

QString CStepEndWorker::NumberedName(int number)
{
    return QStringLiteral("Sub-chart%1").arg(number);
}

CStepEndWorker::CStepEndWorker(CProject &project, CValueFolds &folds,
                               CPersonValueReports &personReports)
    : m_project(project)
    , m_folds(folds)
    , m_personReports(personReports)
{}

CStepEndWorker::~CStepEndWorker() = default;

// ---- noting ----

void CStepEndWorker::NotePosition(CDataUnknown *object, bool deleting)
{
    // Outside a step no close would ever process the note: it would wait, holding the box,
    // for an unrelated step (or for the project's teardown).
    if (!object || !object->GetFactory() || m_running || m_project.GetStepDepth() == 0 ||
        m_project.Steps().IsInUndoRedo() || m_project.Steps().IsTrackingOn())
        return;
    XPtr<XChPosition> position(keyOf(object));
    if (!position)
        return;
    Note note;
    note.kind = deleting ? nkDeleting : nkTakenOut;
    XPtr<XChSubChart> linked;
    note.hadLink = position->GetLinkedSubChart(&linked) && linked;
    if (note.hadLink)
        Capture(linked.Get(), note.subChart);

    auto [found, added] = m_noteIndex.emplace(keyOf(object), m_notes.size());
    if (added)
        m_notes.push_back({XPtr<CDataUnknown>(object), {}});
    m_notes[found->second].notes.push_back(std::move(note));
}

void CStepEndWorker::NoteChanged(CDataUnknown *object, int mask)
{
    m_project.RecordObjectChange(object, mask);
}

CValueFolds &CStepEndWorker::ValueFolds()
{
    return m_folds;
}

CPersonValueReports &CStepEndWorker::PersonValueReports()
{
    return m_personReports;
}

int CStepEndWorker::NextKeyNumber()
{
    return m_project.Keys().NextKeyNumber();
}

int CStepEndWorker::NextTransientKeyNumber()
{
    return m_project.Keys().NextTransientKeyNumber();
}

std::int32_t CStepEndWorker::HighestKeyNumber() const
{
    return m_project.Keys().HighestNumber();
}

const std::vector<CStepEndWorker::Note> *CStepEndWorker::NotesOf(CDataUnknown *position) const
{
    if (!position)
        return nullptr;
    auto found = m_noteIndex.find(keyOf(position));
    return found == m_noteIndex.end() ? nullptr : &m_notes[found->second].notes;
}

const std::vector<CStepEndWorker::Note> *CStepEndWorker::notesOf(XChPosition *position) const
{
    auto found = m_noteIndex.find(keyOf(position));
    return found == m_noteIndex.end() ? nullptr : &m_notes[found->second].notes;
}

// ---- capturing ----

void CStepEndWorker::Capture(XChSubChart *subChart, SubChartTemplate &out)
{
    out = SubChartTemplate();
    if (!subChart)
        return;
    out.filled = true;
    QString name;
    out.name = subChart->GetSubChartName(&name) && !name.isEmpty() ? name : InvalidName();

    std::vector<EXProperty> ids;
    subChart->GetCarriedPropIds(ids);
    for (EXProperty id : ids) {
        XPtr<XProperty> property;
        if (!XCreateProp(&property, id) || !property)
            continue; // a kind this engine cannot make
        if (subChart->FillCarriedProp(property.Get()))
            out.properties.push_back(property);
    }

    XPtr<XIterator> designs;
    subChart->GetBoxDesigns(&designs);
    if (!designs)
        return;
    designs->xiRestart();
    XPtr<XObj> element;
    while (designs->Next(element)) {
        XPtr<XChBoxDesign> design(element.Get());
        if (!design)
            continue;
        SubChartTemplate::Design entry;
        entry.kind = design->GetDesignKind();
        if (entry.kind < 1 || entry.kind > 6)
            continue;
        std::vector<XPtr<XProperty>> properties;
        design->GetDesignProps(properties);
        bool keep = true;
        for (const XPtr<XProperty> &property : properties) {
            XPtr<XProperty> copy = copyOf(property.Get());
            if (!copy)
                continue;
            if (XChRefProperty *reference = asReference(copy.Get());
                reference && !isRepointable(reference)) {
                keep = false;
                break;
            }
            entry.properties.push_back(copy);
        }
        if (keep)
            out.designs.push_back(std::move(entry));
    }
}

// ---- processing ----

bool CStepEndWorker::isDone(XChPosition *position) const
{
    return m_done.count(keyOf(position)) != 0;
}

void CStepEndWorker::markDone(XChPosition *position)
{
    m_done.emplace(keyOf(position), XPtr<XChPosition>(position));
}

void CStepEndWorker::addToDelete(XChSubChart *subChart)
{
    if (!subChart)
        return;
    const bool known =
        std::any_of(m_toDelete.begin(), m_toDelete.end(),
                    [subChart](const auto &entry) { return entry.Get() == subChart; });
    if (!known)
        m_toDelete.emplace_back(subChart);
}

void CStepEndWorker::enterRelink(XChPosition *position, const SubChartTemplate &subChart)
{
    for (Relink &entry : m_relinks) {
        if (entry.position.Get() == position) {
            entry.subChart = subChart; // the last entry for a position counts
            return;
        }
    }
    m_relinks.push_back({XPtr<XChPosition>(position), subChart});
}

void CStepEndWorker::visitParent(XChPosition *position, void *data)
{
    auto *worker = static_cast<CStepEndWorker *>(data);
    for (const XPtr<XChPosition> &child : childPositionsOf(position)) {
        if ((child->GetFlags(false) & pfPeerGroup) && !worker->isDone(child.Get()))
            worker->handlePeers(child.Get());
    }
}

void CStepEndWorker::handlePeers(XChPosition *first)
{
    if (first->GetFlags(false) & pfLinked)
        return; // a linked box stands for another position: its group is handled there
    const int level = first->GetLevelNumber();
    std::vector<XPtr<XChPosition>> peers;
    XPtr<XChPosition> parent;
    if (first->GetParent(&parent) && parent) {
        for (const XPtr<XChPosition> &child : childPositionsOf(parent.Get())) {
            if ((child->GetFlags(false) & pfPeerGroup) && child->GetLevelNumber() == level)
                peers.push_back(child);
        }
    }
    if (std::none_of(peers.begin(), peers.end(),
                     [first](const auto &peer) { return peer.Get() == first; }))
        peers.insert(peers.begin(), XPtr<XChPosition>(first));
    for (const XPtr<XChPosition> &peer : peers)
        markDone(peer.Get());

    std::size_t linkedCount = 0;
    for (const XPtr<XChPosition> &peer : peers)
        linkedCount += linksToSubChart(peer.Get()) ? 1 : 0;
    XChPosition *lead = peers.front().Get();

    if (linkedCount == peers.size()) {
        // Every peer keeps a link: the shared sub-chart fits when its top shows exactly the
        // peers' linked positions, in the peers' order.
        XPtr<XChSubChart> shared = linkedSubChartOf(lead);
        if (!shared)
            return;
        XPtr<XChPosition> top;
        if (shared->GetTopPosition(&top) && top) {
            const std::vector<XPtr<XChPosition>> shown = childPositionsOf(top.Get());
            bool fits = shown.size() == peers.size();
            for (std::size_t i = 0; fits && i < peers.size(); ++i) {
                XPtr<XChPosition> linked;
                fits = peers[i]->GetLinkedPosition(&linked) && linked.Get() == shown[i].Get();
            }
            if (fits)
                return;
        }
        SubChartTemplate captured;
        Capture(shared.Get(), captured);
        addToDelete(shared.Get());
        enterRelink(lead, captured);
    } else if (linkedCount > 0) {
        // Some peers keep a link: their sub-charts go, the first one captured is made again
        // for the first peer.
        SubChartTemplate captured;
        for (const XPtr<XChPosition> &peer : peers) {
            XPtr<XChSubChart> subChart = linkedSubChartOf(peer.Get());
            if (!subChart)
                continue;
            XPtr<XChBoxObject> box;
            if (peer->GetBoxObject(&box) && box && !box->CapturesSubChart())
                continue;
            if (!captured.filled)
                Capture(subChart.Get(), captured);
            addToDelete(subChart.Get());
        }
        if (captured.filled)
            enterRelink(lead, captured);
    } else {
        // No peer keeps a link: when the peers were all being deleted, and every peer either
        // had a link then or has no children, the link one of them had is made again.
        bool allDeleting = true;
        bool allCovered = true;
        const SubChartTemplate *former = nullptr;
        for (const XPtr<XChPosition> &peer : peers) {
            bool covered = false;
            if (const std::vector<Note> *notes = notesOf(peer.Get())) {
                for (const Note &note : *notes) {
                    if (note.kind != nkDeleting)
                        allDeleting = false;
                    if (note.hadLink) {
                        covered = true;
                        if (!former)
                            former = &note.subChart;
                    }
                }
            }
            if (!covered)
                covered = childPositionsOf(peer.Get()).empty();
            allCovered = allCovered && covered;
        }
        if (allDeleting && allCovered && former)
            enterRelink(lead, *former);
    }
}

void CStepEndWorker::deleteSubCharts()
{
    // Deleted as a recorded change of the closing step. The delete command would do the same
    // but stops the step's recording, which would throw away the user's whole step with it.
    std::vector<XPtr<XChSubChart>> toDelete = std::exchange(m_toDelete, {});
    for (const XPtr<XChSubChart> &subChart : toDelete) {
        CDataUnknown *object = static_cast<XObj *>(subChart.Get())->AsDataUnknown();
        if (!object || object->IsDeleted() || object->GetFactory() != &m_project)
            continue;
        CDataUnknown *holder = object->GetHolder();
        if (object->GetId() == -1 || (holder && object->GetId() == holder->GetId()))
            continue; // a chart's own sub-chart and the root one stay
        m_project.DeleteChecked(object);
    }
}

void CStepEndWorker::makeLinksAgain()
{
    std::vector<Relink> relinks = std::exchange(m_relinks, {});
    for (const Relink &entry : relinks)
        makeLinkAgain(entry.position.Get(), entry.subChart);
}

void CStepEndWorker::makeLinkAgain(XChPosition *position, const SubChartTemplate &former)
{
    // A position that went meanwhile (with a sub-chart deleted above) gets no new link.
    CDataUnknown *object = static_cast<XObj *>(position)->AsDataUnknown();
    if (object && object->IsDeleted())
        return;
    XPtr<XChSubChart> subChart;
    if (!position->MakeLinkedSubChart(&subChart) || !subChart)
        return; // the link cannot be made: nothing to restore
    XObj *target = subChart.Get();

    // The former name, unless the box's title gives one or there was none; a box without a
    // title text numbers the name by the collection the box hands out.
    XPtr<XChBoxObject> box;
    if (!position->GetBoxObject(&box))
        box = nullptr;
    const bool titled = box && box->HasTitleValue();
    const bool named = !former.name.isEmpty() && former.name != InvalidName();
    QString name = former.name;
    if (titled || !named) {
        name.clear();
        if (box)
            box->GetTitleText(name);
        if (name.isEmpty())
            name = NumberedName(box ? box->GetCollectionSize() : 0);
    }
    m_project.ExecuteCommand(XCommand::ForText(target, name));

    for (const XPtr<XProperty> &property : former.properties)
        m_project.ExecuteCommand(XCommand::ForValue(target, property.Get()));

    for (const SubChartTemplate::Design &entry : former.designs) {
        XPtr<XChBoxDesign> design;
        if (!box || !box->GetBoxDesign(entry.kind, &design) || !design)
            continue;
        for (const XPtr<XProperty> &property : entry.properties) {
            // A copy: the template may serve more than one position.
            XPtr<XProperty> copy = copyOf(property.Get());
            if (!copy)
                continue;
            if (XChRefProperty *reference = asReference(copy.Get()))
                reference->SetReferenced(target);
            m_project.ExecuteCommand(XCommand::ForValue(design.Get(), copy.Get()));
        }
    }
}

void CStepEndWorker::Run()
{
    if (m_running)
        return;
    if (CUndoHistory::IsFailure(m_project.GetResult())) {
        // A failed step is rolled back, links included; commands would be refused anyway,
        // and a link made now would stay without its name.
        m_notes.clear();
        m_noteIndex.clear();
        return;
    }
    m_running = true;
    m_done.clear();

    // Groups of peers, wherever they stand; none when no position can carry the bit.
    if (XChPosition::PeerGroupCandidates() != 0)
        m_project.Walks().ForEachPosition(&visitParent, this);

    // A position taken out once and put back: its sub-chart goes and, when it had a link,
    // the link is made again.
    for (const Noted &noted : m_notes) {
        XPtr<XChPosition> position(keyOf(noted.position.Get()));
        if (!position || isDone(position.Get()))
            continue;
        if (noted.notes.size() != 1 || noted.notes.front().kind != nkTakenOut)
            continue;
        markDone(position.Get());
        XPtr<XChSubChart> linked;
        if (position->GetLinkedSubChart(&linked) && linked)
            addToDelete(linked.Get());
        if (noted.notes.front().hadLink)
            enterRelink(position.Get(), noted.notes.front().subChart);
    }
    // Every other note is dropped.
    m_notes.clear();
    m_noteIndex.clear();

    deleteSubCharts();
    makeLinksAgain();

    m_notes.clear();
    m_noteIndex.clear();
    m_done.clear();
    m_running = false;
}

} // namespace kvx
