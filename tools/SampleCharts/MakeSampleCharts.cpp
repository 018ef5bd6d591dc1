// Makes the sample charts the program ships, each a generated organisation in the designed form
// (the program's new chart and its design, the boxes given their level's design as the add-box
// command gives it) with the edits a user would make, saved as a chart file through the
// engine's writer. The build runs it; the charts it writes are never edited by hand.
//
// Usage: MakeSampleCharts <samples folder>
// Writes <folder>/Team.ztx (15 boxes), Company.ztx (300 boxes, four branches continued on
// sub-charts of their own, assistants and co-managers) and BranchStyles.ztx (one chart per
// branch style over one organisation). Each file's fifth summary text holds the mark the
// welcome page's sample list looks for. Exits 1 when any chart cannot be made or written.

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

using namespace kvx;
using kvx::test::COrgDesign;
using kvx::test::COrgGenerator;

/// The mark of a sample chart in its fifth summary text (the welcome page lists such files).
constexpr const char *sampleMark = "example10";
/// The title subtitle of a chart (the one a new chart asks the user to fill).
constexpr int titleIndex = 2;

struct SBranchStyle
{
    std::int32_t style;
    const char *name;
};

// One chart each, in this order.
constexpr SBranchStyle sampleBranchStyles[] = {
    {bsTreeCenter, "Tree"},
    {bsStaggerCenter, "Staggered tree"},
    {bsTwoColumns, "Two columns"},
    {bsTwoColumnsTree, "Two columns, tree"},
    {bsFourColumns, "Four columns"},
    {bsOneColumn, "One column"},
    {bsOneColumnCenter, "Centred column"},
    {bsList, "List"},
    {bsBoxCenter, "Box"},
};

/// Sets a text value on `target` as an edit of the user does.
bool sampleSetText(CProject &project, XObj *target, const QString &text)
{
    XVariant value;
    value.SetText(text);
    return target && IsResultSuccess(project.ExecuteCommand(XCommand(target, value)));
}

XChart *sampleChartOf(CDataUnknown *chart)
{
    return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(chart));
}

/// The chart's title, its name (the tab's text) and the file's summary: the mark, and the title
/// as the file's first summary text.
bool sampleName(CProject &project, CDataUnknown *chart, const QString &title, const QString &name)
{
    XChart *typed = sampleChartOf(chart);
    XPtr<XChSubChart> subChart;
    XPtr<XObj> subtitle;
    if (!typed || !typed->GetChartSubChart(&subChart) || !subChart ||
        !subChart->GetTitle(titleIndex, &subtitle) || !subtitle)
        return false;
    return sampleSetText(project, subtitle.Get(), title) &&
           sampleSetText(project, static_cast<XObj *>(typed), name);
}

bool sampleSummary(CProject &project, const QString &title)
{
    XPropAuto<CProjectStyleProp> summary(CProjectStyle::mText1 | CProjectStyle::mText5);
    summary.m_text1.SetText(title);
    summary.m_text5.SetText(QString::fromLatin1(sampleMark));
    return IsResultSuccess(
        project.ExecuteCommand(XCommand(static_cast<XChProject *>(&project), &summary)));
}

/// The `count` largest branches below the top box's subordinates continue on sub-charts of
/// their own, as the user's command makes them.
bool sampleSubCharts(const COrgGenerator &generator, int count)
{
    const std::unordered_map<CPosition *, int> sizes = generator.BranchSizes();
    CPosition *top = generator.Boxes().front();
    std::vector<CPosition *> candidates;
    for (CPosition *box : generator.Boxes()) {
        CPosition *owner = box->ParentBox();
        if (box != top && owner && owner != top && owner->ParentBox() &&
            owner->ParentBox() == top && box->GetKind() == CPosition::pkSubordinate)
            candidates.push_back(box);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&sizes](CPosition *a, CPosition *b) { return sizes.at(a) > sizes.at(b); });
    if (static_cast<int>(candidates.size()) < count)
        return false;
    for (int at = 0; at < count; ++at) {
        XPtr<XChSubChart> made;
        if (!candidates[static_cast<std::size_t>(at)]->MakeLinkedSubChart(&made) || !made)
            return false;
    }
    return true;
}

