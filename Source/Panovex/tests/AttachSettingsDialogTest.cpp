// The options of a chart attached to an e-mail, as the send dialog runs them: the save
// settings under "Attach ZTX Settings", the data-source box closed without a data source, the
// flags taken from the boxes on OK and kept on Cancel.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/FileDialogs/AttachSettingsDialog.h"
#include "Panovex/FileDialogs/SaveChartSettingsDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::AttachSettingsDialogTest {

using MailAddress::CSendEmailSaveProp;

TEST(AttachSettingsDialog, TheSendDialogsOptionsRunOverTheSaveSettings)
{
    CAttachSettingsDialog options;
    MailAddress::ISaveChartSettingsDialog *former = CSendEmailSaveProp::SetDialog(&options);
    struct Case
    {
        const char *name;
        bool hasDataSource;
        std::vector<int> clicked; ///< the boxes clicked, by flag bit
        bool accept;
        bool answer;
        int flags;        ///< the flags after the run (from 15, the default)
        bool dataSource;  ///< whether the data-source box can be clicked
        bool dataChecked; ///< whether it is checked when the dialog shows
    };
    const Case cases[] = {
        {"with a data source, nothing changed", true, {}, true, true, 15, true, true},
        {"with a data source, comments out and pictures kept", true,
         {CSendEmailSaveProp::kExcludeComments, CSendEmailSaveProp::kEmbedLinkedPictures}, true,
         true, 15 - CSendEmailSaveProp::kEmbedLinkedPictures + CSendEmailSaveProp::kExcludeComments,
         true, true},
        {"without a data source the reference is not removed", false, {}, true, true,
         15 - CSendEmailSaveProp::kRemoveDataSource, false, false},
        {"without a data source its box takes no click", false,
         {CSendEmailSaveProp::kRemoveDataSource}, true, true,
         15 - CSendEmailSaveProp::kRemoveDataSource, false, false},
        {"cancelled: the flags stay", true, {CSendEmailSaveProp::kFormulasToValues}, false, false,
         15, true, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        zt::test::RecordingPrompter prompter;
        QString caption;
        bool enabled = false;
        bool checked = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto &settings = dynamic_cast<CSaveChartSettingsDlg &>(dialog);
            caption = dialog.windowTitle();
            QCheckBox *dataSource = settings.FlagBox(CSaveChartSettingsDlg::kRemoveDataSource);
            enabled = dataSource->isEnabled();
            checked = dataSource->isChecked();
            for (int bit : row.clicked)
                QTest::mouseClick(settings.FlagBox(bit), Qt::LeftButton);
            if (row.accept)
                dialog.accept();
            else
                dialog.reject();
        });
        int flags = CSendEmailSaveProp::kDefaultFlags;
        const CSendEmailSaveProp attachment(row.hasDataSource);
        EXPECT_EQ(attachment.Run(nullptr, 350, flags), row.answer);
        EXPECT_EQ(prompter.ModalRuns(), 1);
        EXPECT_EQ(caption, CSendEmailSaveProp::Caption());
        EXPECT_EQ(enabled, row.dataSource);
        EXPECT_EQ(checked, row.dataChecked);
        EXPECT_EQ(flags, row.flags);
    }
    CSendEmailSaveProp::SetDialog(former);
}

} // namespace kvx::test::AttachSettingsDialogTest
