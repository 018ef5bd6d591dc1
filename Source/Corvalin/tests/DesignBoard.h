#pragma once

// A real project with a generated organisation of one box (its top), grown by hand below it,
// with the looks, layouts and designs the tests of box designs and box layouts read.

#include "Corvalin/Defaults/DesignDefaults.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "HolderDoubles.h"
#include "OperationDoubles.h"
#include "OrgGenerator.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace kvx::test {

// A generated organisation of one box (its top), grown by hand below it in one step.
class DesignBoard
{
public:
    explicit DesignBoard(XIFHolder *holder = nullptr)
        : project(AttachedProject(holder))
        , generator(*project, 1)
    {
        EXPECT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        top = generator.Boxes().front();
        chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
        XPtr<XChSubChart> main;
        if (chart && chart->GetChartSubChart(&main))
            subChart = main;
    }
    ~DesignBoard()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }

    CPosition *Subordinate(CPosition *manager) { return addBox(manager, false); }
    CPosition *Assistant(CPosition *manager) { return addBox(manager, true); }
    /// Gives the box a border colour of its own, as a box look that marks it.
    void Mark(CPosition *box, std::uint32_t color)
    {
        CDoingScope step(project.Get());
        // A box without a look of its own takes a whole one: the defaults, marked.
        XPtr<CBoxStyleProp> look(new CBoxStyleProp());
        CDesignDefaults::Apply(look.Get(), &project->Services());
        look->m_borderColor = color;
        look->SetMembers(CBoxStyle::AllMembers);
        box->SetProp(look.Get());
    }

    XPtr<XChBoxDesign> Design(int level)
    {
        XPtr<XChBoxDesign> design;
        chart->GetBoxDesign(level, &design);
        return design;
    }
    /// The levels of the designs the chart holds.
    std::set<int> DesignLevels()
    {
        std::set<int> levels;
        XPtr<XIterator> designs;
        chart->AsDataUnknown()->GetChildren(ciBoxDesign, &designs);
        designs->xiRestart();
        for (XPtr<XObj> element; designs->Next(element);) {
            XPtr<XChBoxDesign> design;
            if (QueryFrom(element.Get(), &design) && design)
                levels.insert(design->GetDesignId());
        }
        return levels;
    }
    /// The item of `kind` in the list `key` of the design of `level`; null when none.
    CDesignItem *Item(int level, int key, EXProperty kind)
    {
        XPtr<XChBoxDesign> design = Design(level);
        XPtr<XObj> list;
        if (!design || !design->FindList(key, &list) || !list)
            return nullptr;
        XPtr<CDesignItem> item;
        auto *own = dynamic_cast<CDesignList *>(list->AsDataUnknown());
        return own && own->FindItem(kind, &item) ? item.Get() : nullptr;
    }
    /// The border colour of the design of `level`; none when it keeps no box look.
    std::optional<std::uint32_t> BorderColor(int level)
    {
        CDesignItem *item = Item(level, CDesignList::defaultListId, xpBoxStyle);
        XPtr<CBoxStyleProp> look(new CBoxStyleProp());
        if (!item || !item->GetProp(look.Get(), false) ||
            !(look->GetMembers() & CBoxStyle::mBorderColor))
            return std::nullopt;
        return look->m_borderColor;
    }

    /// Gives the box a new layout root of the project showing `fieldId`.
    BoxLayoutNode *GiveLayout(CPosition *box, int fieldId)
    {
        CDoingScope step(project.Get());
        XPtr<CDataUnknown> made = project->CreateObject(project.Get(), ciBoxLayout6, -1, nullptr);
        auto *layout = dynamic_cast<BoxLayoutNode *>(made.Get());
        if (!layout)
            return nullptr;
        layout->fieldId = fieldId;
        XPtr<CL6PosStyleProp> style(new CL6PosStyleProp());
        style->m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout);
        style->SetMembers(CL6PosStyle::mBoxLayout);
        box->SetProp(style.Get());
        return layout;
    }
    /// The first layout the design of `level` gives its boxes; null for none.
    BoxLayoutNode *DesignLayout(int level)
    {
        CDesignItem *item = Item(level, CDesignList::defaultListId, xpL6PosStyle);
        XPtr<CL6PosStyleProp> style(new CL6PosStyleProp());
        if (!item || !item->GetProp(style.Get(), false) || !style->m_boxLayout)
            return nullptr;
        return dynamic_cast<BoxLayoutNode *>(style->m_boxLayout.Get());
    }

    XPtr<CProject> project;
    COrgGenerator generator;
    CPosition *top = nullptr;
    XPtr<XChart> chart;
    XPtr<XChSubChart> subChart;

private:
    CPosition *addBox(CPosition *manager, bool assistant)
    {
        CDoingScope step(project.Get());
        CHierarchyEdit edit(*generator.Hierarchy());
        XPtr<CPosition> made;
        if (assistant)
            edit.AddAssistant(&made, manager, -1);
        else
            edit.AddSubordinate(&made, manager, -1);
        return made.Get();
    }
};

// Layouts of both generations (classes 4010 and -19), the version-6 roots copying the one field
// they show; made before the projects, whose defaults they are too.
class LayoutRoots
{
public:
    StandInCreator roots{ciBoxLayout6, [](CDataUnknown *holder, int id) -> CDataUnknown * {
                             return new BoxLayoutNode(holder, id, ciBoxLayout6);
                         }};
    StandInCreator oldLayouts{ciBoxLayout5, [](CDataUnknown *holder, int id) -> CDataUnknown * {
                                  return new BoxLayoutNode(holder, id, ciBoxLayout5);
                              }};
};

} // namespace kvx::test
