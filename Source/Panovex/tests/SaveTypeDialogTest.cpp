// The save dialog with a row for what to save: the row hidden for a file type without save
// types (the controls above it 27 pixels lower) and shown again, a folder below a box
// templates folder listing only the save type of bit 3, one offered type shown disabled, a
// manager without settings (the encoding choice) never showing the button, a filter index
// given before the run applied once the dialog shows, the chosen save type answered, a run
// without a manager behaving as the plain save dialog, and the "Save As Settings" boxes.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/Files/FDStrings.h"
#include "Panovex/FileDialogs/SaveChartSettingsDlg.h"
#include "Panovex/FileDialogs/SaveTypeDialog.h"
#include "Panovex/Files/SaveTypeMgr.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Platform/Registry/AppProfile.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::SaveTypeDialogTest {

const QString kFilter = QStringLiteral(
    "Charts (*.ztx)|*.ztx|Templates (*.ztxt)|*.ztxt|Pictures (*.jpg)|*.jpg|Page (*.html)|*.html||");

/// A manager answering from a table of masks per file type, with the chart save's texts.
class CTableMgr final : public ISaveTypeMgr
{
public:
    int GetSaveTypeMask(int fileType) override
    {
        const auto found = masks.find(fileType);
        return found == masks.end() ? 0 : found->second;
    }
    bool HasSaveTypes(int fileType) override { return GetSaveTypeMask(fileType) != 0; }
    int GetSaveTypeCount() override { return 4; }
    int GetSaveTypeValue(int i) override { return i; }
    void GetSaveTypeText(int i, QString &text) override
    {
        const QString texts[4] = {CFDStrings::GetSaveProjectString(),
                                  CFDStrings::GetSaveChartString(),
                                  CFDStrings::GetSaveSubchartString(),
                                  CFDStrings::GetSaveSelectionString()};
        if (i >= 0 && i < 4)
            text = texts[i];
    }
    void GetSaveTypeCaption(QString &text) override
    {
        text = settings ? CFDStrings::GetSaveWhatCaption() : CFDStrings::GetSaveEncodingCaption();
    }
    bool HasSettings() override { return settings; }
    bool IsSettingsEnabled(int fileType) override { return fileType == 0; }
    void ShowSettings(int fileType, QWidget *) override { shownFor.push_back(fileType); }
    bool GetTemplateFileTypes(std::vector<int> &fileTypes) override
    {
        fileTypes.insert(fileTypes.end(), templates.begin(), templates.end());
        return !templates.empty();
    }

    std::map<int, int> masks{{0, 15}, {1, 4}};
    std::vector<int> templates{1};
    std::vector<int> shownFor;
    bool settings = true;
};

