// The e-mail selection dialog over a generated organisation's people: typing a name selects
// every row that begins with it in any case and brings the first into view, the To, Cc and Bcc
// buttons pick the selected people into their field, a new source fills the list again, the
// address rows grow with their fields, OK gives the mail object the three lists and Cancel
// nothing; the source box draws charts twice as high; the column options order unplaced
// columns first, move columns between the lists and keep the first in place on Move Up.

#include "MailTestChart.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Lists/ExtListCtrl.h"
#include "Panovex/Mail/AddressEditCtrl.h"
#include "Panovex/Mail/FltrComboBox.h"
#include "Panovex/Mail/SelMailOptionsDlg.h"
#include "Panovex/Mail/SelectEmail.h"

#include <QtTest/QTest>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::MailSelectionDialogTest {

using MailAddress::CSelectEmail;
using MailAddress::CSelMailOptionsDlg;
using mail::CTestChartMail;

std::set<int> selectedRows(const CZTExtListCtrl &list)
{
    std::set<int> rows;
    for (int row = list.GetNextItem(-1, nsListView::kNextSelected); row >= 0;
         row = list.GetNextItem(row, nsListView::kNextSelected))
        rows.insert(row);
    return rows;
}

void selectRows(CZTExtListCtrl &list, std::initializer_list<int> rows)
{
    list.clearSelection();
    for (int row : rows)
        list.SetItemState(row, nsListView::kStateSelected, nsListView::kStateSelected);
}

std::vector<std::int64_t> idsOf(const MailAddress::AddrBitList &bits)
{
    std::vector<std::int64_t> ids;
    for (const MailAddress::IAddrBit *bit : bits) {
        const auto *own = dynamic_cast<const mail::CTestAddrBit *>(bit);
        ids.push_back(own ? own->Id() : -1);
    }
    return ids;
}

TEST(MailSelectionDialog, TwoLowerCaseLettersSelectEveryRowBeginningWithThemAndShowTheFirst)
{
    mail::CMailTestChart chart(60);
    ASSERT_TRUE(chart.Ready());
    CSelectEmail dialog(nullptr, chart.mail.get(), &chart.creator);
    dialog.show();
    CZTExtListCtrl &list = *dialog.List();
    ASSERT_EQ(list.GetItemCount(), 60);
    EXPECT_EQ(list.GetItemText(5, 0), chart.mail->TextOf(5, CTestChartMail::kFirstName));
    // The prefix whose first row stands lowest in the list.
    QString prefix;
    int firstRow = -1;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const QString two = list.GetItemText(row, 0).left(2).toLower();
        int first = row;
        for (int earlier = 0; earlier < row; ++earlier)
            if (list.GetItemText(earlier, 0).left(2).toLower() == two) {
                first = earlier;
                break;
            }
        if (first > firstRow) {
            firstRow = first;
            prefix = two;
        }
    }
    ASSERT_GT(firstRow, 15) << "the first row of the prefix lies below the list's first page";
    ASSERT_NE(list.GetItemText(firstRow, 0).left(2), prefix) << "names are capitalised";
    std::set<int> expected;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0).toLower().startsWith(prefix))
            expected.insert(row);

    QTest::keyClicks(dialog.NameEdit(), prefix);
    EXPECT_EQ(selectedRows(list), expected);
    QRect area;
    ASSERT_TRUE(list.GetItemRect(firstRow, &area, 0));
    EXPECT_TRUE(area.intersects(list.viewport()->rect())) << "scrolled to the first";
    dialog.reject();
}

