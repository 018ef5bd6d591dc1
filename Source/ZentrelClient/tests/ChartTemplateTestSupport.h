#pragma once
// What the tests of chart templates share: the starter templates the build ships, the charts
// of a project, the box look of a chart's all-levels design, and a chart template whose box
// look is a colour of the test's (the shipped one with its design edited), saved by the engine;
// objects' names, a field found by its name and a new text field.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "Platform/Paths/AppPaths.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx::test::ChartTemplates {

inline QString shipped(int templateType)
{
    return zt::platform::dataFolder() + QStringLiteral("templates/") +
           templates::StarterFolderName(templateType) + u'/' +
           templates::StarterFileName(templateType);
}

/// The charts of the project, in scenario and chart order.
inline std::vector<XPtr<XChart>> chartsOf(XProject *project);

/// The all-levels design's list of the box as a whole of `chart`; null for none.
inline CDesignList *wholeBoxList(XChart *chart, int level = -1)
{
    XPtr<XChBoxDesign> design;
    XPtr<XObj> list;
    if (!chart || !chart->GetBoxDesign(level, &design) || !design ||
        !design->FindList(CDesignList::defaultListId, &list) || !list)
        return nullptr;
    return list->AsDataUnknown()->AsDesignList();
}

/// The shipped template of `templateType` (a chart template unless told) with its box look
/// given `colour` (as an edit of its design would), saved as a template of that type at `path`.
inline bool writeColouredTemplate(XChartApp *host, const QString &path, std::uint32_t colour,
                                  int templateType = 0)
{
    XProject *read = nullptr;
    if (XOpenProjectFile(&read, host, shipped(templateType).toStdWString().c_str(), 0,
                         templateType == 0 ? 0 : -1) != 0)
        return false;
    XPtr<XProject> project;
    project.Attach(read);
    auto *own = dynamic_cast<XChProject *>(project.Get());
    bool written = false;
    {
        std::vector<XPtr<XChart>> charts = chartsOf(project.Get());
        XChart *chart = charts.empty() ? nullptr : charts.front().Get();
        bool coloured = chart != nullptr;
        {
            CDoingScope step(own);
            // Every level: a box takes the look of its own level's design.
            for (int level = -1; chart && level <= 15; ++level) {
                CDesignList *list = wholeBoxList(chart, level);
                XPtr<CDesignItem> item;
                if (!list || !list->SetItem(&item, xpBoxStyle, CBoxStyle::mBackground) || !item) {
                    coloured = false;
                    continue;
                }
                XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
                look.m_background.m_type = 1;
                look.m_background.m_color = colour;
                item->SetProp(&look);
            }
        }
        written = coloured &&
                  XSaveProjectFile(own, path.toStdWString().c_str(), ftCurrentTemplate, true) == 0;
    }
    own->ClearHistory(true, true);
    return written;
}

inline std::vector<XPtr<XChart>> chartsOf(XProject *project)
{
    std::vector<XPtr<XChart>> charts;
    XPtr<XIterator> scenarios;
    if (auto *own = dynamic_cast<XChProject *>(project))
        own->GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    while (scenarios && scenarios->Next(scenario)) {
        XPtr<XIterator> list;
        if (auto *typed = dynamic_cast<XChScenario *>(scenario.Get()))
            typed->GetCharts(&list);
        XPtr<XObj> chart;
        while (list && list->Next(chart)) {
            if (auto *each = dynamic_cast<XChart *>(chart.Get()))
                charts.emplace_back(each);
        }
    }
    return charts;
}

/// The box look of the all-levels design of `chart` (its background colour); 0 for none.
inline std::uint32_t boxBackgroundOf(XChart *chart)
{
    CDesignList *own = wholeBoxList(chart);
    XPtr<CDesignItem> item;
    XPtr<XProperty> look;
    if (!own || !own->FindItem(xpBoxStyle, &item) || !XCreateProp(&look, xpBoxStyle))
        return 0;
    look->SetMembers(0);
    auto *box = dynamic_cast<CBoxStyleProp *>(look.Get());
    return item->GetProp(look.Get(), false) && box ? box->m_background.m_color : 0;
}

/// The box look the template at `path` gives its charts.
inline std::uint32_t templateBackground(XChartApp *host, const QString &path)
{
    XProject *read = nullptr;
    XOpenProjectFile(&read, host, path.toStdWString().c_str(), 0, -1);
    XPtr<XProject> project;
    project.Attach(read);
    std::vector<XPtr<XChart>> charts = chartsOf(project.Get());
    const std::uint32_t colour = charts.empty() ? 0 : boxBackgroundOf(charts.front().Get());
    charts.clear();
    if (auto *own = dynamic_cast<XChProject *>(project.Get()))
        own->ClearHistory(true, true);
    return colour;
}

/// The shown name of `object` (empty for an object of no name).
inline QString nameOf(XObj *object)
{
    XVariant name;
    if (auto *named = dynamic_cast<XObject *>(object))
        named->GetDisplayName(name);
    return name.GetText();
}

/// The field of `project` named `name`; -1 for none.
inline long fieldNamed(XProject *project, const QString &name)
{
    XPtr<XIterator> list;
    static_cast<XChProject *>(project)->GetFieldDefs(&list);
    XPtr<XObj> each;
    while (list && list->Next(each))
        if (XChFieldDef *field = each->AsFieldDef(); field && nameOf(each.Get()) == name)
            return field->GetId();
    return -1;
}

/// A new text field `name` of `project`, made in a step of its own; its id, -1 for none.
inline long newField(XProject *project, const QString &name)
{
    CDoingScope step(static_cast<XChProject *>(project));
    XPtr<XChFieldDef> made;
    static_cast<XChProject *>(project)->NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return -1;
    XVariant text;
    text.SetText(name);
    field->SetValue(text);
    return field->GetId();
}

} // namespace kvx::test::ChartTemplates