class SaveTypeDialog : public ::testing::Test
{
protected:
    SaveTypeDialog()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&factory);
        folder = QDir(zt::test::makeTempFolder("savetype"));
    }
    ~SaveTypeDialog() override
    {
        setFileDialogFactory(m_former);
        zt::platform::setProfileRegistryKey({}, {});
    }
    /// Runs the save entry point with the save-type option and `drive` acting in the dialog.
    int run(ISaveTypeManager *manager, std::intptr_t filterIndex,
            const std::function<void(CSaveTypeDialog &)> &drive)
    {
        prompter.OnModal(
            [drive](QDialog &dialog) { drive(dynamic_cast<CSaveTypeDialog &>(dialog)); });
        buffer.assign(260, u'\0');
        filter = kFilter.toStdU16String();
        const std::u16string initial = folder.path().toStdU16String();
        tagXOFN ofn;
        ofn.extraFlags = 0x81;
        ofn.filter = filter.c_str();
        ofn.file = buffer.data();
        ofn.maxFile = 260;
        ofn.filterIndex = filterIndex;
        ofn.initialDir = initial.c_str();
        ofn.saveOption = manager;
        const int result = CommonGetSaveFileName(ofn);
        chosen = QString::fromUtf16(buffer.data());
        fileType = int(ofn.fileType);
        saveType = int(ofn.saveType);
        return result;
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    static void chooseType(CSaveTypeDialog &dialog, int index)
    {
        QComboBox *types = dialog.FileTypeBox();
        types->setCurrentIndex(index == 0 ? 1 : index - 1);
        QTest::keyClick(types, index == 0 ? Qt::Key_Up : Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(types->currentIndex(), index);
    }
    static int top(const CSaveTypeDialog &dialog, const QWidget *control)
    {
        return control->mapTo(&dialog, QPoint(0, 0)).y();
    }
    static void settle(QWidget &dialog)
    {
        if (dialog.layout())
            dialog.layout()->activate();
        QApplication::processEvents();
    }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
    zt::test::RecordingPrompter prompter;
    CZTFileDialogFactory factory;
    QDir folder;
    std::u16string buffer;
    std::u16string filter;
    QString chosen;
    int fileType = -1;
    int saveType = -1;

private:
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(SaveTypeDialog, ATypeWithoutSaveTypesHidesTheRowAndTheControlsMove27PixelsLower)
{
    CTableMgr manager;
    manager.settings = false;
    run(&manager, 1, [&](CSaveTypeDialog &dialog) {
        settle(dialog);
        ASSERT_TRUE(dialog.SaveTypeBox()->isVisible());
        EXPECT_EQ(items(dialog.SaveTypeBox()),
                  (QStringList{"Project", "Chart", "Sub-chart", "Selection"}));
        const int name = top(dialog, dialog.FileNameBox());
        const int type = top(dialog, dialog.FileTypeBox());
        const int cancel = top(dialog, dialog.CancelButton());
        const int submit = top(dialog, dialog.SubmitButton());

        chooseType(dialog, 2); // pictures: no save types
        settle(dialog);
        EXPECT_FALSE(dialog.SaveTypeBox()->isVisible());
        EXPECT_FALSE(dialog.SaveTypeCaption()->isVisible());
        EXPECT_EQ(top(dialog, dialog.FileNameBox()), name + 27);
        EXPECT_EQ(top(dialog, dialog.FileTypeBox()), type + 27);
        EXPECT_EQ(top(dialog, dialog.SubmitButton()), submit + 27);
        EXPECT_EQ(top(dialog, dialog.CancelButton()), cancel + 27)
            << "without settings the Cancel button follows the row";

        chooseType(dialog, 0);
        settle(dialog);
        EXPECT_TRUE(dialog.SaveTypeBox()->isVisible());
        EXPECT_EQ(top(dialog, dialog.FileNameBox()), name);
        EXPECT_FALSE(dialog.SettingsButton()->isVisible())
            << "a manager without settings never shows the button";
        dialog.reject();
    });
}

TEST_F(SaveTypeDialog, AFolderBelowBoxTemplatesListsOnlyTheSelectionForATemplateType)
{
    struct Case
    {
        const char *below;
        int fileType;
        QStringList expected;
    };
    const Case cases[] = {
        {"Templates/Box/people", 1, {"Selection"}},
        {"TEMPLATES/branch", 1, {"Selection"}},
        {"Templates/Other", 1, {"Sub-chart"}},
        {"Templates/Box", 0, {"Project", "Chart", "Sub-chart", "Selection"}}, // no template type
    };
    for (const Case &c : cases) {
        CTableMgr manager;
        const QString place = folder.filePath(QString::fromLatin1(c.below));
        ASSERT_TRUE(QDir().mkpath(place));
        run(&manager, c.fileType + 1, [&](CSaveTypeDialog &dialog) {
            dialog.NavigatePath(place);
            EXPECT_EQ(items(dialog.SaveTypeBox()), c.expected) << c.below;
            EXPECT_EQ(dialog.GetFolderSaveTypes(), c.expected.size() == 1 &&
                                                           c.expected[0] == "Selection"
                                                       ? 8
                                                       : -1)
                << c.below;
            dialog.reject();
        });
    }
}

TEST_F(SaveTypeDialog, OneOfferedTypeIsShownDisabledAndSelected)
{
    CTableMgr manager;
    run(&manager, 2, [&](CSaveTypeDialog &dialog) {
        settle(dialog);
        EXPECT_TRUE(dialog.SaveTypeBox()->isVisible());
        EXPECT_FALSE(dialog.SaveTypeBox()->isEnabled());
        EXPECT_EQ(dialog.SaveTypeBox()->currentText(), QStringLiteral("Sub-chart"));
        EXPECT_EQ(dialog.SaveType(), 2);
        EXPECT_TRUE(dialog.SettingsButton()->isVisible());
        EXPECT_FALSE(dialog.SettingsButton()->isEnabled()) << "settings only for the first type";
        dialog.reject();
    });
}

TEST_F(SaveTypeDialog, AFilterIndexGivenBeforeTheRunIsAppliedOnceShownAndTheChoiceAnswered)
{
    CTableMgr manager;
    manager.masks[2] = 6;
    const int result = run(&manager, 3, [&](CSaveTypeDialog &dialog) {
        EXPECT_EQ(dialog.FileTypeBox()->currentIndex(), 2);
        EXPECT_EQ(items(dialog.SaveTypeBox()), (QStringList{"Chart", "Sub-chart"}));
        EXPECT_EQ(dialog.CurrentTypeMask(), 6);
        dialog.SaveTypeBox()->setFocus();
        QTest::keyClick(dialog.SaveTypeBox(), Qt::Key_Down);
        QLineEdit *edit = dialog.FileNameBox()->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("org"));
        QTest::mouseClick(dialog.SubmitButton(), Qt::LeftButton, {}, QPoint(10, 10));
        QApplication::processEvents();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("org.jpg")));
    EXPECT_EQ(fileType, 2);
    EXPECT_EQ(saveType, 2) << "the sub-chart";
}

TEST_F(SaveTypeDialog, TheSettingsButtonRunsTheManagersSettingsForTheFileType)
{
    CTableMgr manager;
    run(&manager, 1, [&](CSaveTypeDialog &dialog) {
        settle(dialog);
        ASSERT_TRUE(dialog.SettingsButton()->isVisible());
        ASSERT_TRUE(dialog.SettingsButton()->isEnabled());
        QTest::mouseClick(dialog.SettingsButton(), Qt::LeftButton);
        dialog.reject();
    });
    EXPECT_EQ(manager.shownFor, (std::vector<int>{0}));
}

TEST_F(SaveTypeDialog, WithoutAManagerItIsThePlainSaveDialog)
{
    const int result = run(nullptr, 3, [&](CSaveTypeDialog &dialog) {
        settle(dialog);
        EXPECT_FALSE(dialog.SaveTypeBox()->isVisible());
        EXPECT_FALSE(dialog.SettingsButton()->isVisible());
        EXPECT_EQ(dialog.FileTypeBox()->currentIndex(), 2);
        chooseType(dialog, 0);
        dialog.NavigatePath(dialog.CurrentFolder());
        QLineEdit *edit = dialog.FileNameBox()->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("plain"));
        QTest::mouseClick(dialog.SubmitButton(), Qt::LeftButton, {}, QPoint(10, 10));
        QApplication::processEvents();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("plain.ztx")));
    EXPECT_EQ(saveType, 0);
}

