// Reads a chart file a test's run of the program saved, through the engine, and compares it
// with the chart file it started from: every position, field and format must be equal
// (CProjectComparer, the dates of the save and the open left out), apart from the changes the
// run was to make, which are checked on the saved file and then made on the first file's
// project through the engine's own operations before the two are compared:
//   --named <position id> <text>   the box's name (the first field it shows) reads <text>
//   --subordinate <position id>    the box has exactly one subordinate more
// Lists the saved chart's boxes ("box <position id> <subordinates> <name>") on the standard
// output and every difference on the standard error.
// Usage: ReadTestChart <first file> <saved file> [--named <id> <text>] [--subordinate <id>]
// Exits 0 when the files agree, 1 when they differ, 2 when a file cannot be read or for wrong
// arguments.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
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
                 "usage: %s <first file> <saved file> [--named <position id> <text>] "
                 "[--subordinate <position id>]\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return readUsage(argv[0]);
    long namedBox = 0, grownBox = 0;
    QString newName;
    for (int at = 3; at < arguments.size(); ++at) {
        bool read = false;
        if (arguments[at] == QLatin1String("--named") && at + 2 < arguments.size()) {
            namedBox = arguments[at + 1].toLong(&read);
            newName = arguments[at + 2];
            at += 2;
        } else if (arguments[at] == QLatin1String("--subordinate") && at + 1 < arguments.size()) {
            grownBox = arguments[++at].toLong(&read);
        }
        if (!read)
            return readUsage(argv[0]);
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
    const auto boxIn = [](const std::map<long, CPosition *> &boxes, long id) {
        const auto found = boxes.find(id);
        return found == boxes.end() ? nullptr : found->second;
    };
    if (namedBox) {
        CPosition *was = boxIn(before, namedBox);
        CPosition *is = boxIn(after, namedBox);
        XObject *value = was ? readValueShowing(was, readName(was)) : nullptr;
        if (!was || !is || !value) {
            std::fprintf(stderr, "box %ld: not in both charts, or without a name\n", namedBox);
            return 1;
        }
        if (readName(is) != newName) {
            std::fprintf(stderr, "box %ld is named \"%s\", not \"%s\"\n", namedBox,
                         qPrintable(readName(is)), qPrintable(newName));
            ++failures;
        }
        XVariant text;
        text.SetText(newName);
        first->ExecuteCommand(XCommand(static_cast<XObj *>(value), text));
    }
    if (grownBox) {
        CPosition *was = boxIn(before, grownBox);
        CPosition *is = boxIn(after, grownBox);
        if (!was || !is) {
            std::fprintf(stderr, "box %ld: not in both charts\n", grownBox);
            return 1;
        }
        const std::size_t had = CChartTree::RealSubordinatesOf(was).size();
        const std::size_t has = CChartTree::RealSubordinatesOf(is).size();
        if (has != had + 1 || after.size() != before.size() + 1) {
            std::fprintf(stderr, "box %ld has %zu subordinates (%zu before), the chart %zu boxes "
                                 "(%zu before)\n",
                         grownBox, has, had, after.size(), before.size());
            ++failures;
        }
        // The same subordinate, as the program's add-box command makes one.
        CHierarchy *hierarchy = was->OwnHierarchy();
        if (hierarchy) {
            CDoingScope step(first.Get());
            CHierarchyEdit edit(*hierarchy);
            XPtr<CPosition> made;
            edit.AddSubordinate(&made, was, -1);
            if (made)
                edit.ApplyDefaultFormat(made.Get(), nullptr);
        }
    }
    for (const std::string &difference : CProjectComparer::Differences(
             *first, *saved, kvx::test::CComparerDrops::SaveAndOpenDates(), 20)) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        ++failures;
    }
    first->ClearHistory(true, true);
    saved->ClearHistory(true, true);
    return failures ? 1 : 0;
}
