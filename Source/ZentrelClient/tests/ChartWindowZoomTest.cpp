// The chart window's zoom box values and scale dialog: a percentage zooms to it within the
// limits (1 % the least), fit to the window and to the width, the dialog; every other value
// changes nothing; each ends an in-place edit first and gives the chart the keyboard focus.
// The dialog cancelled changes nothing; confirmed, its zoom is applied. The + and - keys end
// the edit and zoom a step.

#include "EditingToolsSupport.h"
#include "Panovex/Notify/ZTEditor.h"
#include "Panovex/ValueEntry/ScaleDialog.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::ChartWindowZoomTest {

/// An in-place editor the application holds open until it is asked to close.
class COpenEditor final : public IZTEditor
{
public:
    bool OnActivateEditor(XChartApp *) override { return m_active = true; }
    bool OnDeActivateEditor(XChartApp *) override
    {
        ++closes;
        m_active = false;
        return true;
    }
    bool IsActiveEditor() const override { return m_active; }
    bool CanCloseEditor() override { return true; }
    bool ElementChanging(XObj *, EReason) override { return true; }

    int closes = 0;

private:
    bool m_active = false;
};

class ChartWindowZoom : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        view = openToolView(org.Model(), subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    void TearDown() override { app.ActivateNewZTEditor(nullptr); }
    float Zoom() const { return view->CZTZoomView::GetZoomLevel(); }
    /// Starts from 100 % with an editor open.
    void Reset()
    {
        view->ZoomCommands().DoZoomToScale(1.0f, nullptr);
        ASSERT_FLOAT_EQ(Zoom(), 1.0f);
        ASSERT_EQ(app.ActivateNewZTEditor(&editor), &editor);
        editor.closes = 0;
    }

    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    CDesignedOrg org{app, 40};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
    COpenEditor editor;
};

TEST_F(ChartWindowZoom, EachZoomBoxValueClosesTheEditorAndOnlyAZoomWithinTheLimitsZooms)
{
    view->ZoomCommands().DoZoomToWidth();
    const float width = Zoom();
    struct Case
    {
        int value;
        float expected; ///< 0: unchanged (100 %); -1: the width's zoom
    };
    const Case cases[] = {
        {150, 1.5f}, {1, 0.01f}, {400, 4.0f}, {0, 0.0f}, {-4, 0.0f}, {100000, 0.0f}, {-2, -1.0f},
    };
    for (const Case &c : cases) {
        Reset();
        QLineEdit elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->clearFocus();
        ASSERT_TRUE(view->PostZoomBox(c.value));
        EXPECT_FLOAT_EQ(Zoom(), 1.0f) << "queued: nothing before the event loop runs";
        QCoreApplication::processEvents();
        const float expected = c.expected == 0.0f ? 1.0f : c.expected < 0 ? width : c.expected;
        EXPECT_FLOAT_EQ(Zoom(), expected) << c.value;
        EXPECT_EQ(editor.closes, 1) << c.value << ": the edit ended first";
        EXPECT_EQ(app.GetActiveZTEditor(), nullptr);
        EXPECT_TRUE(view->hasFocus()) << c.value;
    }
    // Nothing goes under 1 %: a step out from there stays.
    view->OnZoomBox(1);
    ASSERT_FLOAT_EQ(Zoom(), 0.01f);
    view->ZoomCommands().DoZoomToScale(0.005f, nullptr);
    EXPECT_FLOAT_EQ(Zoom(), 0.01f);
    // Fit to the window.
    Reset();
    view->OnZoomBox(-1);
    EXPECT_EQ(view->CZTZoomView::GetZoomMode(), unsigned(CZTZoomView::zmFit));
    EXPECT_EQ(editor.closes, 1);
}

TEST_F(ChartWindowZoom, TheScaleDialogCancelledChangesNothingAndConfirmedZooms)
{
    Reset();
    int offered = 0;
    prompter.OnModal([&](QDialog &dialog) {
        auto &scale = dynamic_cast<CScaleDialog &>(dialog);
        CScaleRadio *radio = scale.ScaleRadio(CScaleDialog::kScaleRadioIds[6]);
        ASSERT_NE(radio, nullptr);
        offered = radio->Scale();
        radio->click();
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    // The zoom box's "custom" entry opens the dialog.
    view->OnZoomBox(-3);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_FLOAT_EQ(Zoom(), 1.0f) << "cancelled";
    EXPECT_EQ(editor.closes, 1) << "the edit ended before the dialog";
    ASSERT_NE(offered, 100);

    prompter.OnModal([&](QDialog &dialog) {
        auto &scale = dynamic_cast<CScaleDialog &>(dialog);
        scale.ScaleRadio(CScaleDialog::kScaleRadioIds[6])->click();
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    // The Zoom command opens it too.
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomScale));
    EXPECT_EQ(prompter.ModalRuns(), 2);
    EXPECT_FLOAT_EQ(Zoom(), float(offered) / 100.0f);
    EXPECT_EQ(view->window()->focusWidget(), view.get()) << "the focus goes back to the chart";
}

TEST_F(ChartWindowZoom, PlusAndMinusEndTheEditAndZoomAStep)
{
    Reset();
    const auto keypad = [this](int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeypadModifier);
        QApplication::sendEvent(view.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeypadModifier);
        QApplication::sendEvent(view.get(), &release);
    };
    keypad(Qt::Key_Plus);
    EXPECT_FLOAT_EQ(Zoom(), 1.25f);
    EXPECT_EQ(editor.closes, 1);
    ASSERT_EQ(app.ActivateNewZTEditor(&editor), &editor);
    keypad(Qt::Key_Minus);
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    EXPECT_EQ(editor.closes, 2);
}

} // namespace kvx::test::ChartWindowZoomTest
