// The chart window's Save As variants: the save dialog opens on the variant's file type, the
// document's preset is none again after the dialog (a cancel too).

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/FileDialogs/SaveTypeDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "ZentrelClient/View/ZentrelView.h"
#include "ZentrelClient/tests/ChartFrameTestSupport.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace kvx::test::ViewHandlersSaveAsTest {

using namespace nmCommand;

class ViewHandlersSaveAs : public CChartFrameFixture
{
protected:
    ViewHandlersSaveAs()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&m_factory);
    }
    ~ViewHandlersSaveAs() override
    {
        setFileDialogFactory(m_former);
        zt::platform::setProfileRegistryKey({}, {});
    }
    void SetUp() override
    {
        CChartFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        frame->ActivateCurrentTab();
        view = dynamic_cast<CZentrelView *>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
    }
    /// Runs `command` through the window's handlers; false when it is not offered.
    bool Run(unsigned command)
    {
        nmZTUI::Commands::CCmdUIState state(command);
        if (!view->OnCommonUpdate(state) || !state.m_bEnabled)
            return false;
        return view->OnCommonAction(command);
    }

    zt::test::RecordingPrompter prompter;
    CZentrelView *view = nullptr;

private:
    CZTFileDialogFactory m_factory;
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(ViewHandlersSaveAs, EachVariantOpensTheDialogOnItsTypeAndLeavesNoPreset)
{
    struct Row
    {
        unsigned command;
        /// The dialog's entry chosen when it opens.
        int entry;
    };
    const Row rows[] = {
        {kFileSaveAs, 0},     {kSaveAsCurrent, 0}, {kSaveAsTemplate, 1},
        {kSaveAsVersion9, 2}, {kSaveAsXml, 6},     {kSaveAsJpeg, 8},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.command);
        int shown = -1;
        int presetWhileShown = 0;
        prompter.OnModal([&](QDialog &dialog) {
            shown = dynamic_cast<CSaveTypeDialog &>(dialog).FileTypeBox()->currentIndex();
            presetWhileShown = document->GetPresetSaveType();
            dialog.reject();
        });
        const int runs = prompter.ModalRuns();
        EXPECT_TRUE(Run(row.command));
        EXPECT_EQ(prompter.ModalRuns(), runs + 1);
        EXPECT_EQ(shown, row.entry);
        EXPECT_NE(presetWhileShown, 0);
        EXPECT_EQ(document->GetPresetSaveType(), -1) << "none after the cancel";
        EXPECT_EQ(document->GetCurrentView(), view) << "the window's view kept";
    }
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace kvx::test::ViewHandlersSaveAsTest
