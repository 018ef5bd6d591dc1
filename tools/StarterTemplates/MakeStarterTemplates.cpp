// Makes the starter templates the program ships, one of each template type, from charts it
// builds itself: a small organisation in a new project, saved as a template of each type
// through the engine's own template builders and writer. The build runs it; the templates
// it writes are never edited by hand.
//
// Usage: MakeStarterTemplates <templates folder>
// Writes <folder>/designs/Organisation.ztxt (type 0), boxes/Box.ztxt (1), branches/Branch.ztxt
// (2) and combined/OrganisationAndBox.ztxt (3). Exits 1 when any template cannot be made.

#include "Corvalin/Boundary/ModelUtilities.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstdio>

namespace {

using namespace kvx;

/// The host of a program without a user interface: it keeps the template folders and draws
/// no pictures.
class StarterBacking final : public XBacking
{
public:
    int GetHostKind() const override { return 0; }
    bool IsAutoDeletePerson() const override { return true; }
    bool IsAutoCreatePerson() const override { return true; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *, kvxl6::ILSBoxLayout *, bool) override {}
    int GetPreview(void *, long &, int &, int &, XObj *) const override { return 0; }
    bool GetTemplatesPath(int templateType, QString &out) const override
    {
        if (templateType < 0 || templateType > 3)
            return false;
        out = folders[templateType];
        return true;
    }
    QString folders[4];
};

class StarterHost final : public XChartApp
{
public:
    XLocaleInfo *getLocaleInfo() override { return nullptr; }
    XRichText *getRichText() override { return nullptr; }
    XBacking *getBacking() override { return &backing; }
    XNotify *getNotify() override { return nullptr; }
    XChartApp *getApp() override { return this; }

    StarterBacking backing;
};

/// The root box of the project's first chart; null for none.
XPtr<XChPosition> starterRootOf(CProject &project)
{
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    if (!scenarios || !scenarios->Next(scenario) || !scenario)
        return {};
    XPtr<XIterator> charts;
    if (auto *own = dynamic_cast<XChScenario *>(scenario.Get()))
        own->GetCharts(&charts);
    XPtr<XObj> chart;
    if (!charts || !charts->Next(chart) || !chart)
        return {};
    XPtr<XChSubChart> subChart;
    auto *ownChart = dynamic_cast<XChart *>(chart.Get());
    if (!ownChart || !ownChart->GetChartSubChart(&subChart) || !subChart)
        return {};
    return templates::RootOf(subChart.Get());
}

/// A small organisation below `root`: a head, three departments, two teams each.
XPtr<XChPosition> starterGrow(XChPosition *root)
{
    XPtr<XChPosition> head;
    if (!AddChildBox(root, &head))
        return {};
    for (int department = 0; department < 3; ++department) {
        XPtr<XChPosition> box;
        if (!AddChildBox(head.Get(), &box))
            return {};
        for (int team = 0; team < 2; ++team) {
            XPtr<XChPosition> member;
            if (!AddChildBox(box.Get(), &member))
                return {};
        }
    }
    return head;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <templates folder>\n", argv[0]);
        return 2;
    }
    const QString base = QString::fromLocal8Bit(argv[1]);
    StarterHost host;
    for (int type = 0; type < 4; ++type) {
        host.backing.folders[type] = base + u'/' + templates::StarterFolderName(type);
        if (!QDir().mkpath(host.backing.folders[type])) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(host.backing.folders[type]));
            return 1;
        }
    }
    XProject *made = nullptr;
    if (XCreateProject(&made, &host, true, nullptr) != 0 || !made) {
        std::fprintf(stderr, "cannot make the chart\n");
        return 1;
    }
    XPtr<XProject> project;
    project.Attach(made);
    auto *chartProject = dynamic_cast<CProject *>(project->AsDataUnknown());
    XPtr<XChPosition> root = chartProject ? starterRootOf(*chartProject) : XPtr<XChPosition>();
    XPtr<XChPosition> head = root ? starterGrow(root.Get()) : XPtr<XChPosition>();
    if (!head) {
        std::fprintf(stderr, "cannot build the chart\n");
        return 1;
    }
    int failures = 0;
    for (int type = 0; type < 4; ++type) {
        const QString file = host.backing.folders[type] + u'/' + templates::StarterFileName(type);
        QFile::remove(file);
        // The design templates take the whole sub-chart; the others take the head's look and
        // its branch.
        XChPosition *subject = type == 0 || type == 3 ? root.Get() : head.Get();
        XProject *templateProject = nullptr;
        const std::wstring path = file.toStdWString();
        const int result =
            XSaveProjectAsTemplate(static_cast<XObj *>(subject), path.c_str(), &templateProject);
        XPtr<XProject> kept;
        kept.Attach(templateProject);
        if (result != 0 || !kept) {
            std::fprintf(stderr, "template type %d: %d\n", type, result);
            ++failures;
        }
        if (auto *own = kept ? dynamic_cast<CProject *>(kept->AsDataUnknown()) : nullptr)
            own->ClearHistory(true, true);
    }
    chartProject->ClearHistory(true, true);
    return failures ? 1 : 0;
}
