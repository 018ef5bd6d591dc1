#pragma once

// A real project with one scenario, hierarchy and chart, and the helpers the tests of copies
// fill and read it with: boxes with records, persons, line formats, the tree in text form.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Formats/BackgroundFormat.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "ImageHelper/ZtImage.h"
#include "PositionBoard.h"
#include "ProjectTestSupport.h"
#include "TreeEditBoard.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::copy_chart_project {

using tree_edit_board::TreeBoard;

// A real project with one scenario, hierarchy and chart whose main sub-chart has its root box.
class ChartProject
{
public:
    /// `holder`: the application's services the project is made with (none by default).
    explicit ChartProject(XIFHolder *holder = nullptr)
    {
        project = AttachedProject(holder);
        XPtr<XChScenario> scenarioMade;
        project->Creation().NewScenario(&scenarioMade, nullptr);
        scenario = XPtr<CScenario>(dynamic_cast<CScenario *>(scenarioMade.Get()));
        XPtr<XChHierarchy> hierarchyMade;
        if (scenario)
            scenario->CreateHierarchy(&hierarchyMade);
        hierarchy = dynamic_cast<CHierarchy *>(hierarchyMade.Get());
        XPtr<XChart> chartMade;
        if (hierarchy)
            hierarchy->CreateChart(&chartMade);
        chart = chartMade ? static_cast<XObj *>(chartMade.Get())->AsDataUnknown() : nullptr;
        XPtr<XChSubChart> main;
        if (chartMade && chartMade->GetChartSubChart(&main))
            root = dynamic_cast<CSubChart *>(main.Get())->Root();
        // New ids of records and groups start above every id a test uses.
        project->NoteId(ciRecord, 99);
        project->NoteId(ciPosition, 99);
    }
    ~ChartProject()
    {
        formats.clear();
        scenario.Release();
        project->ClearHistory(true, true);
        project->Detach();
    }
    ChartProject(const ChartProject &) = delete;
    ChartProject &operator=(const ChartProject &) = delete;

    /// A record and its box under `parent`, in a step of its own.
    CPosition *Box(CPosition *parent, int id)
    {
        CDoingScope step(project.Get());
        position_board::MakeRecord(*project, hierarchy, id);
        return position_board::MakeBox(*project, parent, id);
    }
    /// A person of the scenario shown by the record of `box`.
    CPerson *PersonFor(CPosition *box)
    {
        XPtr<XChPerson> made;
        scenario->CreatePerson(&made);
        auto *person = dynamic_cast<CPerson *>(made.Get());
        const std::int32_t id = person ? person->GetId() : -1;
        CDoingScope step(project.Get());
        box->Record()->ExchAttr(CRecord::personTag, &id, 0);
        return person;
    }
    /// The shared line format of that pattern, made when the project has none.
    CDataUnknown *LineFormat(std::int32_t pattern)
    {
        XPropAuto<CLineStyleProp> look(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
        look.m_pattern = pattern;
        look.m_width = 0.01 * pattern;
        XPtr<CDataUnknown> format;
        project->CachedIdOf(&look, fciLineFmt, &format);
        formats.push_back(format);
        return format.Get();
    }
    /// Gives `box` a background showing `bytes` as a picture held in the chart.
    bool SetEmbeddedBackground(CPosition *box, const std::vector<unsigned char> &bytes)
    {
        auto *none = dynamic_cast<CPictureUrl *>(project->GetCache()->DefaultOf(fciPictureUrl));
        XPtr<kvxpu::IPUPicture> picture;
        if (!none ||
            !none->PictureFromData(picture, zt::eImgPng, static_cast<std::uint32_t>(bytes.size()),
                                   bytes.data(), QStringLiteral("logo")))
            return false;
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        look.m_background.SetType(bkPicture);
        look.m_background.m_picture = picture;
        CDoingScope step(project.Get());
        box->SetProp(&look);
        return true;
    }
    /// The bytes of the picture held in the chart that the background of `box` shows; empty
    /// when it shows none or its picture belongs to another project.
    static std::vector<unsigned char> BackgroundPicture(CPosition *box)
    {
        auto *back = dynamic_cast<CBckFmt *>(box->Format(CPosition::fsBack));
        CPictureUrl *picture = back ? back->Picture() : nullptr;
        std::vector<unsigned char> data;
        if (!picture || picture->GetFactory() != box->GetFactory() ||
            !picture->ReadStoredData(data))
            data.clear();
        return data;
    }
    /// A new auxiliary line of the hierarchy between the records `first` and `second`, with its
    /// line in every chart; answers its id (-1 when none was made).
    int AuxLineBetween(int first, int second)
    {
        CDoingScope step(project.Get());
        const int id = CHierarchyEdit(*hierarchy).CreateAuxLine(-1);
        XPtr<XObj> ends;
        if (id == -1 || !hierarchy->FindChild(ciAuxFmt, id, &ends))
            return -1;
        for (auto [tag, record] :
             {std::pair{CAuxFmt::tagBox1, first}, std::pair{CAuxFmt::tagBox2, second}})
            ends->AsDataUnknown()->ExchAttr(tag, &record, 0);
        return id;
    }
    void SetLine(CPosition *box, CDataUnknown *format)
    {
        const std::int32_t id = format->GetId();
        CDoingScope step(project.Get());
        box->ExchAttr(CPositionFields::tagLine, &id, 0);
    }
    /// The first box of that id, depth first from the root.
    CPosition *At(int id) const
    {
        CPosition *found = nullptr;
        ForEachBox([&](CPosition &box) {
            if (!found && box.GetId() == id)
                found = &box;
        });
        return found;
    }
    void ForEachBox(const std::function<void(CPosition &)> &visit) const
    {
        std::vector<CPosition *> pending{root};
        while (!pending.empty()) {
            CPosition *box = pending.back();
            pending.pop_back();
            visit(*box);
            for (const auto &child : box->Children())
                pending.push_back(child.Get());
        }
    }
    std::string Tree() const { return TreeBoard::Text(root); }
    /// How many line formats of the project equal `format`.
    std::size_t EqualLines(CDataUnknown *format)
    {
        std::size_t count = 0;
        for (CDataCached *line : project->GetCache()->ObjectsOf(fciLineFmt))
            count += line->IsEqual(static_cast<XObject *>(format)) ? 1 : 0;
        return count;
    }

    XPtr<CProject> project;
    XPtr<CScenario> scenario;
    CHierarchy *hierarchy = nullptr;
    CDataUnknown *chart = nullptr;
    CPosition *root = nullptr;
    std::vector<XPtr<CDataUnknown>> formats; ///< kept while the test uses them
};

/// T(10(11(13),12)): box 11 drawn with a line format.
/// The bytes of a picture larger than what a picture source keeps at hand, so that the rest
/// lives in the project's picture store.
inline std::vector<unsigned char> PictureBytes()
{
    std::vector<unsigned char> bytes(3 * pictureHeadLength);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    return bytes;
}

inline void BuildBranch(ChartProject &chart, CDataUnknown *line)
{
    CPosition *top = chart.Box(chart.root, 10);
    CPosition *eleven = chart.Box(top, 11);
    chart.Box(top, 12);
    chart.Box(eleven, 13);
    chart.SetLine(eleven, line);
}

} // namespace kvx::test::copy_chart_project
