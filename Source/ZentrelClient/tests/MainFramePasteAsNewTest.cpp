// Paste As New Document in the program's own window: boxes copied with the select tool open as a
// new untitled chart of their own, marked as modified, in a window of its own, while the scratch
// document that read them is never listed; only text on the clipboard leaves the command
// disabled; damaged chart data opens nothing and changes nothing.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Resources/CommandIds.h"
#include "Platform/Archive/Archive.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/PasteAsNewDocument.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMdiSubWindow>


namespace kvx::test::MainFramePasteAsNewTest {

class MainFramePasteAsNew : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
    }

    bool Enabled()
    {
        QCoreApplication::processEvents();
        return main->CommandRoute().State(nmCommand::kPasteAsNewDocument).m_bEnabled;
    }

    /// The user selects everything in `shown` with Select All and copies it with Ctrl+C's
    /// command; the plain text the copy puts on the clipboard beside the chart (the boxes'
    /// texts).
    QString CopyAll(CZentrelView *shown)
    {
        EXPECT_TRUE(main->SendCommand(nmCommand::kSelectAll));
        QCoreApplication::processEvents();
        EXPECT_GT(shown->GetSelection()->GetCount(), 1);
        EXPECT_TRUE(main->SendCommand(nmCommand::kEditCopy));
        QCoreApplication::processEvents();
        return QGuiApplication::clipboard()->text();
    }

    /// The chart format's bytes on the clipboard now.
    static QByteArray ClipboardChart()
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data(CZentrelDocBase::m_cfChart) : QByteArray();
    }

    static void PutChart(const QByteArray &bytes)
    {
        auto *data = new QMimeData;
        data->setData(CZentrelDocBase::m_cfChart, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        QCoreApplication::processEvents();
    }

    CZentrelView *view = nullptr;
};

TEST_F(MainFramePasteAsNew, CopiedBoxesOpenAsANewModifiedChartInAWindowOfItsOwn)
{
    const QString copied = CopyAll(view);
    ASSERT_FALSE(copied.isEmpty());
    const int selected = view->GetSelection()->GetCount();
    ASSERT_TRUE(Enabled()) << "the clipboard holds boxes";
    const std::vector<CZentrelDoc *> before = app->GetDocTemplate()->GetDocuments();
    const auto windows = main->MdiArea()->subWindowList().size();
    ASSERT_TRUE(main->SendCommand(nmCommand::kPasteAsNewDocument));
    QCoreApplication::processEvents();

    const std::vector<CZentrelDoc *> after = app->GetDocTemplate()->GetDocuments();
    ASSERT_EQ(after.size(), before.size() + 1) << "one new document, the scratch one not listed";
    CZentrelDoc *opened = nullptr;
    for (CZentrelDoc *doc : after)
        if (std::find(before.begin(), before.end(), doc) == before.end())
            opened = doc;
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsModified());
    EXPECT_TRUE(opened->GetPathName().isEmpty()) << "untitled";
    EXPECT_NE(opened->GetModel().GetProject(), document->GetModel().GetProject());
    EXPECT_EQ(main->MdiArea()->subWindowList().size(), windows + 1);
    auto *active = dynamic_cast<CChildFrame *>(main->MdiArea()->activeSubWindow());
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetDocument(), opened) << "the new chart's window is the active one";
    auto *shown = dynamic_cast<CZentrelView *>(active->GetActiveView());
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(document->IsModified()) << "the chart copied from is left as it was";
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kEditUndo).m_bEnabled)
        << "the new chart starts with nothing to undo";
    // Everything of the new chart copied again gives the same boxes with the same texts.
    EXPECT_EQ(CopyAll(shown), copied) << "the copied boxes with their fields";
    EXPECT_EQ(shown->GetSelection()->GetCount(), selected);

    // The clipboard still holds the chart: a second paste opens another one.
    ASSERT_TRUE(Enabled());
    ASSERT_TRUE(main->SendCommand(nmCommand::kPasteAsNewDocument));
    QCoreApplication::processEvents();
    EXPECT_EQ(app->GetDocTemplate()->GetDocuments().size(), before.size() + 2);
}

