// Save As › template in the program's own main window: the save dialog, opened on its template
// entry, writes the template into the folder the user names, and the template takes the kind
// of that folder: the user's templates folder a design template, its "Box", "Branch" and
// "View" folders a box, branch and view template, any other folder a design template.

#include "ProgramFrameTestSupport.h"
#include "ScopedDocuments.h"
#include "TemplateFolder.h"

#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/FileDialogs/SaveTypeDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::SaveAsTemplateProgramTest {

/// The user's documents folder is one of the test's own (out of the temporary folder) while
/// it lives.
/// What the engine reads back from a written file: its file type and template type; -2 each
/// when it does not open.
struct SReadBack
{
    int fileType = -2;
    int templateType = -2;
};

SReadBack readBack(XChartApp *host, const QString &path)
{
    XProject *read = nullptr;
    SReadBack back;
    if (XOpenProjectFile(&read, host, path.toStdWString().c_str(), -1, -1) != 0 || !read)
        return back;
    XPtr<XProject> project;
    project.Attach(read);
    if (auto *chart = dynamic_cast<XChProject *>(project.Get())) {
        if (XVersion *version = chart->GetVersion()) {
            back.fileType = version->GetFileType();
            back.templateType = version->GetTemplateType();
        }
        chart->ClearHistory(true, true);
    }
    return back;
}

class SaveAsTemplateProgram : public CProgramFrameFixture
{
protected:
    SaveAsTemplateProgram()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&m_factory);
    }
    ~SaveAsTemplateProgram() override { setFileDialogFactory(m_former); }
    void SetUp() override
    {
        ASSERT_TRUE(documents.IsValid());
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(ShowPage(0));
        frame->ActivateCurrentTab();
        QCoreApplication::processEvents();
    }
    /// Save As › template (the application menu's entry) with `name` typed in `target`; the
    /// entry the dialog showed on opening.
    int SaveAsTemplate(const QString &target, const QString &name)
    {
        int shown = -1;
        prompter.OnModal([&](QDialog &opened) {
            auto &dialog = dynamic_cast<CSaveTypeDialog &>(opened);
            shown = dialog.FileTypeBox()->currentIndex();
            dialog.NavigatePath(target);
            QLineEdit *edit = dialog.FileNameBox()->lineEdit();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, name);
            QTest::mouseClick(dialog.SubmitButton(), Qt::LeftButton, {}, QPoint(10, 10));
            QApplication::processEvents();
        });
        main->SendCommand(nmCommand::kSaveAsTemplate);
        QCoreApplication::processEvents();
        return shown;
    }

    CScopedDocuments documents{QStringLiteral("save-as-template")};

private:
    CZTFileDialogFactory m_factory;
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(SaveAsTemplateProgram, ATemplateSavedIntoAFolderTakesTheKindOfThatFolder)
{
    struct Row
    {
        /// The user's templates folder of this kind; -1 a folder of the user's own.
        int folderKind;
        int templateType;
    };
    const Row rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, 0}};
    int number = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.folderKind);
        QString target;
        if (row.folderKind >= 0) {
            ASSERT_TRUE(app->GetUserTemplatesPath(row.folderKind, target, true));
        } else {
            target = QDir(documents.Path()).filePath(QStringLiteral("Plans"));
            ASSERT_TRUE(QDir().mkpath(target));
        }
        ASSERT_TRUE(target.startsWith(documents.Path())) << target.toStdString();
        const QString name = QStringLiteral("Look %1").arg(++number);
        const bool modified = document->IsModified();
        EXPECT_EQ(SaveAsTemplate(target, name), 1) << "the dialog opens on its template entry";
        const QString written = QDir(target).filePath(name + QStringLiteral(".ztxt"));
        ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
        const SReadBack back = readBack(app.get(), written);
        EXPECT_EQ(back.fileType, int(ftCurrentTemplate));
        EXPECT_EQ(back.templateType, row.templateType);
        // The chart is still the chart of its own file.
        EXPECT_EQ(document->GetPathName(), path);
        EXPECT_EQ(document->IsModified(), modified);
    }
}

} // namespace kvx::test::SaveAsTemplateProgramTest
