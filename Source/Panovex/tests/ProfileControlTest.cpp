// The profile grid as a profile control over a generated organisation in the new chart's
// design: Tab from row to row (onto the one cell of a full-width row), a
// caption that takes no click, the selection kept to the focus cell or dropped, the columns
// fitted to their content, Edit Link handed to the application's directory editing for the
// box's person, the profile commands outside the table, the kinds of the controls, and a
// picture row whose caption stays the grid's own cell.

#include "ProfilePanelTestSupport.h"

#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Grid/GridCellDelegate.h"
#include "Panovex/Profile/CompositeProfileCtl.h"
#include "Panovex/Profile/ProfilePictureCell.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfileTabCtl.h"

#include <QtTest/QTest>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace kvx::test::ProfileControlTest {

using namespace profile_support;

/// The directory editing of these tests: every hyperlink edit asked, answered `answer`.
class CRecordingLinkEdit final : public IDirectoryEdit
{
public:
    bool NewPerson(XChScenario *, XPtr<XChPerson> *) override { return false; }
    bool PlacePerson(XChPerson *, XChPosition *) override { return false; }
    bool SetIndexColumnWidth(XChIndexItem *, int) override { return false; }
    bool AddDirectory(XProject *, QWidget *, XPtr<XChIndex> *) override { return false; }
    bool ModifyDirectory(XProject *, XChIndex *, QWidget *) override { return false; }
    int ManageDirectories(XProject *, int) override { return 0; }
    bool EditLink(XChPerson *person, int fieldId, QWidget *) override
    {
        calls.emplace_back(person, fieldId);
        return answer;
    }
    std::vector<std::pair<XChPerson *, int>> calls;
    bool answer = true;
};

/// A grid of the chart's name, title, department, money and a full-width item for one box.
struct CControlBoard
{
    CProfileChart chart;
    CRecordingLinkEdit links;
    std::vector<XPtr<XChProfileItem>> items;
    XPtr<XChProfile> profile;
    CPosition *box = nullptr;
    CProfileCtl grid;

    enum ERow : int { rName, rTitle, rDepartment, rMoney, rWide };

    CControlBoard()
    {
        if (!chart.Ready())
            return;
        chart.app.Services().Register<IDirectoryEdit>(&links);
        box = chart.BoxWithPerson();
        const int title = int(chart.Field(COrgFields::designedTitleField)->GetId());
        profile = chart.NewProfile(
            {int(chart.Field(COrgFields::designedNameField)->GetId()), title,
             int(chart.Field(COrgFields::designedDepartmentField)->GetId()),
             int(chart.FieldOfType(3)->GetId()),
             int(chart.Field(COrgFields::designedDepartmentField + 1)->GetId())},
            &items);
        if (!profile || !box)
            return;
        XPropAuto<CProfileItemStyleProp> wide(CProfileItemStyle::mItemFlag);
        wide.m_itemFlag = 1;
        if (!chart.SetItemStyle(items[rWide].Get(), wide))
            profile = nullptr;
        grid.resize(400, 400);
        grid.SetChartApp(&chart.app);
        grid.SetProject(chart.project.Get());
        grid.SetProfile(profile.Get());
        grid.SetPosition(box);
        grid.show();
    }
    ~CControlBoard() { chart.app.Services().Unregister<IDirectoryEdit>(&links); }
    bool Ready() const { return profile && box; }
    QPoint Centre(int row, int column) const
    {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }
};

TEST(ProfileControl, TabStepsRowByRowOntoTheOneCellOfAFullWidthRowAndWraps)
{
    CControlBoard board;
    ASSERT_TRUE(board.Ready());
    CProfileCtl &grid = board.grid;
    ASSERT_TRUE(grid.Rows()[CControlBoard::rWide].IsFullWidth());
    grid.setFocus();
    struct Step
    {
        int row, column;
    };
    // From no focus: row 0; a full-width row's one cell is column 0; after the last, row 0.
    const Step steps[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {0, 1}};
    grid.setCurrentIndex(QModelIndex());
    for (const Step &step : steps) {
        QTest::keyClick(&grid, Qt::Key_Tab);
        EXPECT_EQ(grid.currentIndex().row(), step.row);
        EXPECT_EQ(grid.currentIndex().column(), step.column) << step.row;
    }
}

