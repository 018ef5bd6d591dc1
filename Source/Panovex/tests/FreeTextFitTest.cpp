// Fitting a text drawing to its text: a taller rectangle for a longer text in one undoable
// step, and no change for drawings that keep no fitted text.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/FreeTextFit.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

namespace kvx::test::FreeTextFitTest {

class FreeTextFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = CProject::MakeProject();
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 6);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        ASSERT_NE(chart, nullptr);
    }
    void TearDown() override
    {
        generator.reset();
        if (project)
            project->Detach();
    }
    /// A page drawing of that kind and text, its rectangle 2 by 0.25 inches at (1, 1).
    CDrawing *NewDrawing(std::int32_t kind, const QString &text)
    {
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        if (chart->AddDrawing(request) == -1 || !made)
            return nullptr;
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | rectMembers);
        style.m_kind = kind;
        style.m_rect = {1.0, 1.0, 3.0, 1.25};
        CDoingScope step(project.Get());
        made->SetProp(&style);
        if (!text.isEmpty()) {
            XVariant value;
            value.SetText(text);
            made->SetValue(value);
        }
        return made.Get();
    }
    static CDRect RectOf(CDrawing *drawing)
    {
        XPropAuto<CDrawingStyleProp> style(rectMembers);
        EXPECT_TRUE(drawing->GetProp(&style, false));
        return style.m_rect;
    }
    static XObj *AsObject(CDrawing *drawing)
    {
        return static_cast<XObj *>(static_cast<XDataUnknown *>(drawing));
    }

    static constexpr std::int32_t rectMembers =
        CDrawingStyle::mLeft | CDrawingStyle::mTop | CDrawingStyle::mRight | CDrawingStyle::mBottom;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    CChart *chart = nullptr;
};

TEST_F(FreeTextFit, AFreeTextOfThreeLinesGetsATallerRectangleInOneUndoableStep)
{
    CDrawing *text = NewDrawing(3, QStringLiteral("First line\nSecond line\nThird line"));
    ASSERT_NE(text, nullptr);
    const CDRect before = RectOf(text);

    ASSERT_TRUE(CorrectFreeTextSize(AsObject(text), nullptr));
    const CDRect fitted = RectOf(text);
    EXPECT_DOUBLE_EQ(fitted.left, before.left);
    EXPECT_DOUBLE_EQ(fitted.top, before.top);
    EXPECT_GT(fitted.bottom - fitted.top, 2 * (before.bottom - before.top))
        << "three lines need more than twice the height of one";
    EXPECT_GT(fitted.right, fitted.left);

    ASSERT_EQ(project->UndoRedo(-1), 0);
    const CDRect undone = RectOf(text);
    EXPECT_DOUBLE_EQ(undone.right, before.right);
    EXPECT_DOUBLE_EQ(undone.bottom, before.bottom);
}

TEST_F(FreeTextFit, DrawingsWithoutAFittedTextStayAsTheyAre)
{
    struct Case
    {
        const char *what;
        std::int32_t kind;
        QString text;
    };
    const Case cases[] = {
        {"a line drawing", 1, QStringLiteral("Some text")},
        {"a free text without text", 3, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDrawing *drawing = NewDrawing(c.kind, c.text);
        ASSERT_NE(drawing, nullptr);
        const CDRect before = RectOf(drawing);
        EXPECT_FALSE(CorrectFreeTextSize(AsObject(drawing), nullptr));
        const CDRect after = RectOf(drawing);
        EXPECT_DOUBLE_EQ(after.right, before.right);
        EXPECT_DOUBLE_EQ(after.bottom, before.bottom);
    }
    EXPECT_FALSE(CorrectFreeTextSize(nullptr, nullptr));
}

} // namespace kvx::test::FreeTextFitTest