TEST(MailSelectionDialog, OkGivesTheMailObjectTheThreeListsAndCancelNothing)
{
    mail::CMailTestChart chart(20);
    ASSERT_TRUE(chart.Ready());
    MailAddress::AddrBitList before{chart.mail->PersonBit(9)};
    chart.mail->setAddr(before, MailAddress::IMailAddress::aaCc);
    MailAddress::DeleteAddrBits(before);
    const int setsBefore = chart.mail->SetAddrCalls();
    {
        CSelectEmail dialog(nullptr, chart.mail.get(), &chart.creator);
        dialog.SetCurrentCtrl(2);
        dialog.show();
        EXPECT_EQ(dialog.CurrentCtrl(), 2);
        EXPECT_EQ(dialog.AddressCtrl(1)->DisplayTextAt(0),
                  chart.mail->TextOf(9, CTestChartMail::kFirstName) + u' ' +
                      chart.mail->TextOf(9, CTestChartMail::kSurname))
            << "the fields start from the mail object's lists";
        selectRows(*dialog.List(), {1, 4});
        QTest::mouseClick(dialog.AddressButton(0), Qt::LeftButton);
        EXPECT_EQ(dialog.CurrentCtrl(), 0);
        selectRows(*dialog.List(), {6});
        QTest::mouseClick(dialog.AddressButton(1), Qt::LeftButton);
        QTest::keyClicks(dialog.AddressCtrl(2), QStringLiteral("typed@example.org"));
        dialog.reject();
    }
    EXPECT_EQ(chart.mail->SetAddrCalls(), setsBefore) << "Cancel writes nothing back";
    EXPECT_EQ(idsOf(chart.mail->Held(1)), (std::vector<std::int64_t>{9}));

    CSelectEmail dialog(nullptr, chart.mail.get(), &chart.creator);
    dialog.show();
    selectRows(*dialog.List(), {1, 4});
    QTest::mouseClick(dialog.AddressButton(0), Qt::LeftButton);
    selectRows(*dialog.List(), {6});
    QTest::mouseClick(dialog.AddressButton(1), Qt::LeftButton);
    QTest::keyClicks(dialog.AddressCtrl(2), QStringLiteral("typed@example.org"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("1")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(idsOf(chart.mail->Held(0)), (std::vector<std::int64_t>{1, 4}));
    EXPECT_EQ(idsOf(chart.mail->Held(1)), (std::vector<std::int64_t>{9, 6}));
    ASSERT_EQ(chart.mail->Held(2).size(), 1u);
    QString typed;
    chart.mail->Held(2).front()->GetAddressString(typed);
    EXPECT_EQ(typed, QStringLiteral("typed@example.org"));
}

TEST(MailSelectionDialog, ARowTheMailObjectCannotTurnIntoAnAddressEndsThePicking)
{
    mail::CMailTestChart chart(10);
    ASSERT_TRUE(chart.Ready());
    chart.mail->refusedRow = 3;
    CSelectEmail dialog(nullptr, chart.mail.get(), &chart.creator);
    dialog.show();
    selectRows(*dialog.List(), {1, 3, 5});
    QTest::mouseClick(dialog.AddressButton(0), Qt::LeftButton);
    MailAddress::AddrBitList bits;
    dialog.AddressCtrl(0)->CollectAddresses(&bits);
    EXPECT_EQ(idsOf(bits), (std::vector<std::int64_t>{1}));
    MailAddress::DeleteAddrBits(bits);
    dialog.reject();
}

TEST(MailSelectionDialog, TheFieldTakingTheFocusReceivesThePickedNames)
{
    mail::CMailTestChart chart(6);
    ASSERT_TRUE(chart.Ready());
    CSelectEmail dialog(nullptr, chart.mail.get(), &chart.creator);
    dialog.show();
    EXPECT_EQ(dialog.CurrentCtrl(), 0);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.AddressCtrl(2), &focusIn);
    EXPECT_EQ(dialog.CurrentCtrl(), 2);
    selectRows(*dialog.List(), {3});
    emit dialog.List()->doubleClicked(dialog.List()->model()->index(3, 0));
    EXPECT_EQ(dialog.CurrentCtrl(), 2) << "a double click keeps the current field";
    MailAddress::AddrBitList bits;
    dialog.AddressCtrl(2)->CollectAddresses(&bits);
    EXPECT_EQ(idsOf(bits), (std::vector<std::int64_t>{3}));
    MailAddress::DeleteAddrBits(bits);
    dialog.reject();
}

TEST(MailSelectionDialog, ANewSourceFillsTheListAgainAndTheSourcesAreHeldWhileItLives)
{
    mail::CMailTestChart chart(20);
    ASSERT_TRUE(chart.Ready());
    {
        CSelectEmail dialog(nullptr, chart.mail.get(), &chart.creator);
        dialog.show();
        MailAddress::CFltrComboBox &sources = *dialog.SourceCombo();
        ASSERT_EQ(sources.count(), 3);
        EXPECT_EQ(sources.currentIndex(), 0);
        EXPECT_EQ(chart.mail->Selector(1)->references, 1);
        EXPECT_EQ(dialog.List()->GetItemCount(), 20);
        EXPECT_EQ(dialog.List()->GetColumnCount(), 3);
        sources.setCurrentIndex(2);
        EXPECT_EQ(chart.mail->GetCurSelected(), chart.mail->Selector(2));
        EXPECT_EQ(dialog.List()->GetItemCount(), 3);
        EXPECT_EQ(dialog.List()->GetColumnCount(), 3) << "the columns made again, not added";
        sources.setCurrentIndex(1);
        EXPECT_EQ(dialog.List()->GetItemCount(), 10);

        // A chart's entry is twice as high and shows "Entire Chart" when closed.
        QStyleOptionViewItem option;
        option.initFrom(&sources);
        QAbstractItemDelegate *drawing = sources.itemDelegate();
        const QModelIndex all = sources.model()->index(0, 0);
        const QModelIndex mainChart = sources.model()->index(1, 0);
        EXPECT_EQ(drawing->sizeHint(option, mainChart).height(),
                  2 * drawing->sizeHint(option, all).height());
        EXPECT_EQ(sources.ShownText(), MailAddress::CFltrComboBox::EntireChartText());
        sources.setCurrentIndex(2);
        EXPECT_EQ(sources.ShownText(), QStringLiteral("Sales"));
        dialog.reject();
    }
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(chart.mail->Selector(index)->references, 0) << "released with the dialog";
}

TEST(MailSelectionDialog, AddressRowsTakeTheirFieldsHeightsAndTheListEndsAboveThem)
{
    mail::CMailTestChart chart(8);
    ASSERT_TRUE(chart.Ready());
    CSelectEmail dialog(nullptr, chart.mail.get(), &chart.creator);
    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), QSize(418, 497));
    MailAddress::CAddressEditCtrl &to = *dialog.AddressCtrl(0);
    const int bccBottom = dialog.AddressCtrl(2)->geometry().bottom();
    const int oneLine = to.height();
    for (int line = 0; line < 3; ++line) {
        if (line > 0)
            QTest::keyClick(&to, Qt::Key_Return);
        QTest::keyClicks(&to, QStringLiteral("person%1@example.org;").arg(line));
    }
    EXPECT_EQ(to.height(), to.RequestedHeight() + CSelectEmail::kRowExtra);
    EXPECT_GT(to.height(), oneLine);
    EXPECT_EQ(dialog.AddressButton(0)->y(), to.y()) << "the button's top follows its row";
    EXPECT_EQ(dialog.List()->geometry().bottom() + 1 + CSelectEmail::kListGap, to.y());
    EXPECT_EQ(dialog.AddressCtrl(2)->geometry().bottom(), bccBottom) << "Bcc keeps its place";

    dialog.resize(600, 700);
    EXPECT_EQ(dialog.AddressCtrl(2)->geometry().bottom(), bccBottom + 203);
    EXPECT_EQ(dialog.List()->geometry().bottom() + 1 + CSelectEmail::kListGap,
              dialog.AddressCtrl(0)->y());
    EXPECT_EQ(to.geometry().right(), 600 - 10 - 1);
    dialog.reject();
}

