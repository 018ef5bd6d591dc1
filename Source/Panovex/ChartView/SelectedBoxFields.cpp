#include "Panovex/ChartView/SelectedBoxFields.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Find/FProcFind.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <set>
#include <vector>

namespace kvx {
namespace {

constexpr int kCoBoxGroup = 1;
constexpr int kPictureField = 5;
/// A box that leaves its picture fields out.
constexpr std::uint32_t kNoPictures = 0x400;

} // namespace

void CorrectFieldArrayBySelectedBoxes(QStringList &names, XChSubChart *subChart,
                                      CZTSelection *selection)
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    XProject *project = own ? XGetProject(static_cast<XObj *>(subChart)) : nullptr;
    if (!project)
        return;
    CProjectStyle style(CProjectStyle::mShowHiddenFields);
    if (project->GetProjectStyle(style) && style.m_showHiddenFields)
        return;
    std::vector<XChPosition *> boxes;
    CXObjList objects;
    if (selection && selection->IsShowSelection() && !selection->IsEmpty() &&
        (selection->GetSelectionType() == CZTSelection::stElements ||
         selection->GetSelectionType() == CZTSelection::stPersons) &&
        selection->GetBoxList(objects, false))
        for (XObj *object : objects)
            if (auto *position = dynamic_cast<XChPosition *>(object))
                boxes.push_back(position);
    if (boxes.empty())
        own->ForEachPosition(
            [](XChPosition *position, void *data) {
                if (position->GetKind() != kCoBoxGroup && CCopyTableInfo::LevelOf(position) == 1)
                    static_cast<std::vector<XChPosition *> *>(data)->push_back(position);
            },
            &boxes, true, false);
    if (boxes.empty())
        return;
    std::set<QString> shown;
    std::set<int> seen;
    for (XChPosition *box : boxes) {
        const bool noPictures = (box->GetFlags(false) & kNoPictures) != 0;
        for (int id : nsFind::CFProcFind::ShownFieldIds(box)) {
            if (!seen.insert(id * 2 + (noPictures ? 1 : 0)).second)
                continue;
            XChFieldDef *field = nullptr;
            if (!project->GetFieldDef(id, &field) || !field)
                continue;
            XPtr<XChFieldDef> held;
            held.Attach(field);
            CFieldDef *def = CFieldDef::Of(static_cast<XObj *>(field));
            if (noPictures && def && def->FieldType() == kPictureField)
                continue;
            const QString name = PanelObjectName(static_cast<XObj *>(field));
            if (!name.isEmpty())
                shown.insert(name);
        }
    }
    for (qsizetype at = names.size() - 1; at >= 0; --at)
        if (names[at].isEmpty() || !shown.count(names[at]))
            names.removeAt(at);
}

} // namespace kvx