TEST(ProfileControl, ACaptionTakesNoClickAndARightClickMovesTheFocus)
{
    CControlBoard board;
    ASSERT_TRUE(board.Ready());
    CProfileCtl &grid = board.grid;
    grid.setCurrentIndex(grid.model()->index(CControlBoard::rName, 1));
    for (int clicks : {1, 2}) {
        if (clicks == 1)
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              board.Centre(CControlBoard::rMoney, 0));
        else
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                               board.Centre(CControlBoard::rMoney, 0));
        EXPECT_EQ(grid.currentIndex().row(), CControlBoard::rName) << clicks;
        EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 1) << clicks;
        EXPECT_FALSE(grid.IsEditing()) << clicks;
    }
    // The one cell of a full-width row takes the click.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, board.Centre(CControlBoard::rWide, 0));
    EXPECT_EQ(grid.currentIndex().row(), CControlBoard::rWide);
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {},
                      board.Centre(CControlBoard::rMoney, 1));
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(CControlBoard::rMoney, 1));
}

TEST(ProfileControl, ClearKeepsTheFocusCellSelectedAndDropKeepsNothing)
{
    CControlBoard board;
    ASSERT_TRUE(board.Ready());
    CProfileCtl &grid = board.grid;
    const QModelIndex focus = grid.model()->index(CControlBoard::rTitle, 1);
    grid.selectionModel()->setCurrentIndex(focus, QItemSelectionModel::ClearAndSelect);
    grid.selectionModel()->select(grid.model()->index(CControlBoard::rName, 1),
                                  QItemSelectionModel::Select);
    ASSERT_EQ(grid.selectionModel()->selectedIndexes().size(), 2);
    grid.ClearSelection();
    ASSERT_EQ(grid.selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().front(), focus);
    grid.DropSelection();
    EXPECT_TRUE(grid.selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(grid.currentIndex(), focus) << "the focus stays where it was";
}

TEST(ProfileControl, FitToContentMakesColumnsOfTheirWidestCellAtLeastFiftyWide)
{
    CControlBoard board;
    ASSERT_TRUE(board.Ready());
    CProfileCtl &grid = board.grid;
    XVariant name;
    name.SetText(QStringLiteral("Bartholomew Augustin Quistorp-Lindqvist the Younger"));
    ASSERT_TRUE(board.chart.SetValue(board.box, board.items[CControlBoard::rName]->GetId(), name));
    grid.Refresh();
    grid.FitToContent();
    const int wide = grid.columnWidth(1);
    EXPECT_GE(grid.columnWidth(0), CProfileCtl::kMinFitWidth);
    EXPECT_GE(wide, grid.fontMetrics().horizontalAdvance(name.GetText()));
    EXPECT_EQ(grid.GetPreferredSize().width(), grid.columnWidth(0) + wide);
    EXPECT_EQ(grid.GetPreferredSize().height(), grid.ContentHeight());
    // A maximum narrows the value column to what is left.
    const int limit = grid.columnWidth(0) + 80;
    grid.FitToContent(&limit);
    EXPECT_EQ(grid.columnWidth(1), 80);
    // A maximum narrower than the captions leaves the value column no width, never less.
    const int tiny = 10;
    grid.FitToContent(&tiny);
    EXPECT_EQ(grid.columnWidth(1), 0);
    // Short values: the fifty pixels.
    grid.SetPosition(nullptr);
    grid.FitToContent();
    EXPECT_EQ(grid.columnWidth(1), CProfileCtl::kMinFitWidth);
}

TEST(ProfileControl, EditLinkGoesToTheDirectoryEditingOfTheBoxsPersonOnALinkFieldOnly)
{
    CControlBoard board;
    ASSERT_TRUE(board.Ready());
    CProfileCtl &grid = board.grid;
    grid.setCurrentIndex(grid.model()->index(CControlBoard::rName, 1));
    EXPECT_FALSE(grid.CanDoCommand(IProfileControl::pcEditLink)) << "no link field";
    EXPECT_FALSE(grid.DoCommand(IProfileControl::pcEditLink));
    // The name field made a link field, as the field definitions do.
    auto *name = static_cast<XObj *>(board.chart.Field(COrgFields::designedNameField));
    XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
    link.m_flags = 0x8;
    ASSERT_EQ(board.chart.project->ExecuteCommand(XCommand(name, &link)), 0);
    grid.Refresh();
    grid.setCurrentIndex(grid.model()->index(CControlBoard::rName, 1));
    ASSERT_TRUE(grid.CanDoCommand(IProfileControl::pcEditLink));
    ASSERT_TRUE(grid.DoCommand(IProfileControl::pcEditLink));
    ASSERT_EQ(board.links.calls.size(), 1u);
    EXPECT_EQ(board.links.calls[0].first, PersonOf(board.box));
    EXPECT_EQ(board.links.calls[0].second, board.items[CControlBoard::rName]->GetId());
    // A read-only chart, or no box: no hyperlink edit.
    grid.SetDocumentEditable(false);
    EXPECT_FALSE(grid.CanDoCommand(IProfileControl::pcEditLink));
    grid.SetDocumentEditable(true);
    grid.SetPosition(nullptr);
    EXPECT_FALSE(grid.CanDoCommand(IProfileControl::pcEditLink));
    EXPECT_EQ(board.links.calls.size(), 1u);
}

TEST(ProfileControl, EachControlAnswersItsKindAndNoCommandOutsideTheTable)
{
    CControlBoard board;
    ASSERT_TRUE(board.Ready());
    CCompositeProfileCtl composite;
    CProfileTabCtl tabs;
    struct Case
    {
        IProfileControl *control;
        int kind;
        bool editor;
    };
    const Case cases[] = {{&board.grid, IProfileControl::ctGrid, true},
                          {&composite, IProfileControl::ctComposite, false},
                          {&tabs, IProfileControl::ctTab, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.control->GetControlType(), c.kind);
        EXPECT_EQ(c.control->GetEditor() != nullptr, c.editor);
        EXPECT_NE(c.control->GetWnd(), nullptr);
        for (int command : {-1, 7, 100})
            EXPECT_FALSE(c.control->CanDoCommand(command)) << command;
    }
    // The grid's print commands want a project and a profile.
    EXPECT_TRUE(board.grid.CanDoCommand(IProfileControl::pcPrint));
    EXPECT_TRUE(board.grid.CanDoCommand(IProfileControl::pcPrintPreview));
    board.grid.SetProfile(nullptr);
    for (int command = IProfileControl::pcEditCell; command <= IProfileControl::pcPrintPreview;
         ++command)
        EXPECT_FALSE(board.grid.CanDoCommand(command)) << "no profile: " << command;
}

TEST(ProfileControl, APictureRowShowsTheBoxsPictureAndABoxWithoutOneNone)
{
    CProfileChart chart(30);
    ASSERT_TRUE(chart.Ready());
    XPtr<XChProfile> profile = chart.NewProfile(
        {int(chart.Field(COrgFields::designedNameField)->GetId()),
         int(chart.FieldOfType(5)->GetId())});
    ASSERT_TRUE(profile);
    CProfileCtl grid;
    grid.resize(400, 400);
    grid.SetChartApp(&chart.app);
    grid.SetProject(chart.project.Get());
    grid.SetProfile(profile.Get());
    grid.show();
    int pictured = 0, bare = 0;
    for (std::size_t skip = 0; skip < 20; ++skip) {
        CPosition *box = chart.BoxWithPerson(skip);
        if (!box)
            break;
        grid.SetPosition(box);
        ASSERT_TRUE(grid.Rows()[1].IsPictureRow());
        const bool hasPicture = !grid.Rows()[1].Picture(CProfileCtl::kPictureSize).isNull();
        const QVariant shown = grid.model()->index(1, 1).data(Qt::DecorationRole);
        EXPECT_EQ(shown.isValid() && !shown.value<QIcon>().isNull(), hasPicture) << skip;
        EXPECT_FALSE(grid.model()->index(0, 1).data(Qt::DecorationRole).isValid())
            << "a text row shows no picture";
        if (hasPicture) {
            const CProfilePictureCell::SRecord *record = grid.PictureCell()->RecordOf(1);
            ASSERT_NE(record, nullptr) << skip;
            EXPECT_GE(grid.rowHeight(1), int(record->outer.height())) << "the row fits the picture";
            ++pictured;
        } else {
            ++bare;
        }
    }
    EXPECT_GT(pictured, 0) << "every ninth person has a photo";
    EXPECT_GT(bare, 0);
}

TEST(ProfileControl, APictureRowsCaptionIsTheGridsOwnCellAsEveryOtherRowsIs)
{
    CProfileChart chart(30);
    ASSERT_TRUE(chart.Ready());
    XPtr<XChProfile> profile = chart.NewProfile(
        {int(chart.Field(COrgFields::designedNameField)->GetId()),
         int(chart.FieldOfType(5)->GetId())});
    ASSERT_TRUE(profile);
    CProfileCtl grid;
    grid.resize(400, 400);
    grid.SetChartApp(&chart.app);
    grid.SetProject(chart.project.Get());
    grid.SetProfile(profile.Get());
    grid.show();
    CPosition *pictured = nullptr;
    for (std::size_t skip = 0; skip < 20 && !pictured; ++skip) {
        CPosition *box = chart.BoxWithPerson(skip);
        if (!box)
            break;
        grid.SetPosition(box);
        if (grid.PictureCell()->RecordOf(1))
            pictured = box;
    }
    ASSERT_NE(pictured, nullptr) << "a box with a photo";
    QAbstractItemDelegate *own = grid.itemDelegateForRow(1);
    ASSERT_EQ(own, grid.PictureCell());
    // The picture row's delegate is a cell delegate of the grid (word wrap, selected colours,
    // the grid's backgrounds, the end-of-edit notice), and its caption cell is drawn and sized
    // as the grid draws a cell, selected or not.
    EXPECT_NE(dynamic_cast<CGridCellDelegate *>(own), nullptr);
    const QModelIndex caption = grid.model()->index(1, 0);
    for (const bool selected : {false, true}) {
        QStyleOptionViewItem option;
        option.initFrom(&grid);
        option.widget = &grid;
        option.rect = QRect(0, 0, 60, 40);
        option.state =
            QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        EXPECT_EQ(own->sizeHint(option, caption), grid.itemDelegate()->sizeHint(option, caption));
        QImage byRow(option.rect.size(), QImage::Format_ARGB32);
        QImage byGrid(option.rect.size(), QImage::Format_ARGB32);
        const std::pair<QImage *, QAbstractItemDelegate *> painted[] = {
            {&byRow, own}, {&byGrid, grid.itemDelegate()}};
        for (const auto &[image, delegate] : painted) {
            image->fill(Qt::white);
            QPainter painter(image);
            delegate->paint(&painter, option, caption);
        }
        EXPECT_EQ(byRow, byGrid) << "selected " << selected;
    }
}

TEST(ProfileControl, APictureIsDrawnInTheItemsPictureLookWhereItsAlignmentPutsIt)
{
    CProfileChart chart(30);
    ASSERT_TRUE(chart.Ready());
    std::vector<XPtr<XChProfileItem>> items;
    XPtr<XChProfile> profile = chart.NewProfile(
        {int(chart.Field(COrgFields::designedNameField)->GetId()),
         int(chart.FieldOfType(5)->GetId())},
        &items);
    ASSERT_TRUE(profile);
    CProfileCtl grid;
    grid.resize(500, 400);
    grid.SetChartApp(&chart.app);
    grid.SetProject(chart.project.Get());
    grid.SetProfile(profile.Get());
    grid.show();
    CPosition *pictured = nullptr;
    for (std::size_t skip = 0; skip < 20 && !pictured; ++skip) {
        grid.SetPosition(chart.BoxWithPerson(skip));
        if (!grid.Rows()[1].Picture(CProfileCtl::kPictureSize).isNull())
            pictured = chart.BoxWithPerson(skip);
    }
    ASSERT_NE(pictured, nullptr);
    struct Case
    {
        const char *why;
        std::uint8_t alignment;
        bool left;  ///< the picture lies in the cell's left half
        bool right; ///< in its right half
    };
    const Case cases[] = {
        {"at the left", 0, true, false},
        {"at the right", alignRight, false, true},
        {"in the middle", alignCentre, true, true},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.why);
        // The look as the profile's format sheet writes it: a framed picture of a fixed size.
        XPropAuto<CImageStyleProp> look(CZtImageStyle::mAlignment | CZtImageStyle::mSize |
                                        CZtImageStyle::mFrameStyle |
                                        CZtImageStyle::mFrameColor);
        look.m_alignment = each.alignment;
        look.m_sizeMode = ismAutoFrame;
        look.m_scale = CDSize(100, 100);
        look.m_frameStyle = brTriple;
        look.m_frameColor = 0x0000FF; // red
        ASSERT_EQ(chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(items[1].Get()), &look)),
                  0);
        grid.Refresh();
        QCoreApplication::processEvents();
        const CProfilePictureCell::SRecord *record = grid.PictureCell()->RecordOf(1);
        ASSERT_NE(record, nullptr) << "the picture row paints its picture";
        EXPECT_EQ(record->style->m_alignment, each.alignment);
        const QRect cell = grid.visualRect(grid.model()->index(1, 1));
        EXPECT_GE(grid.rowHeight(1), int(record->outer.height())) << "the row fits the picture";
        const QRectF at = grid.PictureCell()->PictureRect(1, cell);
        ASSERT_FALSE(at.isEmpty());
        EXPECT_EQ(at.left() < cell.center().x(), each.left) << at.left() << " in " << cell.left()
                                                             << ".." << cell.right();
        EXPECT_EQ(at.right() > cell.center().x(), each.right);

        // Painted: the red frame is where the picture is, and nowhere else in the cell.
        const QImage shot = grid.viewport()->grab().toImage();
        auto redIn = [&shot](const QRect &area) {
            int red = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor colour = shot.pixelColor(x, y);
                    red += colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
                }
            return red;
        };
        const QRect leftHalf(cell.left(), cell.top(), cell.width() / 2 - 4, cell.height());
        const QRect rightHalf(cell.center().x() + 4, cell.top(), cell.width() / 2 - 4,
                              cell.height());
        EXPECT_EQ(redIn(leftHalf) > 0, each.left);
        EXPECT_EQ(redIn(rightHalf) > 0, each.right);
    }

    // On paper the picture is there too, framed as on the screen.
    QPrinter paper;
    ASSERT_GE(grid.PreparePrintPages(paper), 1);
    QImage page(1200, 1600, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        ASSERT_TRUE(grid.PrintPreparedPage(painter, paper, 0));
    }
    grid.EndPrinting();
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            red += colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
        }
    EXPECT_GT(red, 20) << "the framed picture is printed";
}

