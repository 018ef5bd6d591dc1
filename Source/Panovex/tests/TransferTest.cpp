// The clipboard copy with its correction for spreadsheets, and drop targets that hand a
// widget's drag events to their handler.

#include "Panovex/Transfer/DropTarget.h"
#include "Panovex/Transfer/XCopyHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace kvx::test::TransferTest {

TEST(XCopyHelper, CopiesTextDirectlyOrAsADataObject)
{
    for (bool useOle : {false, true}) {
        const QString text = QStringLiteral("Name\tTitle\r\nRen\u00e9e\tHead");
        CXCopyHelper copy(text, useOle);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text) << useOle;
    }
    EXPECT_TRUE(CXCopyHelper::IsNT());
}

TEST(XCopyHelper, AQuotationMarkThatBeginsACellIsQuadrupledForASpreadsheet)
{
    const struct
    {
        const char *text;
        const char *corrected;
    } cases[] = {
        {"a\t\"b\"", "a\t\"\"\"\"b\""},
        {"\"a\tb", "\"a\tb"},
        {"x\r\n\"y\t\"z", "x\r\n\"\"\"\"y\t\"\"\"\"z"},
        {"a\tb\nc", "a\tb\nc"},
    };
    for (const auto &c : cases) {
        CXCopyHelper copy(QString::fromUtf8(c.text), false);
        CXCopyHelper::CorrectClipboardTextForExcel();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.corrected)) << c.text;
    }
    QGuiApplication::clipboard()->clear();
    CXCopyHelper::CorrectClipboardTextForExcel();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "no text: left as it is";
}

class RecordingDropHandler final : public IDropHandler
{
public:
    void DragEnter(QWidget &widget, QDragEnterEvent &event) override
    {
        seen.push_back({&widget, QEvent::DragEnter, event.mimeData()->text()});
        event.acceptProposedAction();
    }
    void DragMove(QWidget &widget, QDragMoveEvent &event) override
    {
        seen.push_back({&widget, QEvent::DragMove, event.mimeData()->text()});
        event.acceptProposedAction();
    }
    void DragLeave(QWidget &widget, QDragLeaveEvent &) override
    {
        seen.push_back({&widget, QEvent::DragLeave, QString()});
    }
    void Drop(QWidget &widget, QDropEvent &event) override
    {
        seen.push_back({&widget, QEvent::Drop, event.mimeData()->text()});
        event.acceptProposedAction();
    }
    struct Seen
    {
        QWidget *widget;
        QEvent::Type type;
        QString text;
    };
    std::vector<Seen> seen;
};

/// Sends two drags to the widget: one that enters, moves and drops, one that enters and leaves.
void sendDrag(QWidget &widget, const QMimeData &data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &enter);
    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
    QDropEvent drop(QPointF(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &drop);
    QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &again);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&widget, &leave);
}

TEST(DropTarget, ARegisteredWidgetHandsItsDragEventsToTheHandlerUntilRevoked)
{
    QWidget widget;
    QMimeData data;
    data.setText(QStringLiteral("a box"));
    RecordingDropHandler handler;
    CDropTarget *target = g_fnCreateOleDropTarget();
    ASSERT_NE(target, nullptr);
    target->SetHandler(&handler);

    EXPECT_FALSE(g_fnRegisterOleDropTarget(target, nullptr));
    EXPECT_FALSE(g_fnRegisterOleDropTarget(nullptr, &widget));
    ASSERT_TRUE(g_fnRegisterOleDropTarget(target, &widget));
    EXPECT_TRUE(widget.acceptDrops());
    EXPECT_FALSE(g_fnRegisterOleDropTarget(target, &widget)) << "registered already";
    sendDrag(widget, data);
    ASSERT_EQ(handler.seen.size(), 5u);
    const QEvent::Type order[] = {QEvent::DragEnter, QEvent::DragMove, QEvent::Drop,
                                  QEvent::DragEnter, QEvent::DragLeave};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(handler.seen[i].widget, &widget);
        EXPECT_EQ(handler.seen[i].type, order[i]) << i;
    }
    EXPECT_EQ(handler.seen[2].text, QStringLiteral("a box")) << "the dropped data";

    g_fnRevokeOleDropTarget(target);
    EXPECT_FALSE(widget.acceptDrops()) << "the widget's own setting comes back";
    sendDrag(widget, data);
    EXPECT_EQ(handler.seen.size(), 5u) << "no events after revoking";

    ASSERT_TRUE(g_fnRegisterOleDropTarget(target, &widget)) << "a revoked target registers again";
    g_fnReleaseOleDropTarget(target);
    sendDrag(widget, data);
    EXPECT_EQ(handler.seen.size(), 5u) << "a released target is revoked";
    g_fnRevokeOleDropTarget(nullptr);
    g_fnReleaseOleDropTarget(nullptr);
}

TEST(DropTarget, AWidgetDestroyedWhileRegisteredLeavesTheTargetSafe)
{
    CDropTarget *target = g_fnCreateOleDropTarget();
    {
        QWidget widget;
        ASSERT_TRUE(g_fnRegisterOleDropTarget(target, &widget));
    }
    EXPECT_EQ(target->Registered(), nullptr);
    g_fnRevokeOleDropTarget(target);
    g_fnReleaseOleDropTarget(target);
}

} // namespace kvx::test::TransferTest
