// The chart model's move of boxes dropped on a box: the drop action the chart answers for the
// drop (CZTBoxDropRules) says where they go. A multi-record move and a drop as a new record
// first take the boxes out of their multi-record boxes (the new record also takes the target's
// multi-record setting); an ordinary move keeps the grouped boxes of one manager together
// under the new manager's branch style; drops above or below a box in its group (7 and 8)
// leave the groups as they are. The moved boxes then inherit the field values of where they
// went.

#include "Corvalin/Copy/FieldValInheritor.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <memory>
#include <vector>

namespace kvx {

namespace {

using Action = CZTBoxDropRules::EDropAction;

/// Where boxes dropped with `action` go: 2 below the target, 1 before it (the left peer), 0
/// after it (the right peer); -1 for an action the chart never answers.
int ModelMovesMode(int action)
{
    switch (action) {
    case Action::daChild:
        return 2;
    case Action::daBeforeLeft:
    case Action::daBeforeAbove:
    case Action::daBeforeUpper:
        return 1;
    case Action::daAfterRight:
    case Action::daAfterBelow:
    case Action::daNewRecord:
    case Action::daAfterLower:
        return 0;
    default:
        return -1;
    }
}

/// The box the moved boxes will stand under.
XPtr<XChPosition> ModelMovesNewManager(XChPosition *target, int mode)
{
    XPtr<XChPosition> manager;
    CPosition *own = CPosition::Of(target);
    if (!own)
        return manager;
    if (mode == 2) {
        // A grouped branch takes new boxes into its last group.
        const int count =
            (own->GetFlags(false) & pfGroupedBranch) ? own->GetSubordinateCount(nullptr) : 0;
        if (count > 0)
            own->GetSubordinate(count - 1, &manager);
        if (!manager)
            manager = XPtr<XChPosition>(target);
        return manager;
    }
    own->GetManager(&manager);
    return manager;
}

/// The multi-record boxes among `boxes`, in groups of one current manager each.
std::vector<std::unique_ptr<nmZTUI::View::CXObjList>>
ModelMovesGroupedBoxes(const nmZTUI::View::CXObjList &boxes)
{
    std::vector<std::unique_ptr<nmZTUI::View::CXObjList>> groups;
    std::vector<XChPosition *> managers;
    for (XObj *object : boxes.Objects()) {
        XPtr<XChPosition> box(object);
        if (!box || !box->HasFlag22())
            continue;
        XPtr<XChPosition> manager;
        if (CPosition *own = CPosition::Of(box.Get()))
            own->GetManager(&manager);
        std::size_t at = 0;
        while (at < managers.size() && managers[at] != manager.Get())
            ++at;
        if (at == managers.size()) {
            managers.push_back(manager.Get());
            groups.push_back(std::make_unique<nmZTUI::View::CXObjList>());
        }
        groups[at]->AddTail(object);
    }
    return groups;
}

bool ModelMovesAnyBelowIsGrouped(XChPosition *manager)
{
    CPosition *own = CPosition::Of(manager);
    const int count = own ? own->GetSubordinateCount(nullptr) : 0;
    for (int index = 0; index < count; ++index) {
        XPtr<XChPosition> box;
        if (own->GetSubordinate(index, &box) != -1 && box && box->HasFlag22())
            return true;
    }
    return false;
}

bool ModelMovesAttach(CChartEditStep &step, XChPosition *target, int mode,
                      nmZTUI::View::CXObjList &boxes)
{
    const XCommand attach(static_cast<XObj *>(&boxes), static_cast<XObj *>(target), mode);
    return step.Run(CZTCommand(&attach, nullptr, 2));
}

} // namespace

bool CZTModel::MovePositions(CXObjList *boxes, XChPosition *target, int dropAction,
                             bool multiRecordMove, bool keepInheritedValues)
{
    const int mode = ModelMovesMode(dropAction);
    if (mode < 0 || !CChartEditStep::Editable(*this) || !CChartEditStep::OwnsAll(*this, boxes) ||
        !CChartEditStep::Owns(*this, target) || !CPosition::Of(target))
        return false;
    for (XObj *object : boxes->Objects()) {
        if (!CPosition::Of(object) || object == static_cast<XObj *>(target))
            return false;
    }
    CChartEditStep step(*this, nmChartStep::kMoveSelected);
    const XPtr<XChPosition> newManager = ModelMovesNewManager(target, mode);
    bool moved = false;
    if (!multiRecordMove &&
        (dropAction == Action::daBeforeUpper || dropAction == Action::daAfterLower)) {
        moved = ModelMovesAttach(step, target, mode, *boxes);
    } else if (!multiRecordMove && dropAction != Action::daNewRecord) {
        if (!newManager) {
            step.Cancel();
            return false;
        }
        const bool groupedBelow = ModelMovesAnyBelowIsGrouped(newManager.Get());
        XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
        XObj *managerObject = static_cast<XObj *>(newManager.Get());
        if (CDataUnknown *data = managerObject->AsDataUnknown())
            data->GetProp(&branch, false);
        const auto groups = ModelMovesGroupedBoxes(*boxes);
        moved = ModelMovesAttach(step, target, mode, *boxes);
        if (moved && (groups.size() >= 2 || (groups.size() == 1 && groupedBelow))) {
            for (const auto &group : groups) {
                const XCommand style(static_cast<XIterator *>(group.get()), branch.m_branchStyle);
                moved = step.Run(CZTCommand(&style, nullptr, 2));
            }
        }
    } else {
        // Out of their multi-record boxes first; a new record joins the target's.
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mMultiRecord);
        layout.m_options = 0;
        layout.m_multiRecord = -1;
        step.Apply(layout, boxes, nullptr, 6);
        if (dropAction == Action::daNewRecord) {
            XPropAuto<CPosLayoutProp> own(CPosLayout::mMultiRecord);
            if (CPosition::Of(target)->GetProp(&own, false))
                step.Apply(own, boxes, nullptr, 6);
        }
        moved = step.Ok() && ModelMovesAttach(step, target, mode, *boxes);
    }
    if (!moved) {
        step.Cancel();
        return false;
    }
    const bool underManager = mode == 2;
    XChPosition *from = underManager ? newManager.Get() : (keepInheritedValues ? nullptr : target);
    if (from) {
        for (XObj *object : boxes->Objects()) {
            kvxutils::Field::FieldValInheritor inherit(from, kvxutils::Field::ENewPosition(mode),
                                                       XPtr<XChPosition>(object).Get(),
                                                       kvxutils::Field::fdfOnMove);
            inherit.DoCopy(true);
        }
    }
    return step.Conclude();
}

} // namespace kvx
