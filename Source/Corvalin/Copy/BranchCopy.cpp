#include "Corvalin/Copy/BranchCopy.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/CopyPersonValues.h"
#include "Corvalin/Copy/CopyRemap.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "Smorvale/Model/XProject.h"

#include <memory>
#include <optional>
#include <vector>

namespace kvx {

namespace {

/// A failed step: the project rolls back what the copy made.
constexpr int branchCopyFailure = -6;

XObj *branchObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

CPosition *branchBoxOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data && data->GetClassId() == ciPosition ? data->AsBox() : nullptr;
}

// One run of a branch copy: where the copy goes, which ids it gives, what it made.
class CBranchCopyRun
{
public:
    CBranchCopyRun(CPosition &target, CPosition &source, CCopyRemap *remap)
        : m_remap(remap)
        , m_sourceHierarchy(FindHierarchy(&source))
        , m_targetHierarchy(FindHierarchy(&target))
        , m_sourceChart(ChartHolding(&source))
        , m_targetChart(ChartHolding(&target))
        , m_factory(target.GetDataFactory())
    {}

    /// Copies `box` and everything below it under `parent`; false when something could not
    /// be made.
    /// The box whose children show below `box`: a sub-chart's mirror of a chart box holds no
    /// children of its own, the box it mirrors holds them.
    static CPosition *boxesShownBelow(CPosition *box)
    {
        CPosition *holder = box->ParentBox();
        if (box->IsClone() && box->Partner() && holder &&
            holder->GetKind() == CPosition::pkSubChartTop && holder->GetId() == -1)
            return box->Partner();
        return box;
    }

    bool CopyUnder(CPosition *box, CPosition *parent)
    {
        if (!box)
            return true;
        struct Pending
        {
            XPtr<CPosition> source;
            XPtr<CPosition> parent;
        };
        std::vector<Pending> pending{{XPtr<CPosition>(box), XPtr<CPosition>(parent)}};
        while (!pending.empty()) {
            Pending next = std::move(pending.back());
            pending.pop_back();
            CPosition *made = copyOne(*next.source, *next.parent);
            if (!made)
                return false;
            const std::vector<XPtr<CDataUnknown>> children =
                ChildObjectsOf(boxesShownBelow(next.source.Get()), ciPosition);
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                if (CPosition *child = *it ? (*it)->AsBox() : nullptr)
                    pending.push_back({XPtr<CPosition>(child), XPtr<CPosition>(made)});
            }
        }
        return true;
    }

    void CopyChartItems()
    {
        if (!m_sourceChart || !m_targetChart || m_sourceChart == m_targetChart)
            return; // the chart has its own items already
        for (const XPtr<CDataUnknown> &drawing : ChildObjectsOf(m_sourceChart, ciDrawing)) {
            XPtr<CDataUnknown> made;
            if (!FindChartChild(m_targetChart, ciDrawing, drawing->GetId(), &made))
                CreateChartDrawing(m_targetChart, ciDrawing, &made, drawing->GetId());
            fullCopy(made.Get(), drawing.Get());
        }
        if (m_sourceHierarchy && m_targetHierarchy && m_sourceHierarchy != m_targetHierarchy)
            copyAuxFormats();
        for (const XPtr<CDataUnknown> &line : ChildObjectsOf(m_targetChart, ciAuxLine)) {
            XPtr<CDataUnknown> source;
            if (FindChartChild(m_sourceChart, ciAuxLine, line->GetId(), &source))
                fullCopy(line.Get(), source.Get());
        }
    }

private:
    /// The id the copy of `box` takes in the target.
    int idFor(CPosition &box)
    {
        const int id = box.GetId();
        CRecord *record = box.Record();
        if (m_sourceChart == m_targetChart) // the source box is there already
            return record ? m_factory->NextId(ciRecord) : m_factory->NextId(ciPosition);
        if (m_targetHierarchy == m_sourceHierarchy)
            return id; // another chart of the same organisation: the same record
        XPtr<XChRecord> taken;
        if (m_targetHierarchy && m_targetHierarchy->GetRecord(id, &taken) && taken)
            return record ? m_factory->NextId(ciRecord) : m_factory->NextId(ciPosition);
        return id;
    }

    CPosition *copyOne(CPosition &source, CPosition &parent)
    {
        const int id = idFor(source);
        if (id == -1 || !m_targetHierarchy)
            return nullptr;
        if (CRecord *record = source.Record()) {
            XPtr<CDataUnknown> made;
            if (!FindChildObject(m_targetHierarchy, ciRecord, id, &made)) {
                // The copy shows the source's person: the new record gets none of its own.
                std::optional<CProjectModeGuard> copying;
                if (CProjectServices *project = m_factory->ProjectServices())
                    copying.emplace(project->Steps().Mode(), EProjectMode::CopyingRecords);
                if (!CreateChildObject(m_targetHierarchy, ciRecord, &made, id))
                    return nullptr;
                fullCopy(made.Get(), record);
            }
        }
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(&parent, ciPosition, id, &made);
        CPosition *box = made ? made->AsBox() : nullptr;
        if (!box)
            return nullptr;
        // Kept from the start: they decide how the holder files the box when it attaches.
        box->SetFlagBits(source.Flags() & (CPosition::pfDemoteGroup | CPosition::pfClone), true);
        if (!m_factory->InsertObject(box))
            return nullptr;
        CBranchCopy copy(branchObjOf(box));
        copy.SetRemap(m_remap);
        copy.CopyFrom(branchObjOf(&source));
        return box;
    }

