#pragma once

// A hierarchy whose edits add, move and delete boxes in each of its charts in the plainest
// way (a moved box is made again under its new parent, branch and all), and note every edit a
// box asks of it. The tests of the box operations check with it what the box itself decides:
// whether it may edit, which edit it asks for, in which order, inside which undo step.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Smorvale/Model/XChHierarchyEdit.h"

#include <string>
#include <vector>

namespace kvx::test::box_edit_hierarchy {

class EditingHierarchy final : public CHierarchy
{
public:
    static XPtr<CDataUnknown> Make(CDataUnknown *project)
    {
        XPtr<CDataUnknown> made;
        made.Assign(static_cast<CHierarchy *>(new EditingHierarchy(project, 1)));
        return made;
    }

    // XChHierarchyEdit
    void AttachPosition(XChPosition *position, XChPosition *reference, int mode) override
    {
        note("AttachPosition", position, mode);
        const std::vector<CPosition *> targets = twinsOf(reference);
        const std::vector<CPosition *> boxes = twinsOf(position);
        for (std::size_t i = 0; i < boxes.size() && i < targets.size(); ++i) {
            if (mode == 2)
                moveBranch(boxes[i], targets[i], nullptr, 0);
            else
                moveBranch(boxes[i], targets[i]->ParentBox(), targets[i],
                           mode == 0 ? CPositionFields::tagPlaceAfter
                                     : CPositionFields::tagPlaceBefore);
        }
    }
    void AttachGroup(XChPosition *, XChPosition *, int) override {}
    bool CreateGroup(XChPosition *parent, XPtr<XChPosition> *out) override
    {
        note("CreateGroup", parent, 0);
        const int id = nextId++;
        for (CPosition *twin : twinsOf(parent))
            handOut(out, twin, parent, newBox(twin, id, CPosition::pfDemoteGroup));
        return out && *out;
    }
    bool CreateSideGroup(XChPosition *parent, XPtr<XChPosition> *out) override
    {
        note("CreateSideGroup", parent, 0);
        const int id = nextId++;
        for (CPosition *twin : twinsOf(parent)) {
            CPosition *group = newBox(twin, id);
            std::int32_t style = 21;
            group->ExchAttr(CPositionFields::tagBranchStyle, &style, 0);
            handOut(out, twin, parent, group);
        }
        return out && *out;
    }
    int AddBoxInCharts(XChPosition *position, int kind, int id, XPtr<XChPosition> *out) override
    {
        note("AddBoxInCharts", position, kind);
        if (kind == abAssistant && !asBox(position)->AssistantGroup()) {
            XPtr<XChPosition> group;
            CreateSideGroup(position, &group);
        }
        id = newRecord(id);
        for (CPosition *twin : twinsOf(position)) {
            CPosition *made = nullptr;
            switch (kind) {
            case abRightCoWorker:
            case abLeftCoWorker:
                made = newBox(twin->ParentBox(), id);
                place(made, twin,
                      kind == abLeftCoWorker ? CPositionFields::tagPlaceBefore
                                             : CPositionFields::tagPlaceAfter);
                break;
            case abSubordinate:
                made = newBox(twin, id);
                break;
            case abAssistant:
                made = newBox(twin->AssistantGroup(), id);
                break;
            default:
                made = newBox(twin->ParentBox(), id);
                place(made, twin, CPositionFields::tagPlaceBefore);
                moveBranch(twin, made, nullptr, 0);
                break;
            }
            handOut(out, twin, position, made);
        }
        return id;
    }
    bool ApplyParentFormats(XChPosition *box, XObj *chart) override
    {
        note("ApplyParentFormats", box, chart ? 1 : 0);
        return true;
    }
    bool ApplyDefaultFormat(XChPosition *box, XObj *chart) override
    {
        note("ApplyDefaultFormat", box, chart ? 1 : 0);
        return true;
    }
    void DeleteBoxInCharts(XChPosition *box) override
    {
        note("DeleteBoxInCharts", box, 0);
        for (CPosition *twin : twinsOf(box))
            deleteBox(twin);
    }
    void SetDemoteGroup(XChPosition *box, bool make, std::int32_t style, long, bool) override
    {
        note("SetDemoteGroup", box, make ? 1 : 0);
        (void)style;
    }
    void SetBranchStyle(XChPosition *box, std::int32_t style, long) override
    {
        note("SetBranchStyle", box, style);
        for (CPosition *twin : twinsOf(box))
            twin->ExchAttr(CPositionFields::tagBranchStyle, &style, 0);
    }

