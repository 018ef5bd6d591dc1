// "Map Fields" for a template whose profile and directory use fields the chart lacks: those
// fields stand as new fields when the dialog opens, and leaving one out asks first.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/XChProfile.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChIndex.h"
#include "Widgora/FieldMapping/ElementFieldScan.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "MapFieldsProjects.h"

#include <memory>

namespace kvx::test::MapFieldElementsTest {

using namespace mapfields;
using Rows = std::vector<std::string>;

namespace {

class MapFieldElements : public ::testing::Test
{
protected:
    void TearDown() override
    {
        dialog.reset();
        assigner.reset();
        src.reset();
        dst.reset();
    }
    void Name(XObj *element, const char *name)
    {
        CDoingScope step(src->own.Get());
        XVariant text;
        text.SetText(QString::fromUtf8(name));
        element->AsDataUnknown()->SetValue(text);
    }
    /// The template: "Name", "Cost_Center" (its profile "Costs" shows it), "Region" (its
    /// directory "Regions" sorts by it) and "Notes", which nothing uses.
    void Open(unsigned flags, long mode = CFieldAssigner::amTemplate)
    {
        TearDown();
        src = std::make_unique<CFieldsProject>(host);
        dst = std::make_unique<CFieldsProject>(host);
        ASSERT_TRUE(src->Make({{"Name", kText}, {"Cost_Center", kText}, {"Region", kText},
                              {"Notes", kText}}));
        ASSERT_TRUE(dst->Make({{"Name", kText}, {"Title", kText}}));
        XPtr<XChProfile> profile;
        ASSERT_GE(src->project->NewProfile(&profile), 0);
        Name(profile.Get(), "Costs");
        {
            CDoingScope step(src->own.Get());
            profile->AddItem(nullptr, int(src->ByName("Cost_Center")->GetId()), nullptr);
        }
        XPtr<XChIndex> index;
        ASSERT_GE(src->project->NewIndex(&index), 0);
        Name(index.Get(), "Regions");
        {
            CDoingScope step(src->own.Get());
            index->AddField(nullptr, int(src->ByName("Region")->GetId()), nullptr);
        }
        assigner = std::make_unique<CFieldAssigner>(dst->project.Get(), src->project.Get(), mode);
        assigner->Assign(nullptr, nullptr, 0, false, 0);
        dialog = std::make_unique<CMapFieldDlg>(assigner.get(), nullptr, nullptr, flags, true);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    CFieldDefsApp host;
    std::unique_ptr<CFieldsProject> src, dst;
    std::unique_ptr<CFieldAssigner> assigner;
    std::unique_ptr<CMapFieldDlg> dialog;
};

} // namespace

TEST_F(MapFieldElements, FieldsOfBroughtOverElementsStandAsNewFieldsAndLeavingOneOutAsks)
{
    constexpr unsigned profiles = CElementFieldScan::efProfiles;
    constexpr unsigned both = profiles | CElementFieldScan::efDirectories;
    const struct
    {
        const char *what;
        unsigned flags;
        Rows opened;
        int leaveOutRow; ///< -1: nothing dragged back
        int answer;
        Rows rows, unmapped;
        std::size_t questions;
    } cases[] = {
        {"no elements: nothing is added", 0, {"Name <- Name", "Title <- -"}, -1, 0,
         {"Name <- Name", "Title <- -"}, {"Cost_Center", "Notes", "Region"}, 0},
        {"the profile's field", profiles, {"Name <- Name", "Title <- -", "+ <- Cost_Center"},
         -1, 0, {"Name <- Name", "Title <- -", "+ <- Cost_Center"}, {"Notes", "Region"}, 0},
        {"profile and directory, in the template's order", both,
         {"Name <- Name", "Title <- -", "+ <- Cost_Center", "+ <- Region"}, -1, 0,
         {"Name <- Name", "Title <- -", "+ <- Cost_Center", "+ <- Region"}, {"Notes"}, 0},
        {"leaving it out answered No keeps it", profiles,
         {"Name <- Name", "Title <- -", "+ <- Cost_Center"}, 2, zt::platform::IDNO,
         {"Name <- Name", "Title <- -", "+ <- Cost_Center"}, {"Notes", "Region"}, 1},
        {"leaving it out answered Yes", profiles,
         {"Name <- Name", "Title <- -", "+ <- Cost_Center"}, 2, zt::platform::IDYES,
         {"Name <- Name", "Title <- -"}, {"Cost_Center", "Notes", "Region"}, 1},
        {"a field nothing uses is left out without a question", profiles,
         {"Name <- Name", "Title <- -", "+ <- Cost_Center"}, 0, zt::platform::IDNO,
         {"Name <- -", "Title <- -", "+ <- Cost_Center"}, {"Name", "Notes", "Region"}, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        Open(row.flags);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(rowsOf(*dialog), row.opened);
        zt::test::RecordingPrompter prompter;
        prompter.Script({row.answer});
        if (row.leaveOutRow >= 0) {
            QTreeWidget *list = dialog->DstList();
            drag(list, rowCentre(list, row.leaveOutRow), dialog->SrcList()->viewport(),
                 dialog->SrcList()->viewport()->rect().center());
        }
        EXPECT_EQ(rowsOf(*dialog), row.rows);
        EXPECT_EQ(unmappedOf(*dialog), row.unmapped);
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), row.questions);
        if (!prompts.empty()) {
            EXPECT_TRUE(prompts[0].text.startsWith(QLatin1String("Elements in your chart")));
        }
    }
}

TEST_F(MapFieldElements, OkMakesTheElementsFieldsInTheChart)
{
    Open(CElementFieldScan::efProfiles | CElementFieldScan::efDirectories);
    {
        CDoingScope step(dst->own.Get());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dst->Names(), (Rows{"Name", "Title", "Cost_Center", "Region"}));
    EXPECT_EQ(assigner->SrcToDst(src->ByName("Region")->GetId()), dst->ByName("Region")->GetId());
    EXPECT_EQ(assigner->SrcToDst(src->ByName("Notes")->GetId()), -1);
}

} // namespace kvx::test::MapFieldElementsTest
