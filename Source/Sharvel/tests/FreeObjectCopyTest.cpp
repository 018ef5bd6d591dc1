// The copy of the one free object of a document's current sub-chart: a text drawing's text goes
// as rich text with its plain form; no drawing, two drawings, an empty text or a picture
// drawing without a picture copy nothing; without a data source nothing is asked.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DocTestSupport.h"
#include "Sharvel/Clipboard/CopyUtils.h"

#include <QtCore/QMimeData>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kvx::test::FreeObjectCopyTest {

/// A drawing of `type` on the current sub-chart's chart holding `text` (none when empty), on the
/// chart's page or (`bound`) bound to the sub-chart, as one edit.
void addDrawing(CTestChartDocument &document, int id, std::int16_t type, const QString &text,
                bool bound = false)
{
    CProject *project = document.Project();
    auto *subChart = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
    ASSERT_NE(subChart, nullptr);
    CDoingScope step(project);
    XPtr<CDataUnknown> made = project->CreateObject(subChart->OwnerChart(), ciDrawing, id, nullptr);
    auto *drawing = dynamic_cast<CDrawing *>(made.Get());
    ASSERT_NE(drawing, nullptr);
    drawing->SetFieldValue(CDrawing::tagType, &type, 0);
    if (!text.isEmpty())
        drawing->SetFieldValue(CDrawing::tagText, text.utf16(), static_cast<int>(text.size()));
    if (bound) {
        const std::int32_t mainSubChart = -1;
        drawing->SetFieldValue(CDrawing::tagBoundSubChart, &mainSubChart, 0);
        EXPECT_EQ(drawing->Anchor(), static_cast<CDataUnknown *>(subChart));
    }
}

TEST(FreeObjectCopy, OnlyTheOneDrawingOfTheSubChartWithATextIsCopied)
{
    struct SDrawing
    {
        std::int16_t type;
        const char *text;
        bool bound = false;
    };
    struct SCase
    {
        const char *name;
        std::vector<SDrawing> drawings;
        bool copied;
    };
    const SCase cases[] = {
        {"no drawing", {}, false},
        {"one free text", {{CDrawing::typeFreeText, "Quarterly plan"}}, true},
        {"one label", {{CDrawing::typeLabel, "Head office"}}, true},
        {"one free text bound to the sub-chart", {{CDrawing::typeFreeText, "Staff", true}}, true},
        {"one on the page and one bound to the sub-chart",
         {{CDrawing::typeFreeText, "Quarterly plan"}, {CDrawing::typeFreeText, "Staff", true}},
         false},
        {"an empty free text", {{CDrawing::typeFreeText, ""}}, false},
        {"two free texts",
         {{CDrawing::typeFreeText, "Quarterly plan"}, {CDrawing::typeFreeText, "Budget"}},
         false},
        {"a picture drawing without a picture", {{CDrawing::typePicture, ""}}, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CDocTestApp app;
        CTestChartDocument document(app);
        ASSERT_TRUE(document.Generate(12));
        int id = 70;
        for (const SDrawing &drawing : c.drawings)
            addDrawing(document, id++, drawing.type, QString::fromLatin1(drawing.text),
                       drawing.bound);
        QMimeData source;
        EXPECT_EQ(document.CopyFreeObjectValue(&source), c.copied);
        if (!c.copied) {
            EXPECT_TRUE(source.formats().isEmpty());
            continue;
        }
        EXPECT_TRUE(source.text().contains(QString::fromLatin1(c.drawings.front().text)))
            << source.text().toStdString();
        EXPECT_TRUE(source.hasFormat(QString::fromLatin1(CopyUtils::kRtfMime)));
    }
}

TEST(FreeObjectCopy, WithoutADataSourceOrAProjectNothingIsCopied)
{
    CDocTestApp app;
    CTestChartDocument document(app);
    QMimeData source;
    EXPECT_FALSE(document.CopyFreeObjectValue(&source)) << "no project";
    ASSERT_TRUE(document.Generate(12));
    addDrawing(document, 70, CDrawing::typeFreeText, QStringLiteral("Quarterly plan"));
    EXPECT_FALSE(document.CopyFreeObjectValue(nullptr));
    EXPECT_TRUE(document.CopyFreeObjectValue(&source));
}

} // namespace kvx::test::FreeObjectCopyTest
