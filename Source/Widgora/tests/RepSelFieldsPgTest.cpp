// The Select Fields page of the report settings sheet: the available fields (no pictures, the
// relationship once), the remembered labels, the in-place label edit and the rows moved by
// dragging them inside the columns grid.

#include "Panovex/Grid/GridModel.h"
#include "Widgora/ReportWizard/RepAvailList.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"
#include "Widgora/ReportWizard/RepSelectList.h"
#include "Widgora/tests/ReportWizardChart.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace kvx::test {
namespace {

class RepSelFieldsPage : public ReportWizardChart
{
protected:
    void SetUp() override
    {
        ReportWizardChart::SetUp();
        MakeField("Name", Name);
        MakeField("Title", Text);
        MakeField("Photo", Picture);
        MakeField("Department", Text);
        page = Open().SelectFieldsPage();
    }

    QStringList Available() const
    {
        QStringList out;
        for (long row = 0; row < page->AvailableGrid()->GetRowCount(); ++row) {
            QString text;
            page->AvailableGrid()->GetInnerText(0, row, text);
            out << text;
        }
        return out;
    }
    /// The columns grid as "label/field name".
    QStringList Columns() const
    {
        QStringList out;
        for (long row = 0; row < page->SelectedGrid()->GetRowCount(); ++row) {
            QString label, field;
            page->SelectedGrid()->GetInnerText(0, row, label);
            page->SelectedGrid()->GetInnerText(1, row, field);
            out << label + QLatin1Char('/') + field;
        }
        return out;
    }
    QStringList Labels() const
    {
        QStringList out;
        for (const CRepSelWrap &column : report->m_selected)
            out << column.m_caption;
        return out;
    }
    void Add(const QString &name)
    {
        const long row = Available().indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        page->AvailableGrid()->SelectRows({std::uint32_t(row)});
        Click(page, CRepSelFieldsPg::kAddId);
    }
    /// No columns: Remove All when there are some.
    void Clear()
    {
        if (!report->m_selected.empty())
            Click(page, CRepSelFieldsPg::kRemoveAllId);
        ASSERT_TRUE(report->m_selected.empty());
    }
    void Remove(const QString &label)
    {
        const long row = Labels().indexOf(label);
        ASSERT_GE(row, 0) << label.toStdString();
        page->SelectedGrid()->SelectRows({std::uint32_t(row)});
        Click(page, CRepSelFieldsPg::kRemoveId);
    }
    /// Edits the label of column `row` in place, as the user types and leaves the cell.
    void EditLabel(long row, const QString &text)
    {
        CRepSelectList *grid = page->SelectedGrid();
        const QModelIndex at = grid->Model().index(int(row), 0);
        grid->setCurrentIndex(at);
        grid->edit(at);
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        ASSERT_TRUE(QMetaObject::invokeMethod(grid, "commitData", Qt::DirectConnection,
                                              Q_ARG(QWidget *, editor)));
        QMetaObject::invokeMethod(grid, "closeEditor", Qt::DirectConnection,
                                  Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint,
                                        QAbstractItemDelegate::NoHint));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    /// Drops `data` at `point` of the columns grid as a drag ends there; whether it was taken.
    bool Drop(const QMimeData *data, QPoint point)
    {
        QWidget *viewport = page->SelectedGrid()->viewport();
        // The drag enters the grid first, as a real one does: that makes it the drop's target.
        QDragEnterEvent enter(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent drop(QPointF(point), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        return drop.isAccepted();
    }
    QPoint RowCentre(long row) const
    {
        CRepSelectList *grid = page->SelectedGrid();
        return grid->visualRect(grid->Model().index(int(row), 0)).center();
    }
    QPoint BelowLastRow() const
    {
        CRepSelectList *grid = page->SelectedGrid();
        const QRect last = grid->visualRect(grid->Model().index(int(grid->GetRowCount() - 1), 0));
        return QPoint(last.center().x(), last.bottom() + 6);
    }

    CRepSelFieldsPg *page = nullptr;
};

} // namespace

TEST_F(RepSelFieldsPage, PicturesNeverAndTheRelationshipOnce)
{
    EXPECT_EQ(Available(), QStringList({"Name", "Title", "Department", "Relationship"}));
    Add(QStringLiteral("Relationship"));
    EXPECT_EQ(Available(), QStringList({"Name", "Title", "Department"}));
    EXPECT_EQ(Columns(), QStringList({"Relationship/<Relationship>"}));
    Click(page, CRepSelFieldsPg::kAddAllId);
    EXPECT_EQ(Available(), QStringList());
    EXPECT_EQ(Labels(), QStringList({"Relationship", "Name", "Title", "Department"}));
    EXPECT_FALSE(Control<QWidget>(page, CRepSelFieldsPg::kAddAllId)->isEnabled());
    Click(page, CRepSelFieldsPg::kRemoveAllId);
    EXPECT_EQ(Available(), QStringList({"Name", "Title", "Department", "Relationship"}));
    EXPECT_TRUE(report->m_selected.empty());
}

TEST_F(RepSelFieldsPage, ADoubleClickAddsAndTheNameIsStoredOnLeaving)
{
    CRepAvailList *grid = page->AvailableGrid();
    const QRect title = grid->visualRect(grid->Model().index(1, 0));
    // A double-click: the press and release of the first click, then the second.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, title.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, title.center());
    EXPECT_EQ(Labels(), QStringList({"Title"}));
    Control<QLineEdit>(page, CRepSelFieldsPg::kNameId)->setText(QStringLiteral("Staff"));
    EXPECT_TRUE(report->m_name.isEmpty() || report->m_name != QStringLiteral("Staff"));
    ASSERT_TRUE(sheet->SetActivePage(1));
    EXPECT_EQ(report->m_name, QStringLiteral("Staff"));
}

TEST_F(RepSelFieldsPage, LabelsComeBackAsRememberedAndAClearedOneIsTheFieldsName)
{
    struct Case
    {
        const char *why;
        bool leaveBetween;
        const char *afterReadding;
    };
    for (const Case &c : {Case{"without leaving the page", false, "Title"},
                          Case{"after leaving and coming back", true, "Job"}}) {
        Clear();
        Add(QStringLiteral("Title"));
        EditLabel(0, QStringLiteral("Job"));
        EXPECT_EQ(Labels(), QStringList({"Job"})) << c.why;
        EXPECT_EQ(Columns(), QStringList({"Job/Title"})) << c.why;
        if (c.leaveBetween) {
            ASSERT_TRUE(sheet->SetActivePage(1));
            ASSERT_TRUE(sheet->SetActivePage(0));
        }
        Remove(QStringLiteral("Job"));
        Add(QStringLiteral("Title"));
        EXPECT_EQ(Labels(), QStringList({QString::fromLatin1(c.afterReadding)})) << c.why;
        // The memory is of this sheet's run: start each case from the field's own name.
        EditLabel(0, QString());
        EXPECT_EQ(Labels(), QStringList({"Title"})) << c.why << ": a cleared label";
        ASSERT_TRUE(sheet->SetActivePage(1));
        ASSERT_TRUE(sheet->SetActivePage(0));
    }
}

TEST_F(RepSelFieldsPage, DraggingMovesAColumn)
{
    struct Case
    {
        const char *why;
        std::function<QPoint()> where;
        bool taken;
        QStringList labels;
    };
    const Case cases[] = {
        {"below the last row", [this] { return BelowLastRow(); }, true,
         {"Title", "Department", "Name"}},
        {"onto the third row", [this] { return RowCentre(2); }, true,
         {"Title", "Name", "Department"}},
        {"onto itself", [this] { return RowCentre(0); }, true, {"Name", "Title", "Department"}},
        {"onto the row below", [this] { return RowCentre(1); }, true,
         {"Name", "Title", "Department"}},
    };
    for (const Case &c : cases) {
        Clear();
        Add(QStringLiteral("Name"));
        Add(QStringLiteral("Title"));
        Add(QStringLiteral("Department"));
        std::unique_ptr<QMimeData> data(page->SelectedGrid()->DragData(0));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(Drop(data.get(), c.where()), c.taken) << c.why;
        EXPECT_EQ(Labels(), c.labels) << c.why;
        EXPECT_EQ(Columns().size(), 3) << c.why;
    }
}

TEST_F(RepSelFieldsPage, ADropWithoutTheFormatOrOnEmptySpaceChangesNothing)
{
    Add(QStringLiteral("Name"));
    std::unique_ptr<QMimeData> data(page->SelectedGrid()->DragData(0));
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(Drop(data.get(), BelowLastRow())) << "one row: below it is no place";
    EXPECT_EQ(Labels(), QStringList({"Name"}));

    Add(QStringLiteral("Title"));
    QMimeData text;
    text.setText(QStringLiteral("0"));
    EXPECT_FALSE(Drop(&text, RowCentre(1))) << "plain text";
    QMimeData shortData;
    shortData.setData(CRepSelectList::MimeType(), QByteArray("\x01", 1));
    EXPECT_FALSE(Drop(&shortData, RowCentre(1))) << "a damaged row number";
    EXPECT_EQ(Labels(), QStringList({"Name", "Title"}));
    EXPECT_EQ(page->SelectedGrid()->DragData(5), nullptr) << "no row to drag";
}

} // namespace kvx::test
