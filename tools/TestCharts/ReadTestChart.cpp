// Reads a chart file a test's run of the program saved, through the engine, and compares it
// with the chart file it started from. The run's edits, in the order the user made them, are
// made on the first file's project through the engine's own operations, each one step of its
// history:
//   --add <position id>            a subordinate added below the box
//   --name <position id> <text>    the box's name (the first field it shows) set to the text
//   --undo, --redo                 the last step taken back, or done again
// then every position, field and format of the two must be equal (CProjectComparer; left out
// are the dates of the save and the open and what the program's layout writes into a chart
// it draws, see readDrops). What the saved file must show is also checked on it
// alone:
//   --named <position id> <text>   the box's name reads the text
//   --subordinate <position id>    the box has exactly one subordinate more than at first
// Lists the saved chart's boxes ("box <position id> <subordinates> <name>") on the standard
// output and every difference on the standard error.
// Usage: ReadTestChart <first file> <saved file> [<edit>...] [<check>...]
// Exits 0 when the files agree, 1 when they differ, 2 when a file cannot be read or for wrong
// arguments.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <cstdio>
#include <map>
#include <vector>

namespace {

using namespace kvx;
using kvx::test::COrgDesign;
using kvx::test::COrgGenerator;
using kvx::test::CProjectComparer;

XPtr<CProject> readTestChart(const QString &path)
{
    const std::wstring wide = path.toStdWString();
    XProject *read = nullptr;
    const int opened = XOpenProjectFile(&read, &COrgDesign::Host(), wide.c_str(), 0, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    if (!project)
        std::fprintf(stderr, "%s: the engine did not read it (%d)\n", qPrintable(path), opened);
    return project;
}

template <class T, class Fn> void readEach(XIterator *items, Fn fn)
{
    if (!items)
        return;
    items->Reset();
    XPtr<XObj> item;
    while (items->Next(item)) {
        if (auto *typed = dynamic_cast<T *>(item.Get()))
            fn(*typed);
    }
}

/// The record boxes of the project's first chart by position id.
std::map<long, CPosition *> readBoxes(CProject &project)
{
    std::map<long, CPosition *> boxes;
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    XChart *first = nullptr;
    readEach<CScenario>(scenarios.Get(), [&first](CScenario &scenario) {
        XPtr<XIterator> hierarchies;
        scenario.GetHierarchies(&hierarchies);
        readEach<CHierarchy>(hierarchies.Get(), [&first](CHierarchy &hierarchy) {
            XPtr<XIterator> charts;
            hierarchy.GetCharts(&charts);
            readEach<XChart>(charts.Get(), [&first](XChart &chart) {
                if (!first)
                    first = &chart;
            });
        });
    });
    if (!first)
        return boxes;
    CChartTree::ForEachBox(
        COrgGenerator::RootOf(static_cast<XObj *>(first)->AsDataUnknown()),
        [&boxes](CPosition &box) {
            if (box.Record())
                boxes[box.GetID()] = &box;
        },
        false, false);
    return boxes;
}

QString readName(CPosition *box)
{
    XVariant name;
    box->GetDisplayName(name);
    return name.GetText();
}

/// The value object of `box`'s person that shows `text`; null for none.
XObject *readValueShowing(CPosition *box, const QString &text)
{
    XPtr<XChPerson> person;
    if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
        return nullptr;
    auto *own = dynamic_cast<CPerson *>(person.Get());
    XPtr<XIterator> values;
    if (own)
        own->GetFieldValues(&values);
    XObject *found = nullptr;
    readEach<XObject>(values.Get(), [&found, &text](XObject &value) {
        XVariant shown;
        if (!found && value.GetValueWatched(shown) && shown.GetText() == text)
            found = &value;
    });
    return found;
}

int readUsage(const char *program)
{
    std::fprintf(stderr,
                 "usage: %s <first file> <saved file> [--add <id>] [--name <id> <text>] "
                 "[--undo] [--redo] [--named <id> <text>] [--subordinate <id>]\n",
                 program);
    return 2;
}

/// What the comparison leaves out: the dates of the save and the open, and what the program's
/// layout writes into a chart it has drawn, which a file the engine alone wrote does not hold
/// yet (the chart's place on its page, the connectors' line kinds and their extra value).
kvx::test::CComparerDrops readDrops()
{
    kvx::test::CComparerDrops drops = kvx::test::CComparerDrops::SaveAndOpenDates();
    drops.fields.emplace_back(ciSubChart, CSubChart::pairTag);
    drops.fields.emplace_back(ciConnector, COnnector::tagFlags);
    drops.fields.emplace_back(ciConnector, COnnector::tagExtra);
    return drops;
}

/// One of the run's edits, or one check of the saved file.
struct SReadStep
{
    QString kind;
    long box = 0;
    QString text;
};

CPosition *readBoxIn(CProject &project, long id)
{
    const std::map<long, CPosition *> boxes = readBoxes(project);
    const auto found = boxes.find(id);
    return found == boxes.end() ? nullptr : found->second;
}

/// Makes `step` (an edit) on `project` as its own step; false when it could not be made.
bool readMake(CProject &project, const SReadStep &step)
{
    if (step.kind == QLatin1String("--undo") || step.kind == QLatin1String("--redo"))
        return project.UndoRedo(step.kind == QLatin1String("--undo") ? -1 : 1) == 0;
    CPosition *box = readBoxIn(project, step.box);
    if (!box)
        return false;
    if (step.kind == QLatin1String("--name")) {
        XObject *value = readValueShowing(box, readName(box));
        XVariant text;
        text.SetText(step.text);
        return value &&
               project.ExecuteCommand(XCommand(static_cast<XObj *>(value), text)) == 0;
    }
    CHierarchy *hierarchy = box->OwnHierarchy();
    if (!hierarchy)
        return false;
    // As the program's add-box command: the new box takes its level's design.
    CDoingScope scope(&project);
    CHierarchyEdit edit(*hierarchy);
    XPtr<CPosition> made;
    edit.AddSubordinate(&made, box, -1);
    return made && edit.ApplyDefaultFormat(made.Get(), nullptr);
}

} // namespace

namespace {


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return readUsage(argv[0]);
    std::vector<SReadStep> edits, checks;
    for (int at = 3; at < arguments.size(); ++at) {
        const QString &kind = arguments[at];
        SReadStep step{kind, 0, {}};
        const bool named = kind == QLatin1String("--name") || kind == QLatin1String("--named");
        const bool boxed = named || kind == QLatin1String("--add") ||
                           kind == QLatin1String("--subordinate");
        if (!boxed && kind != QLatin1String("--undo") && kind != QLatin1String("--redo"))
            return readUsage(argv[0]);
        bool read = true;
        if (boxed) {
            read = at + 1 < arguments.size();
            step.box = read ? arguments[++at].toLong(&read) : 0;
        }
        if (named) {
            read = read && at + 1 < arguments.size();
            step.text = read ? arguments[++at] : QString();
        }
        if (!read)
            return readUsage(argv[0]);
        (kind == QLatin1String("--named") || kind == QLatin1String("--subordinate") ? checks
                                                                                    : edits)
            .push_back(step);
    }
    XPtr<CProject> first = readTestChart(arguments[1]);
    XPtr<CProject> saved = readTestChart(arguments[2]);
    if (!first || !saved)
        return 2;
    int failures = 0;
    const std::map<long, CPosition *> before = readBoxes(*first);
    const std::map<long, CPosition *> after = readBoxes(*saved);
    QTextStream out(stdout);
    for (const auto &[id, box] : after)
        out << "box " << id << ' ' << CChartTree::RealSubordinatesOf(box).size() << ' '
            << readName(box) << '\n';
    out.flush();
    for (const SReadStep &check : checks) {
        const auto was = before.find(check.box);
        const auto is = after.find(check.box);
        if (was == before.end() || is == after.end()) {
            std::fprintf(stderr, "box %ld: not in both charts\n", check.box);
            ++failures;
        } else if (check.kind == QLatin1String("--named") && readName(is->second) != check.text) {
            std::fprintf(stderr, "box %ld is named \"%s\", not \"%s\"\n", check.box,
                         qPrintable(readName(is->second)), qPrintable(check.text));
            ++failures;
        } else if (check.kind == QLatin1String("--subordinate")) {
            const std::size_t had = CChartTree::RealSubordinatesOf(was->second).size();
            const std::size_t has = CChartTree::RealSubordinatesOf(is->second).size();
            if (has != had + 1) {
                std::fprintf(stderr, "box %ld has %zu subordinates, %zu at first\n", check.box,
                             has, had);
                ++failures;
            }
        }
    }
    for (const SReadStep &edit : edits) {
        if (!readMake(*first, edit)) {
            std::fprintf(stderr, "the edit %s %ld could not be made on the first file\n",
                         qPrintable(edit.kind), edit.box);
            return 1;
        }
    }
    for (const std::string &difference :
         CProjectComparer::Differences(*first, *saved, readDrops(), 20)) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        ++failures;
    }
    first->ClearHistory(true, true);
    saved->ClearHistory(true, true);
    return failures ? 1 : 0;
}
