// The program's open and save dialog, made by the file-dialog entry points through the dialog
// factory and run through the prompter while QTest drives it: the view-mode menu (without a
// preview pane no "Pre&view" and no trailing separator), the renaming of the typed name when
// the type changes (only for a type of one extension: "(*.*)" and multi-pattern types keep
// the name), the start folder of an empty "ChartPath", the view mode and the preview state
// stored also on Cancel, a confirmed file with its folder remembered, the overwrite question,
// symbolic links (a link gives its target, a dangling one clears the name), Return in the name
// box submitting what was typed (a folder entered, a file chosen), the preview fed
// with the selection, and F1.

#include "RecordingHelpService.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/FileDialogs/FileDialogProfile.h"
#include "Panovex/FileDialogs/FileThumbnailModel.h"
#include "Panovex/FileDialogs/PreviewBase.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QFileSystemModel>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::FileDialogTest {

/// A preview that records the files it is given.
class CRecordingPreview final : public IPreview
{
public:
    bool LoadFile(const QString &path) override
    {
        loaded << path;
        return true;
    }
    bool SubclassDlgItem(QWidget *placeholder) override
    {
        attached = placeholder != nullptr;
        return attached;
    }
    void Enable(bool on) override { enabled.push_back(on); }
    QStringList loaded;
    std::vector<bool> enabled;
    bool attached = false;
};

const QString kFilter = QStringLiteral("Text (*.txt)|*.txt|Charts (*.ztx)|*.ztx|All Files (*.*)|"
                                       "*.*|Pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg||");

