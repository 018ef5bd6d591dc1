#include "Corvalin/Formulas/PositionsList.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace kvxutils {

namespace positions_list {

constexpr std::uint32_t linkedFlag = 0x4;
constexpr std::uint32_t hiddenFlag = 0x10;
constexpr std::uint32_t notMatchingFlag = 0x20;
constexpr std::uint32_t subChartFlag = 0x1;
constexpr std::int32_t allLevels = 0x7FFFFFFF;

bool isBoxKind(int kind)
{
    return kind >= 2 && kind <= 4;
}

/// One listing: the options, the boxes listed so far and the count context.
class CLister
{
public:
    explicit CLister(PosListOptions &options)
        : m_options(options)
        , m_condition(options.m_condition && !options.m_condition->IsEmpty() ? options.m_condition
                                                                             : nullptr)
    {
        kvx::CDataUnknown *chart = options.m_chart ? options.m_chart->AsDataUnknown() : nullptr;
        m_context.Assign(new CPosCountContext(chart ? chart->GetProject() : nullptr, false));
    }

    bool HasCondition() const { return m_condition != nullptr; }
    bool LimitReached() const
    {
        return m_options.m_maxCount >= 0 &&
               m_options.m_positions->size() >= static_cast<std::size_t>(m_options.m_maxCount);
    }
    bool IsListed(kvx::XChPosition *box) const { return m_listed.count(box) != 0; }
    /// A box the walks list; `downward` also takes the boxes the filter marks not matching
    /// when asked to.
    bool IsListable(kvx::XChPosition *box, bool downward) const
    {
        if (!box || !isBoxKind(box->GetKind()))
            return false;
        const bool filtered = box->GetFlags(false) & notMatchingFlag;
        return !filtered || (downward && m_options.m_includeFiltered);
    }
    void List(kvx::XChPosition *box)
    {
        if (m_listed.insert(box).second)
            m_options.m_positions->emplace_back(box);
    }
    bool Holds(kvx::XChPosition *box)
    {
        return !m_condition || m_condition->Count(m_context->SetPosition(box, nullptr));
    }
    bool Holds(kvx::XChPerson *person)
    {
        return !m_condition || m_condition->Count(m_context->SetPerson(person));
    }
    /// The children a walk goes on to.
    std::vector<kvx::XChPosition *> ChildrenOf(kvx::XChPosition *box) const
    {
        std::vector<kvx::XChPosition *> children;
        for (const kvx::XPtr<kvx::XChPosition> &child : kvx::XChPosition::ChildrenOf(box)) {
            if (m_options.m_includeFiltered || !(child->GetFlags(false) & hiddenFlag))
                children.push_back(child.Get()); // the chart's tree keeps them alive
        }
        return children;
    }
    /// The top box of the sub-chart `box` leads to; null when it leads to none.
    static kvx::XChPosition *SubChartTopOf(kvx::XChPosition *box)
    {
        auto *own = kvx::CPosition::Of(box);
        kvx::XPtr<kvx::XChPosition> top;
        if (!own || !(own->GetFlags(false) & subChartFlag) || !own->GetBranchSubChart(nullptr, &top))
            return nullptr;
        return top.Get(); // the sub-chart keeps it
    }
    /// The nearest ancestor of kinds 1 to 4 (containers of kinds 5 and 6 passed over) and its
    /// kind; -1 for none.
    static std::pair<kvx::XChPosition *, int> ParentOf(kvx::XChPosition *box)
    {
        kvx::XPtr<kvx::XChPosition> up;
        if (!box || box->GetKind() == 5 || !box->GetParent(&up))
            return {nullptr, -1};
        while (up && (up->GetKind() == 5 || up->GetKind() == 6)) {
            kvx::XPtr<kvx::XChPosition> next;
            if (up->GetKind() == 5 || !up->GetParent(&next))
                return {nullptr, -1};
            up = std::move(next);
        }
        return up ? std::pair{up.Get(), up->GetKind()} : std::pair{nullptr, -1};
    }