QList<long> idsIn(const QListWidget &list)
{
    QList<long> ids;
    for (int row = 0; row < list.count(); ++row)
        ids << long(list.item(row)->data(Qt::UserRole).toLongLong());
    return ids;
}

TEST(MailSelectionDialog, FieldOptionsListUnplacedColumnsFirstTheLaterOneFirstOfAll)
{
    mail::CMailTestChart chart(4);
    ASSERT_TRUE(chart.Ready());
    // Columns 11 and 12 placed at 0 and 1, 13 and 14 unplaced; all shown.
    for (mail::CTestColumn &column : chart.mail->Columns()) {
        column.place = column.id == 11 ? 0 : column.id == 12 ? 1 : -1;
        column.visible = true;
    }
    CSelMailOptionsDlg dialog(chart.mail.get());
    dialog.show();
    EXPECT_EQ(idsIn(*dialog.DisplayedList()), (QList<long>{14, 13, 11, 12}));
    EXPECT_EQ(dialog.AvailableList()->count(), 0);
    dialog.reject();
}

TEST(MailSelectionDialog, FieldOptionsMoveColumnsAndMoveUpKeepsTheFirstInPlace)
{
    mail::CMailTestChart chart(4);
    ASSERT_TRUE(chart.Ready());
    CSelMailOptionsDlg dialog(chart.mail.get());
    dialog.show();
    QListWidget &shown = *dialog.DisplayedList();
    QListWidget &hidden = *dialog.AvailableList();
    EXPECT_EQ(idsIn(shown), (QList<long>{11, 12, 13}));
    EXPECT_EQ(idsIn(hidden), (QList<long>{14}));
    struct State
    {
        int id;
        bool enabled;
    };
    const auto expectStates = [&](std::initializer_list<State> states, const char *why) {
        for (const State &state : states)
            EXPECT_EQ(dialog.Button(state.id)->isEnabled(), state.enabled) << why << " " << state.id;
    };
    expectStates({{CSelMailOptionsDlg::kAddAllButton, true},
                  {CSelMailOptionsDlg::kRemoveAllButton, true},
                  {CSelMailOptionsDlg::kAddButton, false},
                  {CSelMailOptionsDlg::kRemoveButton, false},
                  {CSelMailOptionsDlg::kMoveUpButton, false},
                  {CSelMailOptionsDlg::kMoveDownButton, false}},
                 "nothing selected");

    shown.item(0)->setSelected(true);
    shown.item(2)->setSelected(true);
    expectStates({{CSelMailOptionsDlg::kRemoveButton, true},
                  {CSelMailOptionsDlg::kMoveUpButton, true},
                  {CSelMailOptionsDlg::kAddButton, false}},
                 "displayed columns selected");
    QTest::mouseClick(dialog.Button(CSelMailOptionsDlg::kMoveUpButton), Qt::LeftButton);
    EXPECT_EQ(idsIn(shown), (QList<long>{11, 12, 13})) << "the first cannot move: nothing moves";

    shown.clearSelection();
    shown.item(2)->setSelected(true);
    QTest::mouseClick(dialog.Button(CSelMailOptionsDlg::kMoveUpButton), Qt::LeftButton);
    EXPECT_EQ(idsIn(shown), (QList<long>{11, 13, 12}));
    EXPECT_TRUE(shown.item(1)->isSelected()) << "the moved column stays selected";
    QTest::mouseClick(dialog.Button(CSelMailOptionsDlg::kMoveDownButton), Qt::LeftButton);
    EXPECT_EQ(idsIn(shown), (QList<long>{11, 12, 13}));

    EXPECT_FALSE(CSelMailOptionsDlg::MoveString(&shown, CSelMailOptionsDlg::msDown, 2));
    EXPECT_FALSE(CSelMailOptionsDlg::MoveString(&shown, CSelMailOptionsDlg::msUp, 0));

    hidden.item(0)->setSelected(true);
    QTest::mouseClick(dialog.Button(CSelMailOptionsDlg::kAddButton), Qt::LeftButton);
    EXPECT_EQ(idsIn(shown), (QList<long>{11, 12, 13, 14}));
    EXPECT_FALSE(dialog.Button(CSelMailOptionsDlg::kAddAllButton)->isEnabled());
    shown.clearSelection();
    shown.item(0)->setSelected(true);
    QTest::mouseClick(dialog.Button(CSelMailOptionsDlg::kRemoveButton), Qt::LeftButton);
    EXPECT_EQ(idsIn(hidden), (QList<long>{11}));

    dialog.accept();
    EXPECT_FALSE(chart.mail->isColumnVisible(11));
    const std::pair<long, int> placed[] = {{12, 0}, {13, 1}, {14, 2}};
    for (const auto &[id, place] : placed) {
        EXPECT_TRUE(chart.mail->isColumnVisible(id)) << id;
        EXPECT_EQ(chart.mail->getColumnPlace(id), place) << id;
    }
}

TEST(MailSelectionDialog, SelectFieldsRunsTheOptionsAndFillsTheListWithTheirColumns)
{
    mail::CMailTestChart chart(6);
    ASSERT_TRUE(chart.Ready());
    zt::test::RecordingPrompter prompter;
    CSelectEmail dialog(nullptr, chart.mail.get(), &chart.creator);
    dialog.show();
    ASSERT_EQ(dialog.List()->GetColumnCount(), 3);
    prompter.OnModal([](QDialog &shown) {
        auto &options = dynamic_cast<CSelMailOptionsDlg &>(shown);
        QTest::mouseClick(options.Button(CSelMailOptionsDlg::kAddAllButton), Qt::LeftButton);
        options.accept();
    });
    QTest::mouseClick(dialog.FieldsButton(), Qt::LeftButton);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(dialog.List()->GetColumnCount(), 4);
    EXPECT_EQ(dialog.List()->GetItemText(2, 3), chart.mail->TextOf(2, CTestChartMail::kTitle));
    dialog.reject();
}

} // namespace kvx::test::MailSelectionDialogTest
