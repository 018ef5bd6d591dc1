#pragma once

// What the object-stream and viewer-file tests share: an application host, new projects, a
// generated organisation whose charts and sub-charts carry names (a chart or sub-chart made
// while nothing is recorded, as when it is read, takes a default name unless its record
// names it), and a byte sink that keeps what it is given.

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Project/Project.h"
#include "HolderDoubles.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <vector>

namespace kvx::test::object_stream {

struct Host
{
    Host()
    {
        app.richText = &richText;
        app.userInfo = &user;
        app.reports = &reports;
    }
    ChartAppDouble app;
    RichTextDouble richText;
    UserInfoDouble user;
    ReportsManagerDouble reports;
};

inline XPtr<CProject> NewProject(Host &host, bool initialise)
{
    XProject *made = nullptr;
    EXPECT_EQ(XCreateProject(&made, &host.app, initialise, nullptr), 0);
    XPtr<CProject> held;
    held.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
    return held;
}

/// A new project holding a generated organisation of `boxes` boxes with named charts.
/// Names every chart and sub-chart of `project` through the naming command, as a user does: one
/// made while nothing is recorded, as when it is read, takes a default name unless its record
/// names it.
inline void NameChartsAndSubCharts(CProject &project)
{
    struct Collect final : XDataAction
    {
        void Apply(CDataUnknown *object) override
        {
            if (object->GetClassId() == ciChart || object->GetClassId() == ciSubChart)
                named.emplace_back(object);
        }
        std::vector<XPtr<CDataUnknown>> named;
    } collect;
    project.forAllData(collect);
    for (const XPtr<CDataUnknown> &object : collect.named) {
        XVariant name;
        name.SetText(QStringLiteral("Named %1 %2").arg(object->GetClassId()).arg(object->GetId()));
        EXPECT_EQ(project.ExecuteCommand(XCommand(static_cast<XObject *>(object.Get()), name)), 0);
    }
}

inline XPtr<CProject> NamedOrganisation(Host &host, int boxes, bool valuesThroughObjects = false)
{
    XPtr<CProject> project = NewProject(host, true);
    if (!project)
        return project;
    COrgGenerator generator(*project, boxes);
    generator.SetValuesThroughObjects(valuesThroughObjects);
    EXPECT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    NameChartsAndSubCharts(*project);
    return project;
}

/// Empties `project` as an open does before its reader runs.
inline void Empty(CProject &project)
{
    project.BeginBatch();
    project.Clear();
    project.EndBatch();
}

class KeepingSink final : public XSaveBytes
{
public:
    bool Write(long count, const void *data) override
    {
        if (refuse)
            return false;
        bytes.append(static_cast<const char *>(data), count);
        return true;
    }
    bool Close(int) override { return !refuse; }

    QByteArray bytes;
    bool refuse = false;
};

} // namespace kvx::test::object_stream