/// Every box of `chart` that has subordinates takes the branch style, as the user's branch
/// style on them in that chart does (within one arrangement the style is each chart's own).
bool sampleBranchStyle(CProject &project, COrgGenerator &made, CDataUnknown *chart,
                       std::int32_t style)
{
    std::vector<CPosition *> managers;
    CChartTree::ForEachBox(
        COrgGenerator::RootOf(chart),
        [&managers](CPosition &box) {
            if (box.IsRecordBox() && box.GetKind() == CPosition::pkSubordinate &&
                !box.Children().empty())
                managers.push_back(&box);
        },
        false, false);
    if (managers.empty())
        return false;
    CDoingScope step(&project);
    CHierarchyEdit edit(*made.Hierarchy());
    for (CPosition *box : managers)
        edit.SetBranchStyle(box, style, -1);
    return std::all_of(managers.begin(), managers.end(),
                       [style](CPosition *box) { return box->BranchStyle() == style; });
}

/// A new project of the designed form's host with `boxes` boxes in `charts` charts, shaped by
/// `edit` and saved to `file`; false, with a message, when anything failed.
bool sampleWrite(const QString &file, int boxes, int charts, bool coManagers,
                 const std::function<bool(CProject &, COrgGenerator &)> &edit)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    if (!project || !project->Attach()) {
        std::fprintf(stderr, "%s: no project\n", qPrintable(file));
        return false;
    }
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetChartCount(charts);
        generator.SetCoManagers(coManagers);
        const COrgGenerator::EBuild built = generator.Build();
        if (built != COrgGenerator::EBuild::Built) {
            std::fprintf(stderr, "%s: build %d\n", qPrintable(file), static_cast<int>(built));
        } else if (!edit(*project, generator)) {
            std::fprintf(stderr, "%s: the chart's edits failed\n", qPrintable(file));
        } else {
            QFile::remove(file);
            const std::wstring path = file.toStdWString();
            const int saved =
                XSaveProjectFile(static_cast<XChProject *>(project.Get()), path.c_str(), 29, true);
            written = saved == 0;
            if (!written)
                std::fprintf(stderr, "%s: save %d\n", qPrintable(file), saved);
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <samples folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    const auto in = [&folder](const char *name) { return folder + u'/' + QLatin1String(name); };
    int failures = 0;
    failures +=
        !sampleWrite(in("Team.ztx"), 15, 1, false, [](CProject &project, COrgGenerator &made) {
            const QString title = QStringLiteral("Team");
            return sampleName(project, made.Charts().front(), title, title) &&
                   sampleSummary(project, title);
        });
    failures +=
        !sampleWrite(in("Company.ztx"), 300, 1, true, [](CProject &project, COrgGenerator &made) {
            const QString title = QStringLiteral("Company");
            return made.AssistantCount() > 0 && made.CoManagerBranchCount() > 0 &&
                   sampleSubCharts(made, 4) &&
                   sampleName(project, made.Charts().front(), title, title) &&
                   sampleSummary(project, title);
        });
    constexpr int styles = static_cast<int>(std::size(sampleBranchStyles));
    failures += !sampleWrite(
        in("BranchStyles.ztx"), 24, styles, false, [](CProject &project, COrgGenerator &made) {
            for (int at = 0; at < styles; ++at) {
                const SBranchStyle &each = sampleBranchStyles[at];
                CDataUnknown *chart = made.Charts()[static_cast<std::size_t>(at)];
                const QString name = QString::fromLatin1(each.name);
                if (!sampleBranchStyle(project, made, chart, each.style) ||
                    !sampleName(project, chart, QStringLiteral("Branch style: ") + name, name))
                    return false;
            }
            return sampleSummary(project, QStringLiteral("Branch styles"));
        });
    return failures ? 1 : 0;
}
