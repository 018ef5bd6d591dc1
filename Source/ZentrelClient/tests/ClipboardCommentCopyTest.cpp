// A box copied with its comment: the box given a comment through the chart's Insert Comment,
// copied with Ctrl+C (or cut with Ctrl+X) and pasted below another box, of the same chart or
// of another, arrives with a comment of the same text.

#include "EditingToolsSupport.h"

#include "Corvalin/Drawings/Drawing.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ClipboardCommentCopyTest {

using EPaste = CChartPaste::EResult;

/// The plain texts of the comments of `box`.
std::vector<std::string> commentsOf(CPosition *box)
{
    std::vector<std::string> texts;
    XPtr<XIterator> drawings;
    if (box)
        box->GetDrawings(&drawings);
    XPtr<XObj> next;
    while (drawings && drawings->Next(next)) {
        CDrawing *drawing = CDrawing::Of(next.Get());
        XVariant value;
        if (drawing && drawing->Type() == CDrawing::typeComment &&
            drawing->GetPlainText(value, nullptr))
            texts.push_back(value.GetText().trimmed().toStdString());
    }
    return texts;
}

class ClipboardCommentCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(other.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        otherView = openToolView(other.Model(), other.FirstSubChart().Get());
        QGuiApplication::clipboard()->clear();
        // A box without subordinates, shown, given a comment as Insert Comment makes it.
        for (CPosition *position : org.generator->Boxes())
            if (position->ParentBox() && position->Children().empty() &&
                CControllerChart::FindBox(view.get(), position)) {
                commented = position;
                break;
            }
        ASSERT_NE(commented, nullptr);
        XPtr<XObj> made;
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), commented);
        ASSERT_TRUE(node &&
                    org.Model().InsertComment(node->AsBox(), view->GetTessarin(), &made));
        XVariant value;
        value.SetText(text);
        ASSERT_TRUE(org.Model().ChangeContents(value, made.Get(), 0, nullptr));
        QApplication::processEvents();
        ASSERT_EQ(commentsOf(commented), std::vector<std::string>{text.toStdString()});
    }
    void Select(CZentrelView &on, CPosition *position)
    {
        CZTElementList list;
        CZTGroupBox *box = CControllerChart::FindBox(&on, static_cast<XChPosition *>(position));
        ASSERT_NE(box, nullptr);
        list.AddTail(box);
        on.SelectElements(list, true);
    }

    CModelTestApp app;
    CDesignedOrg org{app, 30};
    CDesignedOrg other{app, 12};
    std::unique_ptr<CZentrelView> view, otherView;
    CPosition *commented = nullptr;
    const QString text = QStringLiteral("Budget review in May");
};

TEST_F(ClipboardCommentCopy, ThePastedBoxHasTheCopiedBoxsComment)
{
    struct Row
    {
        const char *what;
        bool cut;
        bool sameChart;
        EPaste result;
    };
    const Row rows[] = {
        {"copied into another chart", false, false, EPaste::Copied},
        {"copied into its own chart", false, true, EPaste::Copied},
        {"cut and pasted into its own chart", true, true, EPaste::Moved},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CZentrelView &into = row.sameChart ? *view : *otherView;
        COrgModel &model = row.sameChart ? static_cast<COrgModel &>(org) : other;
        CPosition *target = model.Box(1);
        ASSERT_NE(target, commented->ParentBox());
        Select(*view, commented);
        CSelectEditCommands commands(view.get(), &org.Model());
        if (row.cut)
            ASSERT_TRUE(commands.Cut());
        else
            ASSERT_EQ(commands.Copy(false), CSelectEditCommands::ECopyResult::Chart);
        QApplication::processEvents();
        Select(into, target);
        std::set<CPosition *> before;
        for (const XPtr<CPosition> &child : target->Children())
            before.insert(child.Get());
        CChartPaste paste(&into, &model.Model());
        ASSERT_EQ(paste.Paste(), row.result);
        QApplication::processEvents();
        CPosition *pasted = nullptr;
        for (const XPtr<CPosition> &child : target->Children())
            if (child && !before.count(child.Get()))
                pasted = child.Get();
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(commentsOf(pasted), std::vector<std::string>{text.toStdString()});
        if (!row.cut) {
            EXPECT_EQ(commentsOf(commented), std::vector<std::string>{text.toStdString()}) << "the source keeps it";
        }
    }
}

} // namespace kvx::test::ClipboardCommentCopyTest
