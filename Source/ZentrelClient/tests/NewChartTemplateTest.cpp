// The program's new-chart road and the templates of its options: with "ChartPropType" 1 the
// chart the user looks at is saved as the current chart's template in the private folder
// before New makes the new chart, which starts from it unmodified; with no chart open no such
// template is left, even one an earlier chart left; with 2 the options' named template in the
// templates folder.

#include "ProgramFrameTestSupport.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "Platform/Paths/AppPaths.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace kvx::test::NewChartTemplateTest {

class NewChartTemplate : public CProgramFrameFixture
{
protected:
    void TearDown() override
    {
        app->SetChartPropType(formerKind);
        CProgramFrameFixture::TearDown();
    }
    int formerKind = 0;
};

TEST_F(NewChartTemplate, NewSavesTheCurrentChartAsTheTemplateTheNewChartStartsFrom)
{
    formerKind = app->GetChartPropType();
    app->SetChartPropType(1);
    ASSERT_NE(ShowPage(0), nullptr);
    CZentrelDoc *made = app->OnFileNew();
    ASSERT_NE(made, nullptr);
    const QString path = app->CurrentChartTemplate().Path();
    ASSERT_TRUE(QFileInfo(path).isFile()) << "written before the new chart was made";
    EXPECT_EQ(app->GetStartTemplatePath(), path);
    EXPECT_FALSE(made->IsModified()) << "a fresh chart from the start template is unchanged";
    CApplyTemplateFile written(made->GetProject());
    EXPECT_TRUE(written.LoadTemplate(path, false));

    // No chart open: a new chart finds no template, the one left before is gone.
    app->CloseAllDocuments();
    QCoreApplication::processEvents();
    ASSERT_TRUE(app->GetDocuments().empty());
    ASSERT_TRUE(QFileInfo(path).isFile());
    CZentrelDoc *fresh = app->OnFileNew();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(app->GetStartTemplatePath().isEmpty());
    EXPECT_FALSE(fresh->IsModified());
}

TEST_F(NewChartTemplate, TheOptionsNamedTemplateComesFromTheTemplatesFolder)
{
    formerKind = app->GetChartPropType();
    const QString name = templates::StarterFileName(0);
    const struct {
        int kind;
        QString name;
        bool named;
    } rows[] = {{2, name, true}, {2, QString(), false}, {0, name, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kind);
        app->SetDefaultTemplate(row.name, row.kind);
        const QString start = app->GetStartTemplatePath();
        if (row.named) {
            EXPECT_TRUE(QFileInfo(start).isFile()) << start.toStdString();
            EXPECT_EQ(QFileInfo(start).fileName(), name);
        } else {
            EXPECT_TRUE(start.isEmpty()) << start.toStdString();
        }
    }
}

} // namespace kvx::test::NewChartTemplateTest
