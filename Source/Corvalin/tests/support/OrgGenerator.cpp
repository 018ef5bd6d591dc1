#include "OrgGenerator.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgDesign.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstddef>
#include <deque>

namespace kvx::test {

namespace org_generator {

enum EHow : int { asSubordinate, asCoWorker, asAssistant };

/// The first element an iterator hands out, as the class asked for; null when there is none.
template <class T> T *firstOf(XIterator *list)
{
    XPtr<XObj> element;
    if (!list)
        return nullptr;
    list->Reset();
    return list->Next(element) && element ? dynamic_cast<T *>(element.Get()) : nullptr;
}

} // namespace org_generator

COrgGenerator::COrgGenerator(CProject &project, int boxes, std::uint32_t seed)
    : m_project(project)
    , m_boxCount(std::max(boxes, 1))
    , m_random(seed)
{}

COrgGenerator::~COrgGenerator() = default;

COrgGenerator::EBuild COrgGenerator::Build()
{
    m_boxes.reserve(static_cast<std::size_t>(m_boxCount));
    // The designed form grows in the chart File New makes, which comes before the step.
    if (m_design == EDesign::Default && !COrgDesign::GiveNewChartContent(m_project))
        return EBuild::NoDesign;
    EBuild result = EBuild::Built;
    {
        CDoingScope step(&m_project);
        result = buildInStep();
        if (result != EBuild::Built)
            m_project.SetResult(prCreationFailed, false); // the step takes back what was made
    }
    if (result != EBuild::Built)
        forget();
    return result;
}

void COrgGenerator::forget()
{
    m_scenario.Release();
    m_hierarchy = nullptr;
    m_charts.clear();
    m_boxes.clear();
    m_assistants = m_coWorkers = m_fieldValues = 0;
    m_coManagerBranches = m_coManaged = 0;
}

COrgGenerator::EBuild COrgGenerator::buildInStep()
{
    forget();
    const bool designed = m_design == EDesign::Default;
    if (!designed && !m_fields.Make(m_project))
        return EBuild::NoFields;
    if (!makeCharts())
        return m_hierarchy && !m_charts.empty() ? EBuild::NoSecondChart : EBuild::NoScenario;
    if (designed && !prepareDesign())
        return m_fields.Fields().size() < COrgFields::fieldCount ? EBuild::NoFields
                                                                 : EBuild::NoDesign;
    CHierarchyEdit edit(*m_hierarchy);
    CPosition *top = makeTopBox(edit);
    if (!top)
        return EBuild::NoTopBox;
    const bool grown = m_shape == EShape::Organisation || m_shape == EShape::PlainTree
                           ? growTree(edit, top, m_shape == EShape::PlainTree)
                           : growPlainTree(edit, top);
    return grown ? EBuild::Built : EBuild::BoxRefused;
}

bool COrgGenerator::growPlainTree(CHierarchyEdit &edit, CPosition *top)
{
    CPosition *manager = top;
    while (static_cast<int>(m_boxes.size()) < m_boxCount) {
        CPosition *made = addBox(edit, manager, org_generator::asSubordinate);
        if (!made)
            return false;
        if (m_shape == EShape::Chain)
            manager = made;
    }
    return true;
}

bool COrgGenerator::makeCharts()
{
    XPtr<XChScenario> scenario;
    if (m_design == EDesign::Default) {
        // The scenario of the new chart.
        XPtr<XIterator> scenarios;
        m_project.GetScenarios(&scenarios);
        if (auto *first = org_generator::firstOf<XChScenario>(scenarios.Get()))
            scenario = XPtr<XChScenario>(first);
    } else if (m_project.Creation().NewScenarioWithChart(&scenario) == -1) {
        return false;
    }
    if (!scenario)
        return false;
    m_scenario = XPtr<CScenario>(dynamic_cast<CScenario *>(scenario.Get()));
    if (!m_scenario)
        return false;
    XPtr<XIterator> hierarchies;
    m_scenario->GetHierarchies(&hierarchies);
    m_hierarchy = org_generator::firstOf<CHierarchy>(hierarchies.Get());
    if (!m_hierarchy)
        return false;
    XPtr<XIterator> charts;
    m_hierarchy->GetCharts(&charts);
    if (auto *first = org_generator::firstOf<XObj>(charts.Get()))
        m_charts.push_back(first->AsDataUnknown());
    if (m_charts.empty())
        return false;
    while (static_cast<int>(m_charts.size()) < m_chartCount) {
        XPtr<XChart> further;
        XPtr<XChSubChart> furtherMain;
        if (m_hierarchy->CreateChart(&further) == -1 || !further ||
            further->AddSubChart(&furtherMain) == -1)
            return false;
        m_charts.push_back(static_cast<XObj *>(further.Get())->AsDataUnknown());
    }
    std::sort(m_charts.begin(), m_charts.end(),
              [](CDataUnknown *a, CDataUnknown *b) { return a->GetId() < b->GetId(); });
    return true;
}

bool COrgGenerator::prepareDesign()
{
    // The persons' names and titles go into the fields the design shows.
    const std::vector<CFieldDef *> shown = COrgDesign::ShownFields(m_charts.front());
    if (shown.size() < 2 || !m_fields.MakeDesigned(m_project, shown[0], shown[1]))
        return false;
    CFieldDef *title = m_fields.Fields()[COrgFields::designedTitleField];
    CFieldDef *department = m_fields.Fields()[COrgFields::designedDepartmentField];
    return std::all_of(m_charts.begin(), m_charts.end(), [&](CDataUnknown *chart) {
        return COrgDesign::Prepare(m_project, chart, title, department, m_charts.front());
    });
}

void COrgGenerator::giveOwnLooks(CPosition *box, int number)
{
    const bool picture = m_withPersons && number % pictureEvery == 0;
    const bool fixed = !picture && number % fixedSizeEvery == 0;
    if (picture) {
        XPtr<XChPerson> person;
        XPtr<kvxpu::IPUPicture> image;
        if (!box->Record()->GetPerson(&person) || !person ||
            !COrgDesign::MakePortrait(m_project, number, &image))
            return;
        XVariant value;
        value.SetObject(static_cast<XObj *>(image.Get()));
        CFieldDef *field = m_fields.Fields()[COrgFields::designedPictureField];
        if (auto *own = dynamic_cast<CPerson *>(person.Get());
            own &&
            own->SetValueOf(field->CDataTNamed::GetId(), value) != CPerson::ESetValue::NoField)
            ++m_fieldValues;
    }
    if (!picture && !fixed)
        return;
    for (CDataUnknown *chart : m_charts) {
        CPosition *twin = box->FindTwin(chart);
        if (!twin)
            continue;
        if (picture)
            COrgDesign::GivePictureLayout(m_project, *twin,
                                          m_fields.Fields()[COrgFields::designedPictureField]);
        else
            COrgDesign::GiveFixedSize(m_project, *twin);
    }
}

CPosition *COrgGenerator::RootOf(CDataUnknown *chart)
{
    auto *typed = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(chart));
    XPtr<XChSubChart> main;
    if (!typed || !typed->GetChartSubChart(&main) || !main)
        return nullptr;
    auto *subChart = dynamic_cast<CSubChart *>(main.Get());
    return subChart ? subChart->GetLayoutRoot() : nullptr;
}

