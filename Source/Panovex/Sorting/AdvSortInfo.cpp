#include "Panovex/Sorting/AdvSortInfo.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Panovex/Sorting/AdvSortDlg.h"
#include "Panovex/Sorting/SortInfoHelper.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <unordered_set>
#include <vector>

namespace kvx {

namespace {

/// The box's field of definition `id`, one reference held; none for -1 or a box without it.
XPtr<XChField> advSortFieldOf(XChPosition *box, long id)
{
    XPtr<XChField> held;
    XChField *field = nullptr;
    if (id != -1 && box && CComparer::GetFieldByIds(&field, box, {id}) && field)
        held.Attach(field);
    return held;
}

/// The value a person keeps of a record field (kinds 1 and 2), read as a box's field reads
/// it (no object made, none counted: the person keeps it); null when it keeps none.
XChFieldVal *advSortOwnValue(XChPerson *person, int id)
{
    auto *own = CachedCast<CPerson>(person);
    CDataUnknown *value = own && own->KeepsValueOf(id) ? own->ValueForReading(id) : nullptr;
    return value ? CachedCast<XChFieldVal>(static_cast<XObj *>(value)) : nullptr;
}

/// The value of a formula field (kind 3) in the first box of the person's first record.
XPtr<XChFieldVal> advSortFirstBoxValue(XChPerson *person, int id)
{
    auto *own = CachedCast<CPerson>(person);
    if (!own)
        return {};
    XPtr<XIterator> records;
    own->GetRecords(&records);
    XPtr<XObj> first;
    if (!records || !records->Reset() || !records->Next(first))
        return {};
    XPtr<XChRecord> record(first.Get());
    XPtr<XIterator> boxes;
    if (record)
        record->GetPositions(&boxes);
    XPtr<XObj> firstBox;
    if (!boxes || !boxes->Reset() || !boxes->Next(firstBox))
        return {};
    XPtr<XChField> field = advSortFieldOf(XPtr<XChPosition>(firstBox.Get()).Get(), id);
    XPtr<XChFieldVal> value;
    if (field && field->GetFieldVal(&value) && value)
        return value;
    return {};
}

} // namespace

CAdvSortInfo::CAdvSortInfo(XProject *project, ESortPlace place)
    : m_place(place)
    , m_project(project)
{}

CAdvSortInfo::CAdvSortInfo(const CAdvSortInfo &other) = default;

CAdvSortInfo &CAdvSortInfo::operator=(const CAdvSortInfo &other)
{
    if (this != &other) {
        m_place = other.m_place;
        for (int level = 0; level < kLevels; ++level)
            m_levels[level] = other.m_levels[level];
        m_project = other.m_project;
    }
    return *this;
}

CAdvSortInfo::~CAdvSortInfo() = default;

bool CAdvSortInfo::operator==(const CAdvSortInfo &other) const
{
    if (m_project.Get() != other.m_project.Get())
        return false;
    for (int level = 0; level < kLevels; ++level)
        if (!(m_levels[level] == other.m_levels[level]))
            return false;
    return true;
}

long CAdvSortInfo::GetSortInfo(int index, bool &ascending) const
{
    if (index < 0 || index >= kLevels) {
        ascending = true;
        return -1;
    }
    ascending = m_levels[index].ascending;
    return m_levels[index].fieldDefId;
}

int CAdvSortInfo::GetSortFieldsNum() const
{
    int set = 0;
    while (set < kLevels && m_levels[set].fieldDefId != -1)
        ++set;
    return set;
}

void CAdvSortInfo::SetSortInfo(int index, long fieldDefId, bool ascending)
{
    if (index < 0 || index >= kLevels || (index > 0 && m_levels[index - 1].fieldDefId == -1))
        return;
    XChFieldDef *definition = nullptr;
    const bool known = fieldDefId != -1 && m_project &&
                       m_project->GetFieldDef(fieldDefId, &definition) && definition;
    XPtr<XChFieldDef> held;
    held.Attach(definition);
    if (known) {
        m_levels[index] = {fieldDefId, ascending};
        return;
    }
    for (int level = index; level < kLevels; ++level)
        m_levels[level] = {};
}

void CAdvSortInfo::CheckSortInfo()
{
    int kept = 0;
    for (int level = 0; level < kLevels && m_levels[level].fieldDefId != -1; ++level) {
        XChFieldDef *definition = nullptr;
        const bool known = m_project &&
                           m_project->GetFieldDef(m_levels[level].fieldDefId, &definition) &&
                           definition;
        XPtr<XChFieldDef> held;
        held.Attach(definition);
        if (known)
            m_levels[kept++] = m_levels[level];
    }
    for (int level = kept; level < kLevels; ++level)
        m_levels[level] = {};
}

bool CAdvSortInfo::doSortDlgModal(QWidget *parent, unsigned int captionId)
{
    CAdvSortDlg dialog(this, parent, captionId);
    return zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted;
}

void CAdvSortInfo::PreSort(XChPosition *box, void *data)
{
    if (!box || !data || (box->GetFlags(false) & 0x4))
        return;
    XPtr<XIterator> children;
    XPtr<XObj> first;
    bool has = box->GetChildren(&children) && children && children->Reset() &&
               children->Next(first) && first;
    XPtr<XChPosition> second;
    has = has || (box->GetSecondSpecial(&second) && second);
    if (has)
        static_cast<std::vector<XPtr<XChPosition>> *>(data)->emplace_back(box);
}

int CAdvSortInfo::SortProject() const
{
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!project)
        return 10;
    const CSortInfoHelper helper(*this);
    // Every box of every hierarchy of every scenario.
    std::vector<XPtr<XChPosition>> boxes;
    XPtr<XIterator> scenarios;
    project->GetScenarios(&scenarios);
    for (const XPtr<XObj> &scenarioObject : listedObjects(scenarios.Get())) {
        XPtr<XChScenario> scenario(scenarioObject.Get());
        XPtr<XIterator> hierarchies;
        if (scenario)
            scenario->GetHierarchies(&hierarchies);
        for (const XPtr<XObj> &hierarchyObject : listedObjects(hierarchies.Get()))
            if (XPtr<XChHierarchy> hierarchy(hierarchyObject.Get()); hierarchy)
                hierarchy->VisitPositions(&CAdvSortInfo::PreSort, &boxes);
    }
    // The walk may reach a box more than once; each is sorted once, at its first place.
    std::unordered_set<XChPosition *> seen;
    std::erase_if(boxes, [&seen](const XPtr<XChPosition> &box) { return !seen.insert(box.Get()).second; });
    // One step: inside the caller's open step it joins it.
    CZTEditStep step(project, EZTEditAction::SortSubordinates);
    for (const XPtr<XChPosition> &box : boxes)
        step.Execute(XCommand::ForSort(static_cast<XObj *>(box.Get()),
                                       static_cast<XCompare *>(helper.Comparer())));
    return step.End();
}

