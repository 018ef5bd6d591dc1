// The chart model's operations that make boxes, give them a neighbour's look, put a box among
// its peers and size it. A new box takes the look of the box it is most like (the reference
// for a peer, another assistant for an assistant, the nearest plain subordinate for a
// subordinate) and the inherited field values of its reference box.

#include "Corvalin/Copy/FieldValInheritor.h"
#include "Corvalin/Copy/PositionPropertyCopy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <cmath>
#include <utility>
#include <vector>

namespace kvx {

namespace {

/// The relation of a new box to its reference box for each insert kind (13 a manager, 14 an
/// assistant, 15 a subordinate, 16 a left and 17 a right peer); -1 for any other kind. It is
/// also how the new box inherits its field values.
int ModelBoxesRelation(int insertKind)
{
    switch (insertKind) {
    case CZTModel::ikManager:
        return CPosition::awManager;
    case CZTModel::ikAssistant:
        return CPosition::awAssistant;
    case CZTModel::ikSubordinate:
        return CPosition::awSubordinate;
    case CZTModel::ikLeftPeer:
        return CPosition::awLeftCoWorker;
    case CZTModel::ikRightPeer:
        return CPosition::awRightCoWorker;
    default:
        return -1;
    }
}

XPtr<XChPosition> ModelBoxesManager(XChPosition *box)
{
    XPtr<XChPosition> manager;
    if (CPosition *own = CPosition::Of(box))
        own->GetManager(&manager);
    return manager;
}

/// The boxes below `manager` in their order: its assistants, then its other subordinates.
std::vector<XPtr<XChPosition>> ModelBoxesBelow(XChPosition *manager)
{
    std::vector<XPtr<XChPosition>> below;
    CPosition *own = CPosition::Of(manager);
    if (!own)
        return below;
    int assistants = 0;
    const int subordinates = own->GetSubordinateCount(&assistants);
    for (int index = 0; index < assistants; ++index) {
        XPtr<XChPosition> box;
        if (own->GetAssistant(index, &box) != -1 && box)
            below.push_back(box);
    }
    for (int index = 0; index < subordinates; ++index) {
        XPtr<XChPosition> box;
        if (own->GetSubordinate(index, &box) != -1 && box)
            below.push_back(box);
    }
    return below;
}

/// A new manager takes the look of the box it was put above, when that box stands among
/// peers of its own or is a co-managed box.
bool ModelBoxesFormatForNewManager(CZTModel &model, XChPosition *made, XChPosition *reference)
{
    XPtr<XChPosition> manager = ModelBoxesManager(made);
    if (!manager)
        return false;
    if (ModelBoxesBelow(manager.Get()).size() <= 1 && reference->GetKind() != 2)
        return false;
    return model.CopyBoxFormat(made, reference);
}

/// A new subordinate takes the look of the nearest plain subordinate before it (or, when it is
/// first, after it); without one, with `useManager`, the look of its manager.
bool ModelBoxesFormatFromNeighbour(CZTModel &model, XChPosition *made, bool useManager)
{
    XPtr<XChPosition> manager = ModelBoxesManager(made);
    if (!manager)
        return false;
    const std::vector<XPtr<XChPosition>> below = ModelBoxesBelow(manager.Get());
    if (below.size() > 1) {
        XChPosition *before = nullptr;
        XChPosition *after = nullptr;
        bool met = false;
        for (const XPtr<XChPosition> &box : below) {
            if (box.Get() == made) {
                met = true;
                continue;
            }
            if (box->GetKind() != CPosition::pkSubordinate)
                continue;
            if (!met)
                before = box.Get();
            else if (!after)
                after = box.Get();
        }
        if (XChPosition *source = before ? before : after)
            return model.CopyBoxFormat(made, source);
    }
    if (!useManager)
        return false;
    const int kind = manager->GetKind();
    if (kind >= 2 && kind <= 4)
        return model.CopyBoxFormat(made, manager.Get());
    if (kind == CPosition::pkCoManager) {
        // A co-manager box stands first below its own manager; the box after it leads.
        XPtr<XChPosition> above = ModelBoxesManager(manager.Get());
        const std::vector<XPtr<XChPosition>> peers = ModelBoxesBelow(above.Get());
        if (peers.size() > 1)
            return model.CopyBoxFormat(made, peers[1].Get());
    }
    return false;
}

/// The look a new box takes, by how it was made.
void ModelBoxesGiveFormat(CZTModel &model, int insertKind, XChPosition *made,
                          XChPosition *reference, bool useManager)
{
    switch (insertKind) {
    case CZTModel::ikManager:
        if (reference->GetKind() != 2)
            ModelBoxesFormatForNewManager(model, made, reference);
        break;
    case CZTModel::ikAssistant:
        for (const XPtr<XChPosition> &box : ModelBoxesBelow(ModelBoxesManager(made).Get())) {
            if (box.Get() != made && box->GetKind() == CPosition::pkAssistantBox) {
                model.CopyBoxFormat(made, box.Get());
                break;
            }
        }
        break;
    case CZTModel::ikSubordinate: {
        XChPosition *source = nullptr;
        if (made->GetKind() == 2) {
            for (const XPtr<XChPosition> &box : ModelBoxesBelow(ModelBoxesManager(made).Get())) {
                if (box.Get() != made && box->GetKind() != CPosition::pkCoManager) {
                    source = box.Get();
                    break;
                }
            }
        }
        if (source)
            model.CopyBoxFormat(made, source);
        else
            ModelBoxesFormatFromNeighbour(model, made, useManager);
        break;
    }
    default:
        model.CopyBoxFormat(made, reference);
        break;
    }
}

/// The boxes that show `record` in every chart.
std::vector<XPtr<XChPosition>> ModelBoxesOfRecord(XChRecord *record)
{
    std::vector<XPtr<XChPosition>> boxes;
    XPtr<XIterator> list;
    record->GetPositions(&list);
    XPtr<XObj> element;
    while (list && list->Next(element)) {
        if (XPtr<XChPosition> box{element.Get()})
            boxes.push_back(box);
    }
    return boxes;
}

XPtr<XObj> ModelBoxesSubChart(XChPosition *box)
{
    XPtr<XObj> subChart;
    box->GetSubChart(&subChart);
    return subChart;
}

} // namespace

bool CZTModel::InsertPosition(int insertKind, XChPosition *reference, XPtr<XChPosition> *out, int,
                              bool useManagerFormat)
{
    if (out)
        out->Release();
    const int relation = ModelBoxesRelation(insertKind);
    CPosition *own = CPosition::Of(reference);
    if (relation < 0 || !own || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, reference) || !reference->IsKindFrom2To4())
        return false;
    CChartEditStep step(*this, nmChartStep::kCreateNewBox);
    XPtr<XChPosition> made;
    if (!own->AddBox(relation, &made) || !made || !step.Ok()) {
        step.Cancel();
        return false;
    }
    ModelBoxesGiveFormat(*this, insertKind, made.Get(), reference, useManagerFormat);
    kvxutils::Field::FieldValInheritor inherit(reference, kvxutils::Field::ENewPosition(relation),
                                               made.Get(), kvxutils::Field::fdfOnCopy);
    inherit.DoCopy(insertKind != ikManager);
    if (!step.Conclude())
        return false;
    if (out)
        *out = made;
    return true;
}

