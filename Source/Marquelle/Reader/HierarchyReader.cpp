#include "Marquelle/Reader/HierarchyReader.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Reader/BoxCommand.h"
#include "Marquelle/Reader/BoxFlagsApplier.h"
#include "Marquelle/Reader/BoxReader.h"
#include "Marquelle/Reader/BranchApplier.h"
#include "Marquelle/Reader/ChartReader.h"
#include "Marquelle/Reader/ConnectorApplier.h"
#include "Marquelle/Reader/ContentLayoutApplier.h"
#include "Marquelle/Reader/PageApplier.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Reader/SelectionApplier.h"
#include "Marquelle/Reader/ShadowReader.h"
#include "Marquelle/Reader/SpaceApplier.h"
#include "Marquelle/Reader/TitlesReader.h"
#include "Marquelle/Reader/ValueLookApplier.h"
#include "Platform/Xml/XmlCompactSection.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>

namespace ZT4 {

namespace {

bool hierarchyReaderIs(xmlNodePtr node, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE && node->name &&
           xmlStrEqual(node->name, BAD_CAST name);
}

QString hierarchyReaderAttribute(xmlNodePtr element, const char *name, bool anyNamespace = true)
{
    QByteArray spare;
    const char *text = CReadContext::AttributeOf(element, name, anyNamespace, spare);
    return text ? QString::fromUtf8(text) : QString();
}

/// The first element child of `element` named `name`.
xmlNodePtr hierarchyReaderChild(xmlNodePtr element, const char *name)
{
    for (xmlNodePtr child = element ? element->children : nullptr; child; child = child->next)
        if (hierarchyReaderIs(child, name))
            return child;
    return nullptr;
}

/// The first object of a list, as the class asked for.
template <class T> T *hierarchyReaderFirst(kvx::XIterator *list)
{
    kvx::XPtr<kvx::XObj> element;
    if (!list)
        return nullptr;
    list->Reset();
    return list->Next(element) && element ? dynamic_cast<T *>(element.Get()) : nullptr;
}

/// Whether the attribute `name` of `element` has the value `text` (false without it); asked of
/// the attribute's bytes, with no text made.
bool hierarchyReaderSays(xmlNodePtr element, const char *name, const char *text)
{
    QByteArray spare;
    const char *given = CReadContext::AttributeOf(element, name, true, spare);
    return given && std::strcmp(given, text) == 0;
}

/// Reads what a "group" or "position" element says of its box.
void hierarchyReaderRead(CReadContext &context, CHierarchyReader &reader, CPos &object)
{
    xmlNodePtr element = object.Element();
    {
        QByteArray spare;
        const char *type = CReadContext::AttributeOf(element, "type", true, spare);
        if (type && *type) {
            object.m_type = QString::fromUtf8(type);
            if (std::strcmp(type, "department") == 0 || std::strcmp(type, "comanagers") == 0 ||
                std::strcmp(type, "assistants") == 0)
                object.m_kind = CPos::group;
            else if (std::strcmp(type, "cobox") == 0)
                object.m_kind = CPos::coBox;
        }
    }
    object.m_branch = context.Branches().Find(hierarchyReaderAttribute(element, "branchInfoRef"), true);
    // A box that names no spacing keeps its chart's.
    object.m_spacing = context.Spaces().Find(hierarchyReaderAttribute(element, "spaceInfoRef"), false);
    xmlNodePtr view = hierarchyReaderChild(element, "boxView");
    const auto isTrue = [view](const char *name) {
        return hierarchyReaderSays(view, name, "true");
    };
    if (object.m_kind != CPos::group) {
        if (isTrue("collapseAt"))
            object.m_flags |= 0x100u;
        object.m_break = isTrue("breakAt");
        object.m_selected = isTrue("selected");
    }
    if (object.m_kind == CPos::box) {
        if (isTrue("hidden"))
            object.m_flags |= 0x200u;
        if (isTrue("pictureHidden"))
            object.m_flags |= 0x400u;
        if (!hierarchyReaderSays(view, "autoWidth", "false"))
            object.m_flags |= 0x800u;
        if (!hierarchyReaderSays(view, "autoHeight", "false"))
            object.m_flags |= 0x1000u;
        object.m_layout = context.Layouts().Find(hierarchyReaderAttribute(view, "boxLayoutRef"), true);
        object.m_person = reader.Persons().Find(hierarchyReaderAttribute(element, "personRef"), false);
        object.m_box = context.Boxes().Find(hierarchyReaderAttribute(view, "boxInfoRef"), false);
    }
    if (object.m_break)
        object.m_chart = context.Charts().Find(hierarchyReaderAttribute(view, "chartInfoRef"), true);
}

/// Sets `property` on `box` by a command of the project, when the box does not already look
/// so: a box whose look is the one it takes anyway keeps no look of its own.
template <class Prop, class Style>
void hierarchyReaderSet(kvx::CProject &project, kvx::CPosition &box, const Style &wanted,
                        bool (kvx::CPosition::*current)(Style &, bool))
{
    if (wanted.m_members == 0)
        return;
    Style now(wanted.m_members);
    if ((box.*current)(now, true) && now.m_members == wanted.m_members && now.EqualMembers(wanted))
        return;
    kvx::XPropAuto<Prop> property;
    property.AssignMembers(wanted);
    CBoxCommand::Set(project, box, property);
}

/// Gives a box made for `object` the look its element names: its box style and shadow, its
/// branch's arrangement and its spacing (its lines wait for the whole chart). A box whose
/// element names none keeps the look its chart gives it.
void hierarchyReaderLook(kvx::CProject &project, const CPos &object, kvx::CPosition &box,
                         bool coManager)
{
    CBranchApplier::Apply(project, object, box, coManager);
    CSpaceApplier::Apply(project, object, box);
    if (object.m_box) {
        hierarchyReaderSet<kvx::CBoxStyleProp>(project, box, static_cast<const kvx::CBoxStyle &>(*object.m_box),
                                               &kvx::CPosition::GetBoxStyle);
        if (const CShd *shadow = object.m_box->Shadow())
            hierarchyReaderSet<kvx::CBoxShadowProp>(project, box,
                                                    static_cast<const kvx::CShadowStyle &>(*shadow),
                                                    &kvx::CPosition::GetShadowStyle);
    }
}

/// Builds a "comanagers" group under `manager`: its co-managers first, as the manager's
/// subordinates; the manager then takes the co-manager arrangement, which makes the box the
/// co-managers share, and the group's co-box fills that box. `take` gives each box made what
/// its element says and queues its own boxes.
template <class Take>
void hierarchyReaderCoManagers(kvx::CProject &project, kvx::CHierarchyEdit &edit, CPos &group,
                               kvx::CPosition &manager, const Take &take)
{
    CPos *coBox = nullptr;
    bool any = false;
    for (const kvx::XPtr<CPos> &member : group.m_children) {
        if (member->m_kind == CPos::coBox) {
            coBox = coBox ? coBox : member.Get();
            continue;
        }
        if (member->m_kind == CPos::group)
            continue;
        kvx::XPtr<kvx::CPosition> box;
        edit.AddSubordinate(&box, &manager, -1);
        if (!box)
            continue;
        take(*member, *box, true);
        any = true;
    }
    if (!any)
        return;
    kvx::XPropAuto<kvx::CBranchLayoutProp> arrangement(kvx::CBranchLayout::mBranchStyle);
    arrangement.m_branchStyle = kvx::bsCoManagers;
    if (!CBoxCommand::Set(project, manager, arrangement))
        return;
    if (kvx::CPosition *shared = manager.CoManagerBox(); shared && coBox)
        take(*coBox, *shared);
}

/// Puts `object` among the children of `parent` as the model takes them.
void hierarchyReaderAttach(CPos &parent, CPos *object)
{
    auto &children = parent.m_children;
    if (object->m_kind == CPos::coBox) {
        // A co-box follows the group of its co-managers; without one it joins nothing.
        if (!children.empty())
            children.back()->m_children.insert(children.back()->m_children.begin(),
                                               kvx::XPtr<CPos>(object));
        return;
    }
    if (object->m_kind == CPos::group && object->m_children.empty())
        return;
    if (object->m_type == QLatin1String("assistants"))
        children.insert(children.begin(), kvx::XPtr<CPos>(object));
    else
        children.emplace_back(object);
}

} // namespace

CHierarchyReader::CHierarchyReader(CReadContext &context)
    : m_context(context)
    , m_valueRefs(context)
{}

CHierarchyReader::~CHierarchyReader() = default;

void CHierarchyReader::ReadPeople(zt::platform::XmlCompactSection &people)
{
    const CPrs::Names names(people);
    for (quint32 person = people.firstChild(); person != people.none;
         person = people.nextSibling(person)) {
        // The persons read hold what they need: the form before this one goes.
        people.releaseBefore(person);
        if (people.name(person) != names.person)
            continue;
        // An element without an identifier, or with one taken, is passed over as ReadElementId
        // passes it over, with one question of the table.
        m_context.CheckStop();
        const QByteArrayView given = people.attribute(person, names.id, false);
        const QString identifier = given.isNull() ? QString() : QString::fromUtf8(given);
        if (identifier.isEmpty())
            continue;
        kvx::XPtr<CPrs> object(new CPrs);
        if (!m_persons.InsertNew(identifier, object.Get()))
            continue;
        object->Read(m_context, m_valueRefs, people, person, names);
    }
}

void CHierarchyReader::ReadHierarchy()
{
    m_root = new CPos(nullptr);
    m_root->m_branch = m_context.Branches().GetDefault();
    m_root->m_spacing = m_context.Spaces().GetDefault();
    m_positions.SetDefault(m_root.Get());
    xmlNodePtr company = m_context.Document().selectFirst("/ztml:chart/ztml:hierarchy/ztml:company");
    if (!company)
        return;
    struct Frame
    {
        CPos *object;
        xmlNodePtr next;
    };
    std::vector<Frame> stack{{m_root.Get(), company->children}};
    while (!stack.empty()) {
        Frame &frame = stack.back();
        xmlNodePtr element = frame.next;
        while (element && !hierarchyReaderIs(element, "group") && !hierarchyReaderIs(element, "position"))
            element = element->next;
        if (!element) {
            CPos *done = frame.object;
            stack.pop_back();
            if (!stack.empty())
                hierarchyReaderAttach(*stack.back().object, done);
            continue;
        }
        frame.next = element->next;
        m_context.CheckStop();
        // An element without an identifier, or with one taken, is passed over with everything
        // inside it, as ReadElementId passes it over, with one question of the table.
        const QString identifier = hierarchyReaderAttribute(element, "id", false);
        if (identifier.isEmpty())
            continue;
        kvx::XPtr<CPos> object(new CPos(element));
        if (!m_positions.InsertNew(identifier, object.Get()))
            continue;
        hierarchyReaderRead(m_context, *this, *object);
        stack.push_back({object.Get(), element->children});
    }
}

bool CHierarchyReader::BuildHierarchy(kvx::XPtr<kvx::XObj> *subChartOut)
{
    kvx::CProject *project = m_context.Project();
    if (!project || !m_root)
        return false;
    kvx::CDoingScope step(project);
    kvx::XPtr<kvx::XChScenario> made;
    if (project->Creation().NewScenarioWithChart(&made) == -1 || !made)
        return false;
    auto *scenario = dynamic_cast<kvx::CScenario *>(made.Get());
    kvx::XPtr<kvx::XIterator> hierarchies;
    if (scenario)
        scenario->GetHierarchies(&hierarchies);
    auto *hierarchy = hierarchyReaderFirst<kvx::CHierarchy>(hierarchies.Get());
    kvx::XPtr<kvx::XIterator> charts;
    if (hierarchy)
        hierarchy->GetCharts(&charts);
    auto *chart = hierarchyReaderFirst<kvx::XChart>(charts.Get());
    kvx::XPtr<kvx::XChSubChart> main;
    if (!chart || !chart->GetChartSubChart(&main) || !main)
        return false;
    auto *subChart = dynamic_cast<kvx::CSubChart *>(main.Get());
    kvx::CPosition *top = subChart ? subChart->GetLayoutRoot() : nullptr;
    if (!top)
        return false;
    if (subChartOut)
        *subChartOut = kvx::XPtr<kvx::XObj>(main.Get());
    m_root->m_model = top;
    kvx::CHierarchyEdit edit(*hierarchy);
    struct Entry
    {
        CPos *object;
        kvx::CPosition *manager; ///< the box the object's boxes report to
    };
    std::vector<Entry> stack{{m_root.Get(), top}};
    // The boxes sub-charts break off at, in document order: each sub-chart is made once the
    // boxes of its branch are there.
    std::vector<CPos *> breaks;
    // The boxes whose reporting lines are set once the chart is built.
    std::vector<CPos *> lined;
    // The boxes the document marks as selected, in document order.
    std::vector<kvx::CPosition *> selected;
    // The boxes whose showing differs from a new box's, set once the chart is built.
    std::vector<CPos *> shown;
    while (!stack.empty()) {
        const Entry entry = stack.back();
        stack.pop_back();
        m_context.CheckStop();
        std::vector<Entry> children;
        // A box made for `object` takes what its element says of it; its own boxes follow.
        const auto take = [&](CPos &object, kvx::CPosition &box, bool coManager = false) {
            object.m_model = &box;
            if (CBoxFlagsApplier::Needed(object, box))
                shown.push_back(&object);
            // The box's content layout first: its fields then take their values and looks.
            CContentLayoutApplier::Apply(*project, object, box);
            // The values' looks wait for the designs the boxes take once the chart is built.
            if (object.m_person) {
                object.m_person->Apply(*project, box);
                m_looked.push_back({object.m_person, kvx::XPtr<kvx::CPosition>(&box)});
            }
            hierarchyReaderLook(*project, object, box, coManager);
            if (object.m_break)
                breaks.push_back(&object);
            if (object.m_selected)
                selected.push_back(&box);
            if (object.m_branch && box.IsRecordBox())
                lined.push_back(&object);
            children.push_back({&object, &box});
        };
        for (const kvx::XPtr<CPos> &child : entry.object->m_children) {
            CPos &object = *child;
            if (object.m_kind == CPos::group) {
                if (object.m_type == QLatin1String("assistants")) {
                    // The assistants join their manager's assistant group, which takes the
                    // group's arrangement once it is there.
                    bool arranged = false;
                    for (const kvx::XPtr<CPos> &assistant : object.m_children) {
                        kvx::XPtr<kvx::CPosition> box;
                        if (assistant->m_kind == CPos::group)
                            continue;
                        edit.AddAssistant(&box, entry.manager, -1);
                        if (!box)
                            continue;
                        if (!arranged && entry.manager->AssistantGroup()) {
                            object.m_model = entry.manager->AssistantGroup();
                            CBranchApplier::Apply(*project, object, *object.m_model);
                            arranged = true;
                        }
                        take(*assistant, *box);
                    }
                    continue;
                }
                if (object.m_type == QLatin1String("comanagers")) {
                    hierarchyReaderCoManagers(*project, edit, object, *entry.manager, take);
                    continue;
                }
                // A department: a group box of its manager, its boxes below it.
                kvx::XPtr<kvx::CPosition> group;
                edit.AddDemoteGroup(&group, entry.manager, -1);
                if (!group) {
                    children.push_back({&object, entry.manager});
                    continue;
                }
                object.m_model = group.Get();
                CBranchApplier::Apply(*project, object, *group);
                children.push_back({&object, group.Get()});
                continue;
            }
            kvx::XPtr<kvx::CPosition> box;
            edit.AddSubordinate(&box, entry.manager, -1);
            if (box)
                take(object, *box);
        }
        // Later siblings wait under earlier ones: the first child's boxes are made first.
        for (auto at = children.rbegin(); at != children.rend(); ++at)
            stack.push_back(*at);
    }
    for (CPos *object : shown) {
        m_context.CheckStop();
        CBoxFlagsApplier::Apply(*project, *object, *object->m_model);
    }
    // The reporting lines once the arrangements are made: a co-manager arrangement hands the
    // lines of the boxes it gathers to the box they share when it is made.
    for (CPos *object : lined) {
        m_context.CheckStop();
        CConnectorApplier::Apply(*project, *object, *object->m_model);
    }
    CSelectionApplier::Apply(*project, selected);
    // The main sub-chart takes the page setup and its own title of the chart entry the
    // document names for it, each sub-chart broken off those of its box's entry.
    const QString mainEntry =
        m_context.AttrText(nullptr, "/ztml:chart/ztml:styles/ztml:charts/@defaultInfoRef");
    if (const CSub *page = m_context.Charts().Find(mainEntry, false)) {
        CPageApplier::Apply(*project, *page, *subChart);
        CTitlesReader(m_context, *subChart).ApplyChartTitle(*page);
    }
    for (CPos *object : breaks) {
        m_context.CheckStop();
        kvx::XPtr<kvx::XChSubChart> own;
        object->m_model->CreateSubChart(&own, true);
        auto *broken = dynamic_cast<kvx::CSubChart *>(own.Get());
        if (broken && object->m_chart) {
            CPageApplier::Apply(*project, *object->m_chart, *broken);
            CTitlesReader(m_context, *broken).ApplyChartTitle(*object->m_chart);
        }
    }
    return true;
}

void CHierarchyReader::ApplyValueLooks(const std::vector<kvx::CPosition *> &boxes, bool among)
{
    kvx::CProject *project = m_context.Project();
    if (!project)
        return;
    kvx::CDoingScope step(project);
    CValueLookApplier applier(*project);
    for (Looked &looked : m_looked) {
        if (!looked.box)
            continue;
        const bool listed = std::find(boxes.begin(), boxes.end(), looked.box.Get()) != boxes.end();
        if (listed != among)
            continue;
        m_context.CheckStop();
        applier.Apply(*looked.person, *looked.box);
        looked.box.Release();
    }
}

} // namespace ZT4
