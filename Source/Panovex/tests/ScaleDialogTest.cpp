// The zoom dialog over the view of a generated chart: the radio the view's zoom checks on
// opening, the answers of the fixed, fitting and custom zooms (fit to window and fit to width
// by their values), the messages of a bad entry and what the field keeps, the spin steps that
// switch to Custom, and Cancel, which leaves the caller's value.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/ValueEntry/ScaleDialog.h"
#include "Panovex/ValueEntry/ScaleEdit.h"
#include "TessarinEdit/tests/ChartViewTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kvx::test::ScaleDialogTest {

using nmZTUI::ToolBar::CScaleHolderEx;

class ScaleDialog : public ::testing::Test
{
protected:
    ScaleDialog()
        : shown(20)
    {
        shown.view->SetZoomMinMax(0.1f, 4.0f);
    }

    CZTView &view() { return *shown.view; }

    /// Runs the dialog for the view, `drive` acting on it; answers CommonShowScaleDialog's
    /// answer, the zoom in `scale`.
    int run(int &scale, std::function<void(CScaleDialog &)> drive)
    {
        prompter.OnModal([drive](QDialog &dialog) {
            auto *zoom = dynamic_cast<CScaleDialog *>(&dialog);
            ASSERT_NE(zoom, nullptr);
            drive(*zoom);
            if (zoom->isVisible())
                zoom->reject();
        });
        return CommonShowScaleDialog(nullptr, &view(), scale);
    }

    static void press(CScaleDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        auto *box = dialog.findChild<QDialogButtonBox *>();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    }
    static void clickRadio(CScaleDialog &dialog, int id)
    {
        QAbstractButton *radio = dialog.ScaleRadio(id);
        if (!radio)
            radio = dialog.CustomRadio();
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
    }
    static void typeInto(CScaleEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    /// The one radio checked: its id, 12048 for Custom, 0 for none.
    static int checkedRadio(const CScaleDialog &dialog)
    {
        for (int id : CScaleDialog::kScaleRadioIds)
            if (dialog.ScaleRadio(id)->isChecked())
                return id;
        return dialog.CustomRadio()->isChecked() ? CScaleDialog::kCustomRadio : 0;
    }
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const auto &prompt : prompter.Prompts())
            texts.push_back(prompt.text);
        return texts;
    }

    CShownChartView shown;
    zt::test::RecordingPrompter prompter;
};

TEST_F(ScaleDialog, TheViewsZoomChecksItsRadioOrCustom)
{
    ASSERT_TRUE(shown.org.built);
    struct Case
    {
        float zoom;
        int radio;
        const char *text;
    };
    const Case cases[] = {
        {0.75f, 12038, "75 %"},
        {0.33f, CScaleDialog::kCustomRadio, "33 %"},
        {1.0f, 12037, "100 %"},
        {4.0f, 12034, "400 %"},
    };
    for (const Case &c : cases) {
        view().SetZoomLevel(c.zoom);
        int scale = 777;
        int radio = -1;
        QString text;
        EXPECT_EQ(run(scale,
                      [&](CScaleDialog &dialog) {
                          radio = checkedRadio(dialog);
                          text = dialog.ScaleEdit()->text();
                          press(dialog, QDialogButtonBox::Cancel);
                      }),
                  0)
            << c.zoom;
        EXPECT_EQ(radio, c.radio) << c.zoom;
        EXPECT_EQ(text, QLatin1String(c.text)) << c.zoom;
        EXPECT_EQ(scale, 777) << "Cancel leaves the caller's value";
    }
    EXPECT_EQ(prompter.ModalRuns(), 4);
}

