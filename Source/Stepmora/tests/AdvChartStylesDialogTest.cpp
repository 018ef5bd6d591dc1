// The advanced chart style dialog as a user meets it, offscreen: the choices a branch style
// opens with (the list of maxima, the form, the alignment, banding), the style OK answers
// after clicks in the dialog, Cancel answering -1 whatever was changed, and the hints its
// image buttons put into the status bar while the mouse is over them.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Dialogs/DrawStatusString.h"
#include "Stepmora/Dialogs/AdvChartStylesDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::AdvChartStylesDialogTest {

using zt::test::RecordingPrompter;
using D = CAdvChartStylesDlg;

class StatusBar final : public IDrawStatusString
{
public:
    void DrawStatusString(const QString &text) override { shown << text; }
    QStringList shown;
};

/// Runs the dialog through its entry on `style`, `answer` working the dialog; the answer.
int Choose(std::int32_t style, const std::function<void(D &)> &answer,
           IDrawStatusString *sink = nullptr)
{
    RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        auto *advanced = dynamic_cast<D *>(&dialog);
        if (!advanced) {
            ADD_FAILURE() << "not the advanced chart style dialog";
            dialog.reject();
            return;
        }
        answer(*advanced);
        if (dialog.isVisible())
            dialog.reject();
    });
    return ChooseAdvChartStl(style, sink, nullptr);
}

QStringList listed(const D &dialog)
{
    QStringList rows;
    for (int row = 0; row < dialog.Maxima()->count(); ++row)
        rows << dialog.Maxima()->item(row)->text();
    return rows;
}

void click(D &dialog, int id)
{
    auto *button = dynamic_cast<QAbstractButton *>(dialog.Control(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void pickMaximum(D &dialog, int maximum)
{
    const auto found = dialog.Maxima()->findItems(QString::number(maximum), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    dialog.Maxima()->setCurrentItem(found.front());
}

TEST(AdvChartStylesDialog, EachStyleOpensWithItsChoicesAndOkWithoutAChangeAnswersItBack)
{
    struct Row
    {
        std::int32_t style;
        int maximum;
        bool tree;
        D::EAlignment alignment;
        bool banding;
        std::int32_t answer; ///< OK without a change
    };
    const Row rows[] = {
        {8, 4, false, D::Left, false, 8},
        {9, 4, true, D::Left, false, 9},
        {22 | (5 << 16) | 0x40, 10, false, D::Right, false, 22 | (5 << 16) | 0x40},
        {790 | (3 << 16), 6, true, D::Left, true, 790 | (3 << 16)},
        {22 | (10 << 16), 20, false, D::Left, false, 22 | (10 << 16)},
        {22 | 0x400 | 0x20, 6, false, D::Center, false, 22 | (3 << 16) | 0x20},
        {3, 6, false, D::Left, false, 22 | (3 << 16)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.style);
        const D::SChoices expected{row.maximum, row.tree, row.alignment, row.banding};
        EXPECT_EQ(D::DecodeStyle(row.style), expected);
        int selected = -1;
        bool treeChecked = false, bandingChecked = false;
        const int answer = Choose(row.style, [&](D &dialog) {
            selected = dialog.Maxima()->currentItem()
                           ? dialog.Maxima()->currentItem()->text().toInt()
                           : -1;
            treeChecked = dynamic_cast<QRadioButton *>(dialog.Control(D::idTree))->isChecked();
            bandingChecked = dynamic_cast<QCheckBox *>(dialog.Control(D::idBanding))->isChecked();
            dialog.accept();
        });
        EXPECT_EQ(selected, row.maximum);
        EXPECT_EQ(treeChecked, row.tree);
        EXPECT_EQ(bandingChecked, row.banding);
        EXPECT_EQ(answer, row.answer);
    }
}

TEST(AdvChartStylesDialog, TheListOffersFourToSixteenAndAWiderMaximumOfItsOwn)
{
    QStringList plain, wide, narrow;
    int narrowSelected = -1;
    Choose(22 | (3 << 16), [&](D &dialog) { plain = listed(dialog); });
    Choose(22 | (10 << 16), [&](D &dialog) { wide = listed(dialog); });
    const int answer = Choose(22 | (1 << 16), [&](D &dialog) {
        narrow = listed(dialog);
        narrowSelected = dialog.Maxima()->currentRow();
        dialog.accept();
    });
    const QStringList even{"4", "6", "8", "10", "12", "14", "16"};
    EXPECT_EQ(plain, even);
    EXPECT_EQ(wide, even + QStringList{"20"});
    EXPECT_EQ(narrow, even);
    EXPECT_EQ(narrowSelected, 0) << "a maximum of 2 matches no row: the first is chosen";
    EXPECT_EQ(answer, 8) << "four a row, left, no banding: the plain line family";
}

TEST(AdvChartStylesDialog, ClicksMakeTheStyleAndCancelAnswersMinusOne)
{
    // Tree, banding, maximum 6 to maximum 4 without banding: the plain tree family.
    EXPECT_EQ(Choose(790 | (3 << 16),
                     [](D &dialog) {
                         pickMaximum(dialog, 4);
                         click(dialog, D::idBanding);
                         dialog.accept();
                     }),
              9);
    // Line, 12 a row, centred, banding.
    EXPECT_EQ(Choose(8,
                     [](D &dialog) {
                         pickMaximum(dialog, 12);
                         click(dialog, D::idCenter);
                         click(dialog, D::idBanding);
                         dialog.accept();
                     }),
              534 | (6 << 16) | 0x20);
    // Tree, right, 16 a row.
    EXPECT_EQ(Choose(8,
                     [](D &dialog) {
                         click(dialog, D::idTree);
                         click(dialog, D::idRight);
                         pickMaximum(dialog, 16);
                         dialog.accept();
                     }),
              278 | (8 << 16) | 0x40);
    EXPECT_EQ(Choose(8,
                     [](D &dialog) {
                         click(dialog, D::idTree);
                         pickMaximum(dialog, 10);
                         dialog.reject();
                     }),
              -1);
}

TEST(AdvChartStylesDialog, TheImageButtonsPutTheirHintsIntoTheStatusBar)
{
    StatusBar bar;
    Choose(
        8,
        [&](D &dialog) {
            dialog.show();
            QTest::mouseMove(dialog.Control(D::idCenter), QPoint(8, 4));
            QTest::mouseMove(dialog.Control(D::idTree), QPoint(8, 4));
            QTest::mouseMove(&dialog, QPoint(2, 2));
            dialog.reject();
        },
        &bar);
    ASSERT_FALSE(bar.shown.isEmpty());
    EXPECT_TRUE(bar.shown.contains(QStringLiteral("Align Center")));
    EXPECT_TRUE(bar.shown.contains(QStringLiteral("Multi Column Line")));
    EXPECT_EQ(bar.shown.back(), QString()) << "over the dialog itself the bar is cleared";
}

} // namespace kvx::test::AdvChartStylesDialogTest