    /// "Edit <box id> <argument>" for each edit asked, in order.
    std::vector<std::string> edits;
    int nextId = 900;

private:
    using CHierarchy::CHierarchy;
    ~EditingHierarchy() override = default;

    CDataFactory *factory() { return model_services::FactoryOf(this); }
    static CPosition *asBox(XChPosition *box) { return dynamic_cast<CPosition *>(box); }

    void note(const char *edit, XChPosition *box, long argument)
    {
        edits.push_back(std::string(edit) + " " + std::to_string(box ? box->GetID() : 0) + " " +
                        std::to_string(argument));
    }

    /// The box of each chart that stands for `box`, in chart order.
    std::vector<CPosition *> twinsOf(XChPosition *box)
    {
        std::vector<CPosition *> twins;
        XPtr<XIterator> charts;
        GetCharts(&charts);
        XPtr<XObj> chart;
        while (box && charts && charts->Next(chart)) {
            if (CPosition *twin = asBox(box)->FindTwin(chart->AsDataUnknown()))
                twins.push_back(twin);
        }
        return twins;
    }

    int newRecord(int id)
    {
        id = id == -1 ? nextId++ : id;
        XPtr<CDataUnknown> record;
        CDataHolder::CreateByClass(this, ciRecord, id, &record);
        factory()->InsertObject(record.Get());
        return id;
    }

    CPosition *newBox(CDataUnknown *holder, int id, std::uint32_t flags = 0)
    {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(holder, ciPosition, id, &made);
        auto *box = static_cast<CPosition *>(made.Get());
        box->SetFlagBits(flags, true);
        factory()->InsertObject(box);
        return box;
    }

    static void place(CPosition *box, CPosition *anchor, int tag)
    {
        CDataUnknown *pair[2] = {box, anchor};
        box->ParentBox()->ExchAttr(tag, pair, ciPosition);
    }

    /// The home chart's box into `out` when `twin` is the box the edit was asked of.
    static void handOut(XPtr<XChPosition> *out, CPosition *twin, XChPosition *box, CPosition *made)
    {
        if (out && twin->ChartObject() == asBox(box)->ChartObject())
            *out = XPtr<XChPosition>(static_cast<XChPosition *>(made));
    }

    /// Makes `box` again with its branch under `parent` (placed at `anchor` with `tag`, or
    /// at the end) and deletes the old one.
    void moveBranch(CPosition *box, CPosition *parent, CPosition *anchor, int tag)
    {
        XPtr<CPosition> old(box);
        CPosition *copy = copyBranch(box, parent);
        if (anchor)
            place(copy, anchor, tag);
        deleteBox(old.Get());
    }

    /// Deletes `box` from the end of its parent's children, where undo brings it back, so
    /// that the recorded move to the end puts it back in its place.
    void deleteBox(CPosition *box)
    {
        if (CPosition *parent = box->ParentBox()) {
            CDataUnknown *pair[2] = {box, nullptr};
            parent->ExchAttr(CPositionFields::tagPlaceBefore, pair, ciPosition);
        }
        factory()->DeleteObject(box);
    }

    CPosition *copyBranch(CPosition *box, CPosition *parent)
    {
        CPosition *copy = newBox(parent, box->GetId(), box->Flags() & CPosition::pfDemoteGroup);
        const std::int32_t style = box->BranchStyle();
        if (style != copy->BranchStyle())
            copy->ExchAttr(CPositionFields::tagBranchStyle, &style, 0);
        std::vector<CPosition *> children;
        for (const auto &child : box->Children())
            children.push_back(child.Get());
        for (CPosition *child : children)
            copyBranch(child, copy);
        return copy;
    }
};

} // namespace kvx::test::box_edit_hierarchy