class FileDialog : public ::testing::Test
{
protected:
    FileDialog()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&factory);
        folder = QDir(zt::test::makeTempFolder("dialog"));
    }
    ~FileDialog() override
    {
        setFileDialogFactory(m_former);
        zt::platform::setProfileRegistryKey({}, {});
    }
    static std::vector<std::uint32_t> commands(const QMenu &menu)
    {
        std::vector<std::uint32_t> out;
        for (const QAction *action : menu.actions())
            out.push_back(CZTContextMenuPopup::commandOf(action));
        return out;
    }
    QString write(const QString &name)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(zt::test::writeFile(path, QByteArray("content")));
        return path;
    }
    /// Runs the open (or save) entry point with `drive` acting in the dialog.
    int run(bool open, std::uintptr_t extraFlags, const std::function<void(CZTFileDialog &)> &drive,
            std::uintptr_t flags = 0)
    {
        prompter.OnModal([drive](QDialog &dialog) { drive(dynamic_cast<CZTFileDialog &>(dialog)); });
        buffer.assign(260, u'\0');
        filter = kFilter.toStdU16String();
        tagXOFN ofn;
        ofn.flags = flags;
        ofn.extraFlags = extraFlags;
        ofn.filter = filter.c_str();
        ofn.file = buffer.data();
        ofn.maxFile = 260;
        ofn.filterIndex = 2;
        ofn.preview = preview;
        const std::u16string initial = initialFolder.toStdU16String();
        if (!initialFolder.isEmpty())
            ofn.initialDir = initial.c_str();
        const int result = open ? CommonGetOpenFileName(ofn) : CommonGetSaveFileName(ofn);
        chosen = QString::fromUtf16(buffer.data());
        return result;
    }
    static void typeName(CZTFileDialog &dialog, const QString &text)
    {
        QLineEdit *edit = dialog.FileNameBox()->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void pressSubmit(CZTFileDialog &dialog)
    {
        QTest::mouseClick(dialog.SubmitButton(), Qt::LeftButton, {}, QPoint(10, 10));
        QApplication::processEvents();
    }
    static int profileInt(const char *entry, int fallback)
    {
        return zt::platform::getProfileInt(QLatin1String(kvx::FileDialog::kSection),
                                           QLatin1String(entry), fallback);
    }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
    zt::test::RecordingPrompter prompter;
    CZTFileDialogFactory factory;
    QDir folder;
    QString initialFolder;
    IPreview *preview = nullptr;
    std::u16string buffer;
    std::u16string filter;
    QString chosen;

private:
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(FileDialog, WithoutAPreviewTheViewMenuHasNoPreviewItemAndNoTrailingSeparator)
{
    CZTFileDialog plain(true, {}, {}, 0, kFilter, nullptr, 0);
    CZTFileDialog withPreview(true, {}, {}, 0, kFilter, nullptr, CZTFileDialog::kOptionPreview);
    std::unique_ptr<CZTContextMenuPopup> menu(plain.CreateViewModeMenu());
    EXPECT_EQ(commands(*menu), (std::vector<std::uint32_t>{12572, 12579, 12574, 12575, 12576}));
    EXPECT_TRUE(menu->actions().at(2)->isChecked()) << "the list mode is marked";

    withPreview.ShowPreview();
    menu.reset(withPreview.CreateViewModeMenu());
    EXPECT_EQ(commands(*menu),
              (std::vector<std::uint32_t>{12572, 12579, 12574, 12575, 12576, 0, 12577}));
    EXPECT_TRUE(menu->actions().back()->isChecked()) << "the preview is shown";
    EXPECT_FALSE(withPreview.IsThumbnailModeProhibited());
}

TEST_F(FileDialog, ATypeOfOneExtensionRenamesTheTypedNameOthersKeepIt)
{
    struct Case
    {
        const char *typed;
        int type; // index in the type box
        const char *expected;
    };
    const Case cases[] = {
        {"report.txt", 1, "report.ztx"},
        {"report", 1, "report.ztx"},
        {"report.txt", 2, "report.txt"}, // (*.*)
        {"report.txt", 3, "report.txt"}, // (*.jpg;*.jpeg)
        {"", 1, ""},
    };
    for (const Case &c : cases) {
        CZTFileDialog dialog(false, {}, {}, 0, kFilter, nullptr, 0);
        dialog.show();
        typeName(dialog, QString::fromLatin1(c.typed));
        QComboBox *types = dialog.FileTypeBox();
        types->setCurrentIndex(c.type - 1);
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(types->currentIndex(), c.type);
        EXPECT_EQ(dialog.FileNameText(), QString::fromLatin1(c.expected)) << c.typed << " " << c.type;
        EXPECT_EQ(dialog.FileType(), c.type);
    }
    EXPECT_EQ(CZTFileDialog::TypeExtension(QStringLiteral("Charts (*.ztx)")), QStringLiteral(".ztx"));
    EXPECT_EQ(CZTFileDialog::TypeExtension(QStringLiteral("All Files (*.*)")), QString());
    EXPECT_EQ(CZTFileDialog::TypeExtension(QStringLiteral("Pictures (*.jpg;*.jpeg)")), QString());
    EXPECT_EQ(CZTFileDialog::TypeExtension(QStringLiteral("No pattern")), QString());
}

TEST_F(FileDialog, AnEmptyChartPathStartsInTheChartFolderAKindWithoutAKeyNowhereKept)
{
    QString charts;
    ASSERT_TRUE(GetMyChartsFolder(charts));
    QString shown;
    run(true, 0x01, [&](CZTFileDialog &dialog) {
        shown = dialog.CurrentFolder();
        dialog.reject();
    });
    EXPECT_EQ(QDir(shown), QDir(charts));
    QString kept;
    EXPECT_FALSE(kvx::FileDialog::GetRecentPath(3, kept)) << "kind 3 keeps no folder";
    run(true, 0x03, [&](CZTFileDialog &dialog) {
        shown = dialog.CurrentFolder();
        dialog.reject();
    });
    EXPECT_EQ(QDir(shown), QDir(QDir::currentPath()));
}

TEST_F(FileDialog, CancelStillStoresTheViewModeAndThePreviewState)
{
    const int result = run(true, 0x10, [](CZTFileDialog &dialog) {
        sendCommand(&dialog, nmCommand::kFileViewDetails);
        sendCommand(&dialog, nmCommand::kFileViewPreview);
        EXPECT_EQ(dialog.FileList(), static_cast<QAbstractItemView *>(dialog.DetailsView()));
        EXPECT_TRUE(dialog.PreviewPane()->isVisible());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(profileInt(kvx::FileDialog::kViewModeEntry, 0), 4);
    EXPECT_EQ(profileInt(kvx::FileDialog::kPreviewEntry, 0), 1);

    // The next run starts from what was stored.
    run(true, 0x10, [](CZTFileDialog &dialog) {
        EXPECT_EQ(dialog.ViewMode(), 4);
        EXPECT_TRUE(dialog.IsPreviewShown());
        dialog.reject();
    });
}

TEST_F(FileDialog, AConfirmedFileIsAnsweredAndItsFolderRemembered)
{
    const QString chart = write(QStringLiteral("org.ztx"));
    initialFolder = folder.path();
    const int result = run(true, 0x01, [](CZTFileDialog &dialog) {
        typeName(dialog, QStringLiteral("missing.ztx"));
        pressSubmit(dialog);
        EXPECT_TRUE(dialog.isVisible()) << "a file to open must exist";
        typeName(dialog, QStringLiteral("org"));
        pressSubmit(dialog);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, chart) << "the type's extension completes the name";
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_TRUE(prompter.Prompts()[0].text.contains(QStringLiteral("File not found.")));
    QString kept;
    ASSERT_TRUE(kvx::FileDialog::GetRecentPath(1, kept));
    EXPECT_EQ(kept, folder.path() + u'/');
}

TEST_F(FileDialog, ReturnInTheNameBoxSubmitsWhatWasTyped)
{
    const QString chart = write(QStringLiteral("org.ztx"));
    QDir(folder.path()).mkdir(QStringLiteral("inner"));
    const QString inner = write(QStringLiteral("inner/deep.ztx"));
    initialFolder = folder.path();
    // Return as the window system delivers it: to the name box, which has the focus.
    const auto pressReturn = [](CZTFileDialog &dialog) {
        QTest::keyClick(dialog.FileNameBox(), Qt::Key_Return);
        QApplication::processEvents();
    };
    const int result = run(true, 0x01, [&](CZTFileDialog &dialog) {
        typeName(dialog, QStringLiteral("missing.ztx"));
        pressReturn(dialog);
        EXPECT_TRUE(dialog.isVisible()) << "a file to open must exist";
        EXPECT_EQ(QDir::cleanPath(dialog.CurrentFolder()), QDir::cleanPath(folder.path()))
            << "no other button was pressed";
        typeName(dialog, QStringLiteral("inner"));
        pressReturn(dialog);
        EXPECT_TRUE(dialog.isVisible()) << "a folder is entered, not chosen";
        EXPECT_EQ(QDir::cleanPath(dialog.CurrentFolder()), QDir::cleanPath(QFileInfo(inner).path()));
        typeName(dialog, QStringLiteral("deep"));
        pressReturn(dialog);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, inner) << "the type's extension completes the name";
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_TRUE(prompter.Prompts()[0].text.contains(QStringLiteral("File not found.")));
    EXPECT_NE(chosen, chart);
}

TEST_F(FileDialog, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    const QString existing = write(QStringLiteral("report.ztx"));
    initialFolder = folder.path();
    prompter.Script({zt::platform::IDNO, zt::platform::IDYES});
    const int result = run(
        false, 0,
        [](CZTFileDialog &dialog) {
            typeName(dialog, QStringLiteral("report.txt"));
            QComboBox *types = dialog.FileTypeBox();
            types->setCurrentIndex(0);
            QTest::keyClick(types, Qt::Key_Down);
            pressSubmit(dialog);
            EXPECT_TRUE(dialog.isVisible()) << "the user said no";
            pressSubmit(dialog);
        },
        OFN_OVERWRITEPROMPT);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, existing);
    ASSERT_EQ(prompter.Prompts().size(), 2u);
    EXPECT_EQ(prompter.Prompts()[0].buttons, zt::platform::MB_YESNO);
}

TEST_F(FileDialog, ALinkGivesItsTargetADanglingOneClearsTheName)
{
    const QString target = write(QStringLiteral("target.ztx"));
    const QString link = folder.filePath(QStringLiteral("link.ztx"));
    const QString dangling = folder.filePath(QStringLiteral("dangling.ztx"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("gone.ztx")), dangling));
    initialFolder = folder.path();
    const int result = run(true, 0, [&](CZTFileDialog &dialog) {
        dialog.SelectFile(dangling);
        EXPECT_EQ(dialog.FileNameText(), QString());
        dialog.SelectFile(link);
        EXPECT_EQ(dialog.FileNameText(), target);
        pressSubmit(dialog);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, target);
    QString resolved = dangling;
    EXPECT_FALSE(CZTFileDialog::ResolveShortcut(resolved));
    EXPECT_EQ(resolved, dangling);
}

TEST_F(FileDialog, ThePreviewShowsTheSelectedFileWhileItIsShown)
{
    const QString chart = write(QStringLiteral("org.ztx"));
    CRecordingPreview recording;
    preview = &recording;
    initialFolder = folder.path();
    run(true, 0x10, [&](CZTFileDialog &dialog) {
        EXPECT_TRUE(recording.attached);
        dialog.SelectFile(chart);
        EXPECT_FALSE(recording.loaded.contains(chart)) << "hidden: nothing is read";
        dialog.ShowPreview();
        dialog.reject();
    });
    EXPECT_EQ(recording.loaded, (QStringList{QString(), chart}));
}

TEST_F(FileDialog, TheTemplateChoiceShowsTheChartPreviewWhichStaysTheCallers)
{
    QString templates;
    ASSERT_TRUE(GetMyTemplatesFolder(templates, true));
    const QString chosen = QDir(templates).filePath(QStringLiteral("org.ztxt"));
    ASSERT_TRUE(zt::test::writeFile(chosen, QByteArray("not read as a template here")));
    QString path;
    bool previewShown = false;
    prompter.OnModal([&](QDialog &dialog) {
        auto &files = dynamic_cast<CZTFileDialog &>(dialog);
        previewShown = files.IsPreviewAvailable() && files.PreviewPane()->findChild<CPreviewBase *>();
        files.SelectFile(chosen);
        pressSubmit(files);
    });
    EXPECT_EQ(TemplateBrowse(nullptr, nullptr, path), 1);
    EXPECT_EQ(path, chosen);
    EXPECT_TRUE(previewShown) << "the chart preview takes the pane's place";
}

TEST_F(FileDialog, ThumbnailsAreReadOffTheUserInterfaceThreadAndShownWhenReady)
{
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    const QString path = folder.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(picture.save(path));
    const QString words = write(QStringLiteral("notes.txt"));
    CZTFileDialog dialog(true, {}, {}, 0, kFilter, nullptr, 0);
    dialog.SetInitialFolder(folder.path());
    dialog.show();
    sendCommand(&dialog, nmCommand::kFileViewThumbnails);
    ASSERT_EQ(dialog.ViewMode(), int(CZTFileDialog::vmThumbnails));
    CFileThumbnailModel *model = dialog.ThumbnailModel();
    ASSERT_TRUE(model->IsThumbnails());
    const QModelIndex shown = model->mapFromSource(dialog.FileModel()->index(path));
    const QModelIndex text = model->mapFromSource(dialog.FileModel()->index(words));
    model->data(shown, Qt::DecorationRole);
    model->data(text, Qt::DecorationRole);
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return !model->Thumbnail(path).isNull(); }));
    EXPECT_EQ(model->Thumbnail(path).size(), QSize(96, 48)) << "scaled down, proportions kept";
    zt::test::pumpEventsUntil([] { return false; }, 100);
    EXPECT_TRUE(model->Thumbnail(words).isNull()) << "a file that is no picture keeps its icon";
    sendCommand(&dialog, nmCommand::kFileViewList);
    EXPECT_FALSE(model->IsThumbnails());
}

TEST_F(FileDialog, F1OpensTheDialogsHelpTopic)
{
    CRecordingHelpService help;
    CZTFileDialog open(true, {}, {}, 0, kFilter, nullptr, 0);
    open.show();
    QTest::keyClick(&open, Qt::Key_F1);
    CZTFileDialog save(false, {}, {}, 0, kFilter, nullptr, 0);
    save.SetHelpId(0);
    save.show();
    QTest::keyClick(&save, Qt::Key_F1);
    EXPECT_EQ(help.asked, (std::vector<std::string>{"topic 140", "topic 2"}));
}

} // namespace kvx::test::FileDialogTest