    void Downward(kvx::XChPosition *start, int depth, int skip, bool useSet);
    void Upward(kvx::XChPosition *selected);
    void ConditionWalk(kvx::XChPosition *start);
    void Peers(kvx::XChPosition *selected);

private:
    PosListOptions &m_options;
    CExpression *m_condition;
    kvx::XPtr<CPosCountContext> m_context;
    std::unordered_set<kvx::XChPosition *> m_listed;
};

void CLister::Downward(kvx::XChPosition *start, int depth, int skip, bool useSet)
{
    struct Step
    {
        kvx::XChPosition *box;
        int depth;
        int skip;
    };
    std::vector<Step> open{{start, depth, skip}};
    while (!open.empty()) {
        const Step step = open.back();
        open.pop_back();
        if (LimitReached())
            return;
        if (!step.box || step.depth < 0 || (useSet && IsListed(step.box)))
            continue;
        if (IsListable(step.box, true) && step.skip < 1) {
            if (useSet)
                List(step.box);
            else
                m_options.m_positions->emplace_back(step.box);
        }
        kvx::XChPosition *from = step.box;
        if (m_options.m_followLinks) {
            if (kvx::XChPosition *top = SubChartTopOf(step.box))
                from = top;
        }
        std::vector<kvx::XChPosition *> children = ChildrenOf(from);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            open.push_back({*child, step.depth - 1, step.skip - 1});
    }
}

void CLister::Upward(kvx::XChPosition *selected)
{
    kvx::XChPosition *box = selected;
    int level = -1;
    int kind = 0;
    while (box && kind != -1 && level >= m_options.m_fromLevel) {
        if (m_options.m_followLinks && (box->GetFlags(false) & linkedFlag)) {
            kvx::XPtr<kvx::XChPosition> stands;
            if (box->GetLinkedPosition(&stands) && stands)
                box = stands.Get();
        }
        auto [parent, parentKind] = ParentOf(box);
        box = parent;
        kind = parentKind;
        if (parent && level <= m_options.m_toLevel) {
            if (parentKind == 1) {
                kvx::XPtr<kvx::XChPosition> container;
                if (parent->GetParent(&container) && container) {
                    for (const kvx::XPtr<kvx::XChPosition> &beside :
                         kvx::XChPosition::ChildrenOf(container.Get())) {
                        if (IsListable(beside.Get(), false) && !IsListed(beside.Get()))
                            List(beside.Get());
                    }
                }
            } else if (isBoxKind(parentKind) && IsListable(parent, false) && !IsListed(parent)) {
                List(parent);
            }
        }
        --level;
    }
}

void CLister::ConditionWalk(kvx::XChPosition *start)
{
    std::vector<kvx::XChPosition *> open{start};
    while (!open.empty()) {
        kvx::XChPosition *box = open.back();
        open.pop_back();
        if (!box || IsListed(box))
            continue;
        if (LimitReached())
            return;
        if (m_options.m_followLinks) {
            if (kvx::XChPosition *top = SubChartTopOf(box)) {
                open.push_back(top);
                continue;
            }
        }
        if (IsListable(box, true) && Holds(box))
            List(box);
        std::vector<kvx::XChPosition *> children = ChildrenOf(box);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            open.push_back(*child);
    }
}

void CLister::Peers(kvx::XChPosition *selected)
{
    kvx::XChPosition *parent = ParentOf(selected).first;
    if (!parent)
        return;
    std::vector<kvx::XChPosition *> open;
    for (const kvx::XPtr<kvx::XChPosition> &child : kvx::XChPosition::ChildrenOf(parent))
        open.push_back(child.Get());
    for (std::size_t i = 0; i < open.size(); ++i) {
        kvx::XChPosition *box = open[i];
        if (box == selected)
            continue;
        if (box->GetKind() == 5 || box->GetKind() == 6) {
            for (const kvx::XPtr<kvx::XChPosition> &inner : kvx::XChPosition::ChildrenOf(box))
                open.push_back(inner.Get());
            continue;
        }
        if (IsListable(box, false) && !IsListed(box))
            List(box);
    }
}

/// The selected boxes, each of kind 2 followed by its group partner.
std::vector<kvx::XChPosition *> selectedBoxes(kvx::XIterator *selection, bool withPartners)
{
    std::vector<kvx::XChPosition *> boxes;
    if (!selection)
        return boxes;
    selection->xiRestart();
    for (kvx::XPtr<kvx::XObj> object; selection->Next(object);) {
        auto *box = dynamic_cast<kvx::XChPosition *>(object.Get());
        if (!box)
            continue;
        boxes.push_back(box);
        if (!withPartners || box->GetKind() != 2)
            continue;
        auto *own = kvx::CPosition::Of(box);
        kvx::CPosition *parent = own ? own->ParentBox() : nullptr;
        if (kvx::CPosition *partner = parent ? parent->CoManagerBox() : nullptr)
            boxes.push_back(partner);
    }
    return boxes;
}

kvx::XChPosition *topBoxOf(kvx::XChart *chart)
{
    kvx::CChart *own = kvx::CChart::Of(chart);
    return own ? own->MainRootBox() : nullptr;
}

/// Whether a box of `chart` shows one of the person's records.
bool hasBoxIn(kvx::CPerson &person, kvx::XObj *chart)
{
    kvx::XPtr<kvx::XIterator> records;
    person.GetRecords(&records);
    kvx::XPtr<kvx::XObj> element;
    while (records && records->Next(element)) {
        kvx::XPtr<kvx::XChRecord> record(element.Get());
        kvx::XPtr<kvx::XChPosition> box;
        if (record && record->GetPosition(chart, &box) && box)
            return true;
    }
    return false;
}

/// The people of the chart's scenario that have no place in the chart (with `wider`, also
/// those that have no box there but wait in its staging area) and satisfy the condition, in
/// the scenario's order, appended to the second list. Nothing without the chart's directory.
void listPeople(CLister &lister, PosListOptions &options)
{
    kvx::CChart *chart = kvx::CChart::Of(options.m_chart.Get());
    kvx::XPtr<kvx::XObj> index;
    kvx::XPtr<kvx::XChScenario> scenario;
    if (!chart || chart->GetIndex(&index) == -1 || !index || chart->GetScenario(&scenario) == -1 ||
        !scenario)
        return;
    kvx::XObj *place = static_cast<kvx::XChart *>(chart);
    kvx::XPtr<kvx::XIterator> people;
    scenario->GetPersons(&people);
    kvx::XPtr<kvx::XObj> element;
    while (people && people->Next(element)) {
        kvx::CDataUnknown *data = element ? element->AsDataUnknown() : nullptr;
        kvx::CPerson *person = data ? data->AsPerson() : nullptr;
        if (!person)
            continue;
        const bool orphan = person->IsOrphan(place) ||
                            (options.m_widerPeople && !hasBoxIn(*person, place));
        if (orphan && lister.Holds(static_cast<kvx::XChPerson *>(person)))
            options.m_objects->emplace_back(static_cast<kvx::XChPerson *>(person));
    }
}

} // namespace positions_list