std::vector<CPosition *> COrgGenerator::RecordBoxesOfEveryChart() const
{
    std::vector<CPosition *> found;
    for (CDataUnknown *chart : m_charts) {
        CChartTree::ForEachBox(
            RootOf(chart),
            [&found](CPosition &box) {
                if (box.IsRecordBox())
                    found.push_back(&box);
            },
            false, false);
    }
    return found;
}

CPosition *COrgGenerator::makeTopBox(CHierarchyEdit &edit)
{
    // The first box goes below the root of the first chart's main tree, and the hierarchy's
    // edits draw it in every chart, like every later box.
    CPosition *root = RootOf(m_charts.front());
    return root ? addBox(edit, root, org_generator::asSubordinate) : nullptr;
}

bool COrgGenerator::growTree(CHierarchyEdit &edit, CPosition *top, bool plain)
{
    namespace og = org_generator;
    std::uniform_int_distribution<int> span(fewestPerManager, mostPerManager);
    std::uniform_int_distribution<int> oneIn(0, 7);
    std::deque<CPosition *> waiting{top};
    while (static_cast<int>(m_boxes.size()) < m_boxCount && !waiting.empty()) {
        CPosition *manager = waiting.front();
        waiting.pop_front();
        const int children = span(m_random);
        if (plain) {
            for (int child = 0; child < children && static_cast<int>(m_boxes.size()) < m_boxCount;
                 ++child) {
                CPosition *made = addBox(edit, manager, og::asSubordinate);
                if (!made)
                    return false;
                waiting.push_back(made);
            }
            continue;
        }
        // One branch in four of few subordinates (not the top's) may be managed together.
        if (m_withCoManagers && manager != top && children <= mostCoManaged &&
            oneIn(m_random) < 2) {
            if (!growCoManagers(edit, manager, children, waiting))
                return false;
            continue;
        }
        // On one branch in four, every third peer joins as the co-worker of the one before.
        const bool coWorkers = oneIn(m_random) < 2;
        CPosition *previous = nullptr;
        for (int child = 0; child < children && static_cast<int>(m_boxes.size()) < m_boxCount;
             ++child) {
            const bool beside = coWorkers && previous && child % 3 == 2;
            CPosition *made = beside ? addBox(edit, previous, og::asCoWorker)
                                     : addBox(edit, manager, og::asSubordinate);
            if (!made)
                return false;
            m_coWorkers += beside ? 1 : 0;
            waiting.push_back(made);
            previous = made;
        }
        // One manager in eight has an assistant.
        if (static_cast<int>(m_boxes.size()) < m_boxCount && oneIn(m_random) == 0) {
            if (!addBox(edit, manager, og::asAssistant))
                return false;
            ++m_assistants;
        }
    }
    return static_cast<int>(m_boxes.size()) == m_boxCount;
}