TEST_F(MainFramePasteAsNew, WithNoChartOpenTheCopiedBoxesStillOpenAsANewChart)
{
    const QString copied = CopyAll(view);
    app->CloseAllDocuments();
    QCoreApplication::processEvents();
    ASSERT_TRUE(app->GetDocTemplate()->GetDocuments().empty());
    ASSERT_TRUE(Enabled());
    ASSERT_TRUE(main->SendCommand(nmCommand::kPasteAsNewDocument));
    QCoreApplication::processEvents();
    const std::vector<CZentrelDoc *> open = app->GetDocTemplate()->GetDocuments();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open.front()->IsModified());
    auto *active = dynamic_cast<CChildFrame *>(main->MdiArea()->activeSubWindow());
    ASSERT_NE(active, nullptr);
    auto *shown = dynamic_cast<CZentrelView *>(active->GetActiveView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(CopyAll(shown), copied);
}

TEST_F(MainFramePasteAsNew, OnlyTextOnTheClipboardLeavesItDisabled)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Jane Doe\tManager"));
    EXPECT_FALSE(Enabled());
    const auto documents = app->GetDocTemplate()->GetDocuments().size();
    main->SendCommand(nmCommand::kPasteAsNewDocument);
    QCoreApplication::processEvents();
    EXPECT_EQ(app->GetDocTemplate()->GetDocuments().size(), documents);
    // Boxes copied enable it, and text copied after them disables it again.
    CopyAll(view);
    EXPECT_TRUE(Enabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("later text"));
    EXPECT_FALSE(Enabled());
}

TEST_F(MainFramePasteAsNew, DamagedChartDataOpensNothingAndChangesNothing)
{
    CopyAll(view);
    const QByteArray good = ClipboardChart();
    ASSERT_GT(good.size(), 64);
    // A header that says boxes, alone.
    QByteArray header;
    {
        QBuffer buffer(&header);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Store);
        CSrvItemSpecInfo spec(false, false, true);
        spec.Serialize(archive);
    }
    QByteArray garbled = good;
    for (int at = 12; at < garbled.size(); at += 7)
        garbled[at] = char(garbled[at] ^ 0x5a);
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"a header alone", header},
        {"the chart cut in half", good.left(good.size() / 2)},
        {"the chart's bytes garbled", garbled},
        {"a few bytes", QByteArrayLiteral("\x01\x00\x00")},
    };
    const std::vector<CZentrelDoc *> before = app->GetDocTemplate()->GetDocuments();
    const auto windows = main->MdiArea()->subWindowList().size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PutChart(c.bytes);
        main->SendCommand(nmCommand::kPasteAsNewDocument);
        QCoreApplication::processEvents();
        EXPECT_EQ(app->GetDocTemplate()->GetDocuments(), before);
        EXPECT_EQ(main->MdiArea()->subWindowList().size(), windows);
        EXPECT_FALSE(document->IsModified());
        EXPECT_NE(CPasteAsNewDocument::Paste(app.get(), QGuiApplication::clipboard()->mimeData()),
                  CPasteAsNewDocument::EResult::Opened);
    }
    // The good bytes put back open a chart: the cases above failed only for their damage.
    PutChart(good);
    EXPECT_TRUE(Enabled());
    EXPECT_EQ(CPasteAsNewDocument::Paste(app.get(), QGuiApplication::clipboard()->mimeData()),
              CPasteAsNewDocument::EResult::Opened);
}

TEST_F(MainFramePasteAsNew, AChartWithoutBoxesIsNotOffered)
{
    CopyAll(view);
    QByteArray good = ClipboardChart();
    ASSERT_GE(good.size(), 12);
    // The header's boxes word (its first 32-bit integer) set to 0: the same chart said to
    // hold no boxes.
    QByteArray noBoxes = good;
    noBoxes[0] = noBoxes[1] = noBoxes[2] = noBoxes[3] = 0;
    PutChart(noBoxes);
    EXPECT_FALSE(Enabled());
    EXPECT_EQ(CPasteAsNewDocument::Paste(app.get(), QGuiApplication::clipboard()->mimeData()),
              CPasteAsNewDocument::EResult::NotOffered);
}

} // namespace kvx::test::MainFramePasteAsNewTest