TEST_F(ScaleDialog, TheFittingRadiosAnswerByTheirValues)
{
    ASSERT_TRUE(shown.org.built);
    const int fitWidth = CScaleHolderEx::ToPercent(view().GetFitWidthScale());
    const int fitPage = CScaleHolderEx::ToPercent(view().GetFitPageScale());
    ASSERT_NE(fitWidth, fitPage) << "a window whose fits differ";
    ASSERT_GE(fitWidth, 10);
    ASSERT_LE(fitWidth, 400);

    struct Case
    {
        int radio;
        int answer;
    };
    const Case cases[] = {
        {CScaleDialog::kFitWidthRadio, -2},
        {CScaleDialog::kFitWindowRadio, -1},
        {12036, 150},
        {CScaleDialog::kActualSizeRadio, 100},
    };
    for (const Case &c : cases) {
        int scale = 0;
        QString text;
        EXPECT_EQ(run(scale,
                      [&](CScaleDialog &dialog) {
                          clickRadio(dialog, c.radio);
                          text = dialog.ScaleEdit()->text();
                          EXPECT_EQ(checkedRadio(dialog), c.radio);
                          press(dialog, QDialogButtonBox::Ok);
                      }),
                  1)
            << c.radio;
        EXPECT_EQ(scale, c.answer) << c.radio;
        if (c.radio == CScaleDialog::kFitWidthRadio) {
            EXPECT_EQ(text, CScaleHolderEx::ScaleToStr(fitWidth));
        }
    }
}

TEST_F(ScaleDialog, TheActualSizeAnswersFitToWindowWhileThePageFitsAtOneHundred)
{
    ASSERT_TRUE(shown.org.built);
    // The window grown until the whole page fits at 100 %.
    for (int i = 0; i < 8 && CScaleHolderEx::ToPercent(view().GetFitPageScale()) != 100; ++i) {
        const double fit = view().GetFitPageScale();
        ASSERT_GT(fit, 0.0);
        view().resize(int(std::lround(view().width() / fit)),
                      int(std::lround(view().height() / fit)));
    }
    ASSERT_EQ(CScaleHolderEx::ToPercent(view().GetFitPageScale()), 100);
    for (int radio : {12037, int(CScaleDialog::kActualSizeRadio)}) {
        int scale = 0;
        EXPECT_EQ(run(scale,
                      [&](CScaleDialog &dialog) {
                          clickRadio(dialog, radio);
                          press(dialog, QDialogButtonBox::Ok);
                      }),
                  1);
        EXPECT_EQ(scale, -1) << radio;
    }
}

TEST_F(ScaleDialog, BadEntriesShowTheirMessagesAndTheDialogStays)
{
    ASSERT_TRUE(shown.org.built);
    view().SetZoomLevel(1.0f);
    int scale = 0;
    std::vector<QString> texts;
    bool stayed = true;
    EXPECT_EQ(run(scale,
                  [&](CScaleDialog &dialog) {
                      CScaleEdit *edit = dialog.ScaleEdit();
                      typeInto(edit, QStringLiteral("abc"));
                      EXPECT_EQ(checkedRadio(dialog), CScaleDialog::kCustomRadio);
                      QTest::keyClick(edit, Qt::Key_Return);
                      texts.push_back(edit->text());
                      stayed = stayed && dialog.isVisible();

                      typeInto(edit, QStringLiteral("5"));
                      QTest::keyClick(edit, Qt::Key_Return);
                      texts.push_back(edit->text());
                      stayed = stayed && dialog.isVisible();

                      typeInto(edit, QString());
                      press(dialog, QDialogButtonBox::Ok);
                      texts.push_back(edit->text());
                      stayed = stayed && dialog.isVisible();
                      press(dialog, QDialogButtonBox::Cancel);
                  }),
              0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("100 %"), QStringLiteral("5"),
                                           QStringLiteral("100 %")}));
    EXPECT_EQ(messages(), (std::vector<QString>{QStringLiteral("This is not a valid measurement."),
                                                QStringLiteral("The number must be between 10 "
                                                               "and 400.")}));
}

