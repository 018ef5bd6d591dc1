// The titles' saved texts: read in the design mode with the previous mode back afterwards, or
// in the mode the project is in; and the project-mode scope on objects with and without a
// project.
#include "ZtmlTestSupport.h"

#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "HolderDoubles.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Marquelle/Writer/ProjectModeScope.h"
#include "Marquelle/Writer/TitleTexts.h"
#include "OrgGenerator.h"
#include "PlainRichText.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

namespace TitleTextsTest {

using ZTML::test::KeepingSink;

using kvx::test::plain_rich_text::PlainRichText;

/// A generated organisation whose chart's titles have a text of their own (mode 1) and one in
/// the chart's design (mode 2).
struct TitledOrg
{
    PlainRichText rich;
    kvx::test::HolderDouble holder;
    kvx::XPtr<kvx::CProject> project;
    std::unique_ptr<kvx::test::COrgGenerator> org;
    kvx::XPtr<kvx::XChSubChart> subChart;
    bool built = false;

    TitledOrg()
    {
        holder.richText = &rich;
        project = kvx::CProject::MakeProject(&holder);
        project->Attach();
        org = std::make_unique<kvx::test::COrgGenerator>(*project, 6);
        built = org->Build() == kvx::test::COrgGenerator::EBuild::Built;
        auto *chart = built ? dynamic_cast<kvx::XChart *>(
                                  static_cast<kvx::XDataUnknown *>(org->Charts().front()))
                            : nullptr;
        built = chart && chart->GetChartSubChart(&subChart);
    }
    ~TitledOrg()
    {
        subChart.Release();
        org.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    kvx::CSubTitle *Title(int type)
    {
        kvx::XPtr<kvx::CSubTitle> title;
        if (auto *sub = dynamic_cast<kvx::CSubChart *>(subChart.Get()))
            sub->GetSubTitle(type, &title);
        return title.Get(); // the sub-chart holds it
    }
    /// The user's edit of a title's text while the project is in `mode`.
    int SetText(int type, int mode, const QString &text)
    {
        kvx::sub_chart_support::CDocumentModeScope scope(Title(type), mode);
        return project->ExecuteCommand(
            kvx::XCommand::ForText(static_cast<kvx::XDataUnknown *>(Title(type)), text));
    }
    int Mode() { return project->Document().DocumentMode(); }
};

TEST(TitleTexts, TheSavedTextIsTheDesignsAndTheModeComesBack)
{
    TitledOrg chart;
    ASSERT_TRUE(chart.built);
    struct Row
    {
        int type;
        const char *own;
        const char *design;
    };
    const Row rows[] = {
        {1, "Own left header", "Design &[Page]"},
        {2, "Κέντρο", "Σχέδιο"},
        {6, "", "Only in the design"},
        {4, "Only its own", ""},
    };
    for (const Row &row : rows) {
        ASSERT_NE(chart.Title(row.type), nullptr) << row.type;
        ASSERT_EQ(chart.SetText(row.type, 1, QString::fromUtf8(row.own)), 0);
        ASSERT_EQ(chart.SetText(row.type, kvx::sub_chart_support::designMode,
                                QString::fromUtf8(row.design)),
                  0);
    }
    for (int mode : {1, 3}) {
        kvx::sub_chart_support::CDocumentModeScope working(chart.Title(1), mode);
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " title " << row.type);
            kvx::CSubTitle *title = chart.Title(row.type);
            EXPECT_EQ(ZT4::GetSaveTextWide(title, true), QString::fromUtf8(row.design));
            EXPECT_EQ(chart.Mode(), mode);
            EXPECT_EQ(ZT4::GetSaveTextBytes(title, true, 1253),
                      ZT4::TextToCodePage(QString::fromUtf8(row.design), 1253));
            EXPECT_EQ(chart.Mode(), mode);
            kvx::XVariant saved;
            ZT4::GetSaveTextInMode2(title, saved, false);
            EXPECT_EQ(saved.GetKind(), kvx::xvText);
            EXPECT_EQ(saved.GetText(), QString::fromUtf8(row.design));
            EXPECT_EQ(chart.Mode(), mode);
            if (mode == 1) {
                EXPECT_EQ(ZT4::GetSaveTextPlain(title, true), QString::fromUtf8(row.own));
            }
        }
    }
    EXPECT_EQ(ZT4::GetSaveTextBytes(chart.Title(2), true, 1253), QByteArray("\xD3\xf7\xdd\xe4\xe9\xef"));
    EXPECT_TRUE(ZT4::GetSaveTextWide(nullptr, true).isEmpty());
    EXPECT_TRUE(ZT4::GetSaveTextPlain(nullptr, true).isEmpty());
}

TEST(TitleTexts, TheModeScopeSwitchesTheProjectOfAnyOfItsObjects)
{
    TitledOrg chart;
    ASSERT_TRUE(chart.built);
    kvx::sub_chart_support::CDocumentModeScope working(chart.Title(1), 1);
    kvx::XObj *objects[] = {chart.Title(3), static_cast<kvx::XDataUnknown *>(chart.org->Boxes().back()),
                            chart.subChart.Get()};
    for (kvx::XObj *object : objects) {
        {
            ZT4::ProjectModeScope design(object, 2);
            EXPECT_TRUE(design.HasProject());
            EXPECT_EQ(chart.Mode(), 2);
            {
                ZT4::ProjectModeScope inner(object, 3);
                EXPECT_EQ(chart.Mode(), 3);
            }
            EXPECT_EQ(chart.Mode(), 2);
        }
        EXPECT_EQ(chart.Mode(), 1);
    }
    kvx::XPtr<KeepingSink> other;
    other.Assign(new KeepingSink);
    {
        ZT4::ProjectModeScope none(other.Get(), 2);
        EXPECT_FALSE(none.HasProject());
        EXPECT_EQ(chart.Mode(), 1);
    }
    ZT4::ProjectModeScope nothing(nullptr, 2);
    EXPECT_FALSE(nothing.HasProject());
    EXPECT_EQ(chart.Mode(), 1);
}

} // namespace TitleTextsTest
