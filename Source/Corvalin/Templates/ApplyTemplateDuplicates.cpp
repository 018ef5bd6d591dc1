// Which kinds of element a loaded template and the project it is applied to both have one of
// the same name: what a copy keeps or overwrites by the duplicates switch.

#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QSet>

namespace kvx {
namespace {

/// The names users see of the elements `list` holds, the built-in ones every project has of
/// its own ("TODAY", "All Boxes", the predefined reports, the stored search) left out.
QSet<QString> duplicatesNames(void (XChProject::*list)(XPtr<XIterator> *), XChProject &project)
{
    QSet<QString> names;
    XPtr<XIterator> elements;
    (project.*list)(&elements);
    for (XPtr<XObj> each; elements && elements->Next(each);) {
        CDataUnknown *data = each->AsDataUnknown();
        const int id = data ? data->GetId() : 0;
        if ((dynamic_cast<CConstant *>(each.Get()) && id == CConstant::todayId) ||
            (dynamic_cast<XChExpGroup *>(each.Get()) && id == CRefGroup::allBoxesId) ||
            (dynamic_cast<XChIndex *>(each.Get()) && id == CIndex::searchIndexId))
            continue;
        if (auto *report = dynamic_cast<CReport *>(each.Get()); report && report->IsPredefined())
            continue;
        auto *named = dynamic_cast<XObject *>(each.Get());
        XVariant name;
        if (named)
            named->GetDisplayName(name);
        if (!name.GetText().isEmpty())
            names.insert(name.GetText());
    }
    return names;
}

} // namespace

int CApplyTemplateFile::GetDuplicates() const
{
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    auto *source = dynamic_cast<XChProject *>(m_template.Get());
    if (!target || !source)
        return 0;
    static constexpr std::pair<int, void (XChProject::*)(XPtr<XIterator> *)> kinds[] = {
        {eDuplicateConstants, &XChProject::GetConstants},
        {eDuplicateGroups, &XChProject::GetExpGroups},
        {eDuplicateProfiles, &XChProject::GetProfiles},
        {eDuplicateReports, &XChProject::GetReports},
        {eDuplicateDirectories, &XChProject::GetIndexes},
    };
    int duplicates = 0;
    for (const auto &[bit, list] : kinds) {
        if (duplicatesNames(list, *source).intersects(duplicatesNames(list, *target)))
            duplicates |= bit;
    }
    return duplicates;
}

} // namespace kvx