TEST(ProfileControl, DeleteOnAPictureTakesItAwayInOneChange)
{
    CProfileChart chart(30);
    ASSERT_TRUE(chart.Ready());
    const int pictureField = int(chart.FieldOfType(5)->GetId());
    XPtr<XChProfile> profile = chart.NewProfile(
        {int(chart.Field(COrgFields::designedNameField)->GetId()), pictureField});
    ASSERT_TRUE(profile);
    CProfileCtl grid;
    grid.resize(400, 400);
    grid.SetChartApp(&chart.app);
    grid.SetProject(chart.project.Get());
    grid.SetProfile(profile.Get());
    grid.show();
    CPosition *pictured = nullptr;
    for (std::size_t skip = 0; skip < 20 && !pictured; ++skip) {
        grid.SetPosition(chart.BoxWithPerson(skip));
        if (!grid.Rows()[1].Picture(CProfileCtl::kPictureSize).isNull())
            pictured = chart.BoxWithPerson(skip);
    }
    ASSERT_NE(pictured, nullptr);
    grid.setFocus();
    // On the name, Delete takes no picture.
    grid.setCurrentIndex(grid.model()->index(0, 1));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_TRUE(chart.personEdit.calls.empty());
    // A chart the user may not change keeps its picture.
    grid.setCurrentIndex(grid.model()->index(1, 1));
    grid.SetDocumentEditable(false);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_TRUE(chart.personEdit.calls.empty());
    grid.SetDocumentEditable(true);
    grid.setCurrentIndex(grid.model()->index(1, 1));
    QTest::keyClick(&grid, Qt::Key_Delete);
    ASSERT_EQ(chart.personEdit.calls.size(), 1u) << "one change";
    EXPECT_EQ(chart.personEdit.calls[0].person, PersonOf(pictured));
    EXPECT_EQ(chart.personEdit.calls[0].fieldId, pictureField);
    // Written as the engine writes it, the row shows no picture any more.
    ASSERT_TRUE(chart.SetValue(pictured, pictureField, chart.personEdit.calls[0].value));
    grid.Refresh();
    EXPECT_TRUE(grid.Rows()[1].Picture(CProfileCtl::kPictureSize).isNull());
    EXPECT_FALSE(grid.model()->index(1, 1).data(Qt::DecorationRole).isValid());
}

} // namespace kvx::test::ProfileControlTest