void CreatePositionsList(PosListOptions &options)
{
    namespace pl = positions_list;
    using E = PosListOptions::EChoices;
    if (!options.m_chart || !options.m_positions)
        return;
    if (options.m_choice == E::chSelectionOnly && !options.m_selection)
        return;
    if ((options.m_choice == E::chOrphans || options.m_choice == E::chAllRecords) &&
        !options.m_objects)
        return;
    if (options.m_choice == E::chEntireChart || options.m_choice == E::chAllRecords)
        options.m_selection.Release();
    if (!options.m_positions->empty() || (options.m_objects && !options.m_objects->empty()))
        return;

    pl::CLister lister(options);
    if (options.m_choice == E::chDynamic) {
        const std::vector<kvx::XChPosition *> boxes =
            pl::selectedBoxes(options.m_selection.Get(), true);
        for (kvx::XChPosition *box : boxes) {
            if (lister.HasCondition()) {
                lister.ConditionWalk(box);
                continue;
            }
            kvx::XChPosition *from = box;
            if (box->GetFlags(false) & pl::linkedFlag) {
                if (kvx::XChPosition *top = pl::CLister::SubChartTopOf(box))
                    from = top;
            }
            lister.Downward(from, options.m_toLevel, std::max(options.m_fromLevel, 0), true);
        }
        if (!lister.HasCondition()) {
            for (kvx::XChPosition *box : boxes) {
                lister.Upward(box);
                if (options.m_includePeers)
                    lister.Peers(box);
            }
        }
        if (boxes.empty()) {
            options.m_choice = E::chEntireChart;
            options.m_selection.Release();
        }
    }
    if (options.m_choice == E::chEntireChart || options.m_choice == E::chAllRecords) {
        kvx::XChPosition *top = pl::topBoxOf(options.m_chart.Get());
        if (!top)
            return;
        if (lister.HasCondition())
            lister.ConditionWalk(top);
        else
            lister.Downward(top, pl::allLevels, 0, false);
    } else if (options.m_choice == E::chSelectionOnly) {
        for (kvx::XChPosition *box : pl::selectedBoxes(options.m_selection.Get(), false)) {
            if (lister.Holds(box))
                options.m_positions->emplace_back(box);
        }
    }
    if (options.m_objects) {
        for (const kvx::XPtr<kvx::XChPosition> &box : *options.m_positions)
            options.m_objects->emplace_back(static_cast<kvx::XObj *>(box.Get()));
        if (options.m_choice == E::chOrphans || options.m_choice == E::chAllRecords)
            pl::listPeople(lister, options);
    }
}

} // namespace kvxutils