int CAdvSortInfo::ComparePositions(XChPosition *a, XChPosition *b) const
{
    for (const SortLevel &level : m_levels) {
        const XPtr<XChField> ofA = advSortFieldOf(a, level.fieldDefId);
        const XPtr<XChField> ofB = advSortFieldOf(b, level.fieldDefId);
        if (ofA && !ofB)
            return level.ascending ? 1 : -1;
        if (ofB && !ofA)
            return level.ascending ? -1 : 1;
        if (!ofA)
            continue;
        const int order = CComparer::CompareFields(ofA.Get(), ofB.Get());
        if (order != 0)
            return level.ascending ? order : -order;
    }
    return 0;
}

int CAdvSortInfo::ComparePersons(XChPerson *a, XChPerson *b) const
{
    if (!m_project)
        return 0;
    for (const SortLevel &level : m_levels) {
        XChFieldDef *found = nullptr;
        if (level.fieldDefId == -1 || !m_project->GetFieldDef(level.fieldDefId, &found) || !found)
            continue;
        XPtr<XChFieldDef> definition;
        definition.Attach(found);
        const int id = static_cast<int>(level.fieldDefId);
        // The scope decides where each person's value comes from.
        XChFieldVal *ofA = nullptr, *ofB = nullptr;
        XPtr<XChFieldVal> heldA, heldB;
        switch (definition->GetKind()) {
        case 1:
        case 2:
            ofA = advSortOwnValue(a, id);
            ofB = advSortOwnValue(b, id);
            break;
        case 3:
            heldA = advSortFirstBoxValue(a, id);
            heldB = advSortFirstBoxValue(b, id);
            ofA = heldA.Get();
            ofB = heldB.Get();
            break;
        default:
            break;
        }
        int order = 0;
        if (ofA && ofB)
            order = CComparer::CompareFieldVals(ofA, ofB, nullptr);
        else if (ofA)
            order = 1;
        else if (ofB)
            order = -1;
        if (order != 0)
            return level.ascending ? order : -order;
    }
    return 0;
}

} // namespace kvx