bool COrgGenerator::growCoManagers(CHierarchyEdit &edit, CPosition *manager, int children,
                                   std::deque<CPosition *> &waiting)
{
    namespace og = org_generator;
    std::vector<CPosition *> coManagers;
    for (int child = 0; child < 2 && static_cast<int>(m_boxes.size()) < m_boxCount; ++child) {
        CPosition *made = addBox(edit, manager, og::asSubordinate);
        if (!made)
            return false;
        coManagers.push_back(made);
    }
    if (coManagers.size() < 2) {
        waiting.insert(waiting.end(), coManagers.begin(), coManagers.end());
        return true;
    }
    // The user's co-manager branch style on the manager: its two subordinates manage together,
    // and a subordinate of either is theirs to share.
    edit.SetBranchStyle(manager, PositionStyleCode::coManagerStyle, -1);
    ++m_coManagerBranches;
    m_coManaged += 2;
    for (int child = 2; child < children && static_cast<int>(m_boxes.size()) < m_boxCount;
         ++child) {
        CPosition *made = addBox(edit, coManagers.front(), og::asSubordinate);
        if (!made)
            return false;
        waiting.push_back(made);
    }
    return true;
}

std::unordered_map<CPosition *, int> COrgGenerator::BranchSizes() const
{
    std::unordered_map<CPosition *, int> sizes;
    sizes.reserve(m_boxes.size());
    // Every box was made after its owner: from the last one back, a branch is complete
    // before it is added to its owner's.
    for (auto at = m_boxes.rbegin(); at != m_boxes.rend(); ++at) {
        const int size = sizes[*at] += 1;
        if (CPosition *owner = CHierarchyEdit::OwnerOf(*at); owner && at + 1 != m_boxes.rend())
            sizes[owner] += size;
    }
    return sizes;
}

CPosition *COrgGenerator::addBox(CHierarchyEdit &edit, CPosition *anchor, int how)
{
    namespace og = org_generator;
    XPtr<CPosition> made;
    switch (how) {
    case og::asCoWorker:
        edit.AddCoWorker(&made, anchor, false, -1);
        break;
    case og::asAssistant:
        edit.AddAssistant(&made, anchor, -1);
        break;
    default:
        edit.AddSubordinate(&made, anchor, -1);
        break;
    }
    if (!made || !made->Record())
        return nullptr;
    const bool designed = m_design == EDesign::Default;
    // As the program's add-box command: the box takes its level's design in every chart.
    if (designed)
        edit.ApplyDefaultFormat(made.Get(), nullptr);
    if (m_withPersons)
        givePerson(made.Get());
    if (designed)
        giveOwnLooks(made.Get(), static_cast<int>(m_boxes.size()) + 1);
    m_boxes.push_back(made.Get());
    return made.Get();
}

void COrgGenerator::givePerson(CPosition *box)
{
    // A new record comes with a person of its scenario; one is made only when it has none.
    XPtr<XChPerson> made;
    const bool hadPerson = box->Record()->GetPerson(&made) && made;
    if (!hadPerson && (m_scenario->CreatePerson(&made) == -1 || !made))
        return;
    auto *person = dynamic_cast<CPerson *>(made.Get());
    if (!person)
        return;
    const int number = static_cast<int>(m_boxes.size()) + 1;
    const bool designed = m_fields.IsDesigned();
    // The designed form's picture is given to a few persons only (giveOwnLooks).
    const int valueCount = std::uniform_int_distribution<int>(
        COrgFields::fewestValues, COrgFields::fieldCount - (designed ? 1 : 0))(m_random);
    const auto draw = designed ? &COrgFields::DrawDesignedValue : &COrgFields::DrawValue;
    XVariant value;
    // The first `valueCount` fields are filled: named by the person and the field (kept in
    // the person's table, made once at its size, as an import that knows its columns makes
    // it), or as an editor does, through each field's value object, which is made on its
    // first change.
    if (!m_throughObjects)
        person->ReserveValues(static_cast<std::size_t>(valueCount));
    for (int index = 0; index < valueCount; ++index) {
        CFieldDef *field = m_fields.Fields()[static_cast<std::size_t>(index)];
        const int fieldId = field->CDataTNamed::GetId();
        if (!m_throughObjects) {
            draw(index, number, m_random, value);
            if (person->SetValueOf(fieldId, value) != CPerson::ESetValue::NoField)
                ++m_fieldValues;
            continue;
        }
        XPtr<XObj> held;
        person->GetFieldValue(fieldId, &held);
        auto *fieldValue = dynamic_cast<CFieldVal *>(held.Get());
        if (!fieldValue)
            continue;
        draw(index, number, m_random, value);
        fieldValue->SetValue(value);
        ++m_fieldValues;
    }
    if (!hadPerson) {
        value.SetObject(static_cast<XChPerson *>(person));
        box->Record()->SetValue(value);
    }
}

} // namespace kvx::test