bool CZTModel::CopyBoxFormat(XChPosition *target, XChPosition *source)
{
    CPosition *to = CPosition::Of(target);
    CPosition *from = CPosition::Of(source);
    if (!to || !from || !to->Record() || !from->Record() || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, target) || !CChartEditStep::Owns(*this, source))
        return false;
    // The pairs are found first: a copy that finds none opens no step, and so cannot cancel
    // the step of a caller (a new box keeps its design's look then).
    const std::vector<XPtr<XChPosition>> sources = ModelBoxesOfRecord(from->Record());
    std::vector<std::pair<XPtr<XChPosition>, XPtr<XChPosition>>> pairs;
    for (const XPtr<XChPosition> &box : ModelBoxesOfRecord(to->Record())) {
        const XPtr<XObj> subChart = ModelBoxesSubChart(box.Get());
        for (const XPtr<XChPosition> &candidate : sources) {
            if (ModelBoxesSubChart(candidate.Get()).Get() == subChart.Get()) {
                pairs.emplace_back(box, candidate);
                break;
            }
        }
    }
    if (pairs.empty())
        return false;
    CChartEditStep step(*this, nmChartStep::kChangeProperties);
    for (const auto &[box, look] : pairs)
        kvxutils::CopyPositionProperties(box.Get(), look.Get(), nullptr, nullptr);
    return step.Conclude();
}

bool CZTModel::ChangeOrder(XObj *object, bool before, XObj *anchor)
{
    if (!CChartEditStep::Editable(*this) || !CChartEditStep::Owns(*this, object) ||
        (anchor && !CChartEditStep::Owns(*this, anchor)) || anchor == object)
        return false;
    CChartEditStep step(*this, nmChartStep::kChangeOrder);
    const XCommand order(before ? ckMoveBefore : ckMoveAfter, anchor, object);
    step.Run(CZTCommand(&order, nullptr, 3));
    return step.Conclude();
}

bool CZTModel::SetBoxSize(CZTBox *box, const CDSize &size)
{
    XChPosition *position = box ? box->GetRecord() : nullptr;
    CPosition *own = CPosition::Of(position);
    if (!own || !CChartEditStep::Editable(*this) || !CChartEditStep::Owns(*this, position) ||
        !std::isfinite(size.cx) || !std::isfinite(size.cy) || size.cx < 0 || size.cy < 0)
        return false;
    // The box keeps its greatest width: read with the size, written back with it.
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
    own->GetProp(&layout, false);
    std::int32_t members = CPosLayout::mBoxSize | CPosLayout::mFixedSize;
    layout.m_options = 0;
    const CDRect inner = box->GetInnerRect(nullptr);
    if (std::fabs(size.cx - inner.Width()) > 1e-6) {
        layout.m_options = poFixedSize;
        members |= CPosLayout::mAutoWidth;
    }
    if (std::fabs(size.cy - inner.Height()) > 1e-6)
        members |= CPosLayout::mAutoHeight;
    layout.SetMembers(members);
    layout.m_boxSize = size;
    CChartEditStep step(*this, nmChartStep::kBoxSize);
    step.Apply(layout, static_cast<XObj *>(position), nullptr, 2);
    return step.Conclude();
}

} // namespace kvx