    void copyAuxFormats()
    {
        CHierarchyEdit edit(*m_targetHierarchy);
        for (const XPtr<CDataUnknown> &format : ChildObjectsOf(m_sourceHierarchy, ciAuxFmt)) {
            CAuxFmt *ends = format ? format->AsAuxFmt() : nullptr;
            if (!ends || !ends->Box(0) || !ends->Box(1))
                continue;
            XPtr<XChRecord> first;
            XPtr<XChRecord> second;
            if (!m_targetHierarchy->GetRecord(ends->Box(0)->GetId(), &first) ||
                !m_targetHierarchy->GetRecord(ends->Box(1)->GetId(), &second))
                continue;
            XPtr<CDataUnknown> made;
            if (FindChildObject(m_targetHierarchy, ciAuxFmt, format->GetId(), &made))
                continue; // the target has a line of that id: it is not overwritten
            const int id = edit.CreateAuxLine(format->GetId());
            if (id != -1 && FindChildObject(m_targetHierarchy, ciAuxFmt, id, &made))
                fullCopy(made.Get(), format.Get());
        }
    }

    void fullCopy(CDataUnknown *target, CDataUnknown *source)
    {
        if (!target || !source)
            return;
        CFullCopy copy(branchObjOf(target));
        copy.SetRemap(m_remap);
        copy.CopyFrom(branchObjOf(source));
    }

    CCopyRemap *m_remap;
    CHierarchy *m_sourceHierarchy;
    CHierarchy *m_targetHierarchy;
    CDataUnknown *m_sourceChart;
    CDataUnknown *m_targetChart;
    CDataFactory *m_factory;
};

} // namespace

CBranchCopy::CBranchCopy(XObj *targetBox)
    : CFullCopy(targetBox)
{}

void CBranchCopy::OnChild(XObj *child)
{
    if (branchBoxOf(child))
        return;
    CFullCopy::OnChild(child);
}

CBranchCopy::EResult CBranchCopy::CopyBranch(XChPosition *sourceBox, bool asChild,
                                             bool withChartItems)
{
    CPosition *source = branchBoxOf(sourceBox);
    CPosition *target = branchBoxOf(branchObjOf(GetTarget()));
    if (!source || !target || !target->GetDataFactory())
        return EResult::NothingToCopy;
    if (LiesWithin(target, source))
        return EResult::NothingToCopy; // the copy would grow with every box it makes
    XPtr<CPosition> heldSource(source);
    XPtr<CPosition> heldTarget(target);

    // Between projects, and between scenarios (whose persons differ), references need their
    // counterparts in the target.
    const bool remapped = target->GetProject() != source->GetProject() ||
                          copyScenarioOf(target) != copyScenarioOf(source);
    XChProject *project = ChProjectOf(target);
    std::unique_ptr<CCopyRemap> ownRemap;
    if (remapped && !GetRemap()) {
        ownRemap = std::make_unique<CCopyRemap>();
        ownRemap->SetFieldAssigner(m_fieldAssigner);
        SetRemap(ownRemap.get());
    }
    // A child the target could not make fails the step: the whole copy goes with it.
    const bool failedBefore = project && CUndoHistory::IsFailure(project->GetResult());
    if (project)
        project->OpenStep(0, 0, true);

    CBranchCopyRun run(*target, *source, GetRemap());
    bool copied = true;
    if (asChild) {
        copied = run.CopyUnder(source, target);
    } else {
        CopyFrom(branchObjOf(source));
        for (const XPtr<CDataUnknown> &child : ChildObjectsOf(source, ciPosition)) {
            copied = run.CopyUnder(child ? child->AsBox() : nullptr, target);
            if (!copied)
                break;
        }
    }
    if (copied && withChartItems)
        run.CopyChartItems();
    if (project && !failedBefore && CUndoHistory::IsFailure(project->GetResult()))
        copied = false;
    if (copied && ownRemap)
        ownRemap->Finish();
    if (ownRemap) {
        SetRemap(nullptr);
        ownRemap->PersonValues().reset(); // the passing values go before the step closes
    }
    if (project)
        project->CloseStep(copied ? 0 : branchCopyFailure, false);
    return copied ? EResult::Copied : EResult::Failed;
}

} // namespace kvx