TEST_F(ScaleDialog, TypedZoomsAreTakenByEnterAndOK)
{
    ASSERT_TRUE(shown.org.built);
    const QString typed[] = {QStringLiteral("150%"), QStringLiteral("  150  % "),
                             QStringLiteral("150")};
    for (const QString &text : typed) {
        int scale = 0;
        QString shownText;
        EXPECT_EQ(run(scale,
                      [&](CScaleDialog &dialog) {
                          typeInto(dialog.ScaleEdit(), text);
                          EXPECT_EQ(dialog.ScaleEdit()->GetScale(), 150) << "read as typed";
                          QTest::keyClick(dialog.ScaleEdit(), Qt::Key_Return);
                          shownText = dialog.ScaleEdit()->text();
                      }),
                  1)
            << text.toStdString();
        EXPECT_EQ(scale, 150) << text.toStdString();
        EXPECT_EQ(shownText, QStringLiteral("150 %")) << text.toStdString();
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(ScaleDialog, ASpinStepAfterARadioSwitchesToCustom)
{
    ASSERT_TRUE(shown.org.built);
    struct Case
    {
        bool up;
        int answer;
    };
    for (const Case c : {Case{true, 51}, Case{false, 49}}) {
        int scale = 0;
        int radio = 0;
        QString text;
        EXPECT_EQ(run(scale,
                      [&](CScaleDialog &dialog) {
                          clickRadio(dialog, 12039);
                          EXPECT_EQ(checkedRadio(dialog), 12039);
                          QTest::mouseClick(c.up ? dialog.SpinUp() : dialog.SpinDown(),
                                            Qt::LeftButton);
                          radio = checkedRadio(dialog);
                          text = dialog.ScaleEdit()->text();
                          press(dialog, QDialogButtonBox::Ok);
                      }),
                  1);
        EXPECT_EQ(radio, CScaleDialog::kCustomRadio);
        EXPECT_EQ(text, CScaleHolderEx::ScaleToStr(c.answer));
        EXPECT_EQ(scale, c.answer);
    }

    // The spin stops at the limits.
    view().SetZoomLevel(4.0f);
    int scale = 0;
    EXPECT_EQ(run(scale,
                  [&](CScaleDialog &dialog) {
                      QTest::mouseClick(dialog.SpinUp(), Qt::LeftButton);
                      press(dialog, QDialogButtonBox::Ok);
                  }),
              1);
    EXPECT_EQ(scale, 400);
}

TEST_F(ScaleDialog, TheCustomRadioSelectsTheFieldsText)
{
    ASSERT_TRUE(shown.org.built);
    view().SetZoomLevel(0.5f);
    int scale = 0;
    QString selected;
    int radio = 0;
    EXPECT_EQ(run(scale,
                  [&](CScaleDialog &dialog) {
                      dialog.ScaleEdit()->deselect();
                      clickRadio(dialog, CScaleDialog::kCustomRadio);
                      selected = dialog.ScaleEdit()->selectedText();
                      radio = checkedRadio(dialog);
                      press(dialog, QDialogButtonBox::Ok);
                  }),
              1);
    EXPECT_EQ(selected, QStringLiteral("50 %"));
    EXPECT_EQ(radio, CScaleDialog::kCustomRadio);
    EXPECT_EQ(scale, 50);
}

TEST_F(ScaleDialog, TheDialogIsTheZoomDialogWithItsHelp)
{
    CScaleDialog dialog(view());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zoom"));
    EXPECT_EQ(dialog.GetHelpID(), 269);
    EXPECT_EQ(dialog.TemplateId(), 12199u);
    EXPECT_EQ(dialog.ScaleEdit()->GetMinScale(), 10);
    EXPECT_EQ(dialog.ScaleEdit()->GetMaxScale(), 400);
    EXPECT_EQ(dialog.ScaleRadio(CScaleDialog::kActualSizeRadio)->Scale(), 100);
    int scale = 5;
    EXPECT_EQ(CommonShowScaleDialog(nullptr, nullptr, scale), 0);
    EXPECT_EQ(scale, 5);
}

} // namespace kvx::test::ScaleDialogTest