TEST_F(SaveTypeDialog, TheSettingsDialogChecksItsFlagsAndRebuildsThemFromTheBoxes)
{
    CSaveChartSettingsDlg settings(7, 0x12, 353);
    EXPECT_EQ(settings.GetHelpID(), 353);
    prompter.OnModal([](QDialog &dialog) {
        auto &own = dynamic_cast<CSaveChartSettingsDlg &>(dialog);
        for (int bit = 1; bit <= 0x10; bit <<= 1)
            EXPECT_EQ(own.FlagBox(bit)->isChecked(), bit == 0x2 || bit == 0x10) << bit;
        EXPECT_EQ(own.FlagBox(0x2)->text(), QStringLiteral("Convert &formulas to values"));
        EXPECT_EQ(own.FlagBox(0x10)->text(), QStringLiteral("Exclude &comments"));
        QTest::mouseClick(own.FlagBox(0x2), Qt::LeftButton);
        QTest::mouseClick(own.FlagBox(0x10), Qt::LeftButton);
        dialog.accept();
    });
    ASSERT_EQ(prompter.RunModal(&settings), QDialog::Accepted);
    EXPECT_EQ(settings.GetFlags(), 0);

    CSaveChartSettingsDlg embed(0, 0, 2);
    prompter.OnModal([](QDialog &dialog) {
        auto &own = dynamic_cast<CSaveChartSettingsDlg &>(dialog);
        QTest::mouseClick(own.FlagBox(0x8), Qt::LeftButton);
        QTest::mouseClick(own.FlagBox(0x1), Qt::LeftButton);
        dialog.accept();
    });
    prompter.RunModal(&embed);
    EXPECT_EQ(embed.GetFlags(), 0x9);
}

TEST(SaveTypeStrings, TheEightDisplayStrings)
{
    EXPECT_EQ(CFDStrings::GetSaveProjectString(), QStringLiteral("Project"));
    EXPECT_EQ(CFDStrings::GetSaveChartString(), QStringLiteral("Chart"));
    EXPECT_EQ(CFDStrings::GetSaveSubchartString(), QStringLiteral("Sub-chart"));
    EXPECT_EQ(CFDStrings::GetSaveSelectionString(), QStringLiteral("Selection"));
    EXPECT_EQ(CFDStrings::GetSaveWhatCaption(), QStringLiteral("Save &what:"));
    EXPECT_EQ(CFDStrings::GetSaveEncodingCaption(), QStringLiteral("&Encoding:"));
    EXPECT_EQ(CFDStrings::GetSaveAnsi(), QStringLiteral("ANSI"));
    EXPECT_EQ(CFDStrings::GetSaveUnicode(), QStringLiteral("Unicode"));
}

} // namespace kvx::test::SaveTypeDialogTest
