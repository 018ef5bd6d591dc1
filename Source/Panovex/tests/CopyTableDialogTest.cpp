// "Select Fields": the lists and buttons as the user meets them (fields moved, reordered, the
// controls enabled by what is chosen), acceptance taking the choices (the reporting
// relationship switched off empties the manager field, the target kept for a spreadsheet), the
// last target remembered, table templates written and read back (ours in UTF-8, older ones in
// the code page or UTF-8 without a mark), the immediate mode that never shows the dialog, and
// the push-data mode.

#include "Common/TestSupport/RecordingPrompter.h"
#include "ExtViewTestSupport.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Lists/DragList.h"
#include "Panovex/Sorting/SortDlg.h"
#include "Panovex/TableExport/CopyTableDlg.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Profile/Profile.h"
#include "Platform/Registry/AppProfile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace kvx::test::CopyTableDialogTest {

/// A file dialog that confirms the path it is given.
class CChosenFile final : public IFileDialog
{
public:
    explicit CChosenFile(QString path)
        : m_path(std::move(path))
    {}
    void SetInitialFolder(const QString &) override {}
    void SetFilterIndex(int) override {}
    void SetTitle(const QString &) override {}
    void SetPreview(IPreview *) override {}
    void SetSubmitTitle(const QString &) override {}
    void SetHelpId(int) override {}
    void SetSaveTypeManager(ISaveTypeManager *) override {}
    QDialog *Dialog() override { return &m_dialog; }
    bool IsUrl() const override { return false; }
    QString Url() const override { return {}; }
    QString PathName() const override { return m_path; }
    int FileType() const override { return 0; }
    int SaveType() const override { return 0; }
    bool CanKeepFolder() const override { return false; }
    unsigned int ErrorCode() const override { return 0; }

private:
    QString m_path;
    QDialog m_dialog;
};

class CChosenFiles final : public IFileDialogFactory
{
public:
    CChosenFiles() { m_former = setFileDialogFactory(this); }
    ~CChosenFiles() override { setFileDialogFactory(m_former); }
    std::unique_ptr<IFileDialog> CreateFileDialog(const SFileDialogSpec &) override
    {
        return std::make_unique<CChosenFile>(path);
    }
    std::unique_ptr<IPreview> CreateChartPreview(XChartApp *) override { return nullptr; }
    bool GetRecentPath(int, QString &) override { return false; }
    void SaveRecentPath(int, const QString &) override {}
    QString path;

private:
    IFileDialogFactory *m_former = nullptr;
};

class CopyTableDialog : public ::testing::Test
{
protected:
    CopyTableDialog()
    {
        zt::platform::setProfileRegistryKey("Veltrane", "Zentrel Tests");
        zt::platform::deleteProfileEntry(QString::fromLatin1(CCopyTableDlg::kProfileSection),
                                         QStringLiteral("ExportType"));
    }
    ~CopyTableDialog() override { zt::platform::setProfileRegistryKey({}, {}); }
    static QAbstractButton *button(const CCopyTableDlg &dialog, int id)
    {
        return static_cast<QAbstractButton *>(dialog.Control(id));
    }
    static void click(const CCopyTableDlg &dialog, int id)
    {
        QAbstractButton *pressed = button(dialog, id);
        QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(6, pressed->height() / 2));
    }
    /// Selects the rows `rows` of `list` alone.
    static void select(CDragList *list, std::initializer_list<int> rows)
    {
        list->SelectRows(std::vector<int>(rows));
    }

    CExtViewChart shown{12};
    QTemporaryDir folder;
};

TEST_F(CopyTableDialog, FieldsMoveBetweenTheListsAndTheControlsFollowWhatIsChosen)
{
    CCopyTableInfo info(shown.project.Get());
    info.m_fields = {QStringLiteral("Title"), QStringLiteral("No longer a field")};
    info.m_basedOn = QStringLiteral("surname");
    CCopyTableDlg dialog(&info, 72, nullptr, 0);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Fields"));
    EXPECT_EQ(dialog.ExportList()->Texts(), QStringList{QStringLiteral("Title")})
        << "a name the project does not have is dropped";
    EXPECT_EQ(dialog.AvailableList()->GetItemCount(), 19);
    EXPECT_EQ(dialog.BasedOnList()->currentText(), QStringLiteral("Surname"));
    EXPECT_EQ(dialog.ExportToList()->currentIndex(), CCopyTableInfo::TARGET_FILE)
        << "without a stored choice: a file";
    EXPECT_TRUE(info.m_keyChoices.contains(CCopyTableInfo::HierarchyOrderKey()));

    click(dialog, CCopyTableDlg::kRemoveAll);
    EXPECT_EQ(dialog.ExportList()->GetItemCount(), 0);
    for (int id : {int(zt::platform::IDOK), CCopyTableDlg::kReporting, CCopyTableDlg::kBasedOnChoice,
                   CCopyTableDlg::kPositionIds, CCopyTableDlg::kBasedOnList, CCopyTableDlg::kRemove,
                   CCopyTableDlg::kRemoveAll, CCopyTableDlg::kMoveUp})
        EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id << " without fields to export";

    // First name, Surname, Department in the export list; Department moved to the top.
    // ("Title", removed, went to the end of the available fields.)
    EXPECT_EQ(dialog.AvailableList()->Texts().back(), QStringLiteral("Title"));
    select(dialog.AvailableList(), {0, 1, 2});
    click(dialog, CCopyTableDlg::kAdd);
    EXPECT_EQ(dialog.ExportList()->Texts(),
              (QStringList{QStringLiteral("First name"), QStringLiteral("Surname"),
                           QStringLiteral("Department")}));
    select(dialog.ExportList(), {2});
    click(dialog, CCopyTableDlg::kMoveUp);
    click(dialog, CCopyTableDlg::kMoveUp);
    click(dialog, CCopyTableDlg::kMoveUp); // already at the top
    select(dialog.ExportList(), {1, 2});
    click(dialog, CCopyTableDlg::kMoveDown); // the last stays, the one above it too
    EXPECT_EQ(dialog.ExportList()->Texts(),
              (QStringList{QStringLiteral("Department"), QStringLiteral("First name"),
                           QStringLiteral("Surname")}));
    EXPECT_TRUE(dialog.Control(zt::platform::IDOK)->isEnabled());
    EXPECT_TRUE(dialog.Control(CCopyTableDlg::kBasedOnList)->isEnabled());
    click(dialog, CCopyTableDlg::kPositionIds);
    EXPECT_FALSE(dialog.Control(CCopyTableDlg::kBasedOnList)->isEnabled())
        << "generated ids need no manager field";
    click(dialog, CCopyTableDlg::kReporting);
    EXPECT_FALSE(dialog.Control(CCopyTableDlg::kPositionIds)->isEnabled());

    dialog.ExportToList()->setCurrentIndex(CCopyTableInfo::TARGET_CLIPBOARD);
    click(dialog, zt::platform::IDOK);
    EXPECT_EQ(info.m_fields, dialog.ExportList()->Texts());
    EXPECT_TRUE(info.m_basedOn.isEmpty()) << "the reporting relationship is off";
    EXPECT_EQ(info.m_target, CCopyTableInfo::TARGET_CLIPBOARD);
    EXPECT_EQ(info.m_reportingKind, CCopyTableInfo::reportsToRowNumbers);
    EXPECT_EQ(zt::platform::getProfileInt(QString::fromLatin1(CCopyTableDlg::kProfileSection),
                                          QStringLiteral("ExportType"), -5),
              CCopyTableInfo::TARGET_CLIPBOARD);

    // The next dialog starts on the target the user chose last.
    CCopyTableInfo next(shown.project.Get());
    CCopyTableDlg again(&next, 72, nullptr, 0);
    again.show();
    EXPECT_EQ(again.ExportToList()->currentIndex(), CCopyTableInfo::TARGET_CLIPBOARD);
    again.reject();
}

TEST_F(CopyTableDialog, ASpreadsheetTargetKeepsItsTargetAndTheScopeFollowsTheSelection)
{
    CCopyTableInfo info(shown.project.Get());
    info.m_target = CCopyTableInfo::TARGET_EXCEL;
    info.m_fields = {QStringLiteral("Surname")};
    info.m_scope = CSortInfoExt::scopeSelection;
    info.m_noPositionsSelected = true;
    CCopyTableDlg dialog(&info, 72, nullptr, 0);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Send to Excel"));
    EXPECT_EQ(dialog.ExportToList()->currentIndex(), -1);
    EXPECT_FALSE(dialog.ExportToList()->isEnabled());
    EXPECT_FALSE(dialog.Control(CCopyTableDlg::kSelection)->isEnabled());
    EXPECT_TRUE(button(dialog, CCopyTableDlg::kActiveSubChart)->isChecked())
        << "the selection without selected boxes becomes the active sub-chart";
    click(dialog, zt::platform::IDOK);
    EXPECT_EQ(info.m_target, CCopyTableInfo::TARGET_EXCEL);
    EXPECT_EQ(info.m_scope, CSortInfoExt::scopeSubChart);

    CCopyTableInfo fixed(shown.project.Get());
    fixed.m_scope = CSortInfoExt::scopeFixed;
    fixed.m_fields = {QStringLiteral("Surname")};
    CCopyTableDlg locked(&fixed, 72, nullptr, 0);
    locked.show();
    EXPECT_TRUE(button(locked, CCopyTableDlg::kSelection)->isChecked());
    for (int id : {CCopyTableDlg::kEntireChart, CCopyTableDlg::kActiveSubChart, CCopyTableDlg::kSelection})
        EXPECT_FALSE(locked.Control(id)->isEnabled());
    click(locked, zt::platform::IDOK);
    EXPECT_EQ(fixed.m_scope, CSortInfoExt::scopeFixed);
}

TEST_F(CopyTableDialog, ATemplateWrittenAndReadBackGivesTheSameChoices)
{
    ASSERT_TRUE(folder.isValid());
    CChosenFiles files;
    files.path = folder.filePath(QStringLiteral("people.ztt"));
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shownDialog) { shownDialog.accept(); }); // the file dialogs
    CCopyTableInfo info(shown.project.Get());
    info.m_fields = {QStringLiteral("Team"), QStringLiteral("Surname")};
    info.m_basedOn = QStringLiteral("Employee number");
    info.m_headers = true;
    info.m_scope = CSortInfoExt::scopeSubChart;
    info.setStrInfo(0, QStringLiteral("Department"), false);
    info.setStrInfo(1, CCopyTableInfo::ManagerKey(), true);
    {
        CCopyTableDlg dialog(&info, 72, nullptr, 0);
        dialog.show();
        click(dialog, CCopyTableDlg::kSaveTemplate);
        dialog.reject();
    }
    using zt::platform::readProfileString;
    EXPECT_EQ(readProfileString(files.path, "metadata", "format"), QStringLiteral("CF_UTF8"));
    EXPECT_EQ(readProfileString(files.path, "metadata", "reporting"), QStringLiteral("1"));
    EXPECT_EQ(readProfileString(files.path, "keyorders", "order1"), QStringLiteral("Descending"));
    EXPECT_TRUE(readProfileString(files.path, "keyorders", "key3").isEmpty());

    CCopyTableInfo read(shown.project.Get());
    CCopyTableDlg dialog(&read, 72, nullptr, 0);
    dialog.show();
    click(dialog, CCopyTableDlg::kOpenTemplate);
    EXPECT_EQ(read.m_sortKeys[0], QStringLiteral("Department")) << "the keys at once";
    EXPECT_FALSE(read.m_ascending[0]);
    EXPECT_EQ(read.m_sortKeys[1], CCopyTableInfo::ManagerKey());
    click(dialog, zt::platform::IDOK);
    EXPECT_EQ(read.m_fields, info.m_fields);
    EXPECT_EQ(read.m_basedOn, info.m_basedOn);
    EXPECT_TRUE(read.m_headers);
    EXPECT_EQ(read.m_scope, CSortInfoExt::scopeSubChart);

    // Written with the relationship off: no "reporting" key, and reading switches it off.
    CCopyTableInfo off(shown.project.Get());
    off.m_fields = {QStringLiteral("Surname")};
    {
        CCopyTableDlg writer(&off, 72, nullptr, 0);
        writer.show();
        click(writer, CCopyTableDlg::kSaveTemplate);
        writer.reject();
    }
    EXPECT_TRUE(readProfileString(files.path, "metadata", "reporting").isEmpty());
    CCopyTableDlg reader(&read, 72, nullptr, 0);
    reader.show();
    ASSERT_TRUE(button(reader, CCopyTableDlg::kReporting)->isChecked());
    click(reader, CCopyTableDlg::kOpenTemplate);
    EXPECT_FALSE(button(reader, CCopyTableDlg::kReporting)->isChecked());
    reader.reject();
}

TEST_F(CopyTableDialog, OlderTemplatesInTheCodePageOrUtf8WithoutAMarkRead)
{
    ASSERT_TRUE(folder.isValid());
    CChosenFiles files;
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shownDialog) { shownDialog.accept(); });
    const QString field = QStringLiteral("Räume");
    {
        CDoingScope step(shown.project.Get());
        XPtr<XChFieldDef> made;
        shown.project->NewFieldDef(&made, -1);
        auto *def = dynamic_cast<CFieldDef *>(made.Get());
        ASSERT_NE(def, nullptr);
        const std::int32_t schema = 1;
        def->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant name;
        name.SetText(field);
        def->SetValue(name);
    }
    const struct
    {
        const char *format;
        QByteArray value;
        const char *apply;
        int scope;
    } cases[] = {
        {"CF_TEXT", zt::platform::unicodeToAnsi(field), "2", CSortInfoExt::scopeSubChart},
        {"cf_utf8", field.toUtf8(), "0", CSortInfoExt::scopeChart},
    };
    for (const auto &c : cases) {
        files.path = folder.filePath(QStringLiteral("%1.ztt").arg(QString::fromLatin1(c.format)));
        QFile file(files.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[metadata]\r\nformat=" + QByteArray(c.format) + "\r\nnumLabels=2\r\napply=" +
                   c.apply + "\r\n[labels]\r\nlabel1=" + c.value + "\r\nlabel2=Unknown\r\n");
        file.close();
        CCopyTableInfo read(shown.project.Get());
        read.m_noPositionsSelected = true;
        CCopyTableDlg dialog(&read, 72, nullptr, 0);
        dialog.show();
        click(dialog, CCopyTableDlg::kOpenTemplate);
        EXPECT_EQ(dialog.ExportList()->Texts(), QStringList{field}) << c.format;
        click(dialog, zt::platform::IDOK);
        EXPECT_EQ(read.m_scope, c.scope) << c.format;
    }
}

TEST_F(CopyTableDialog, TheImmediateModeNeverShowsAndThePushDataModeFixesScopeAndTarget)
{
    zt::test::RecordingPrompter prompter;
    CCopyTableInfo info(shown.project.Get());
    info.m_mode = CCopyTableInfo::modeImmediate;
    info.m_fields = {QStringLiteral("Team"), QStringLiteral("Surname")};
    EXPECT_EQ(info.doCopyTableDlgModal(nullptr, 0), zt::platform::IDOK);
    EXPECT_EQ(prompter.ModalRuns(), 0);
    QStringList every{QStringLiteral("Team"), QStringLiteral("Surname")};
    for (const QString &name : info.m_allFields)
        if (!every.contains(name))
            every << name;
    EXPECT_EQ(info.m_fields, every);

    CCopyTableInfo push(shown.project.Get());
    push.m_mode = CCopyTableInfo::modePushData;
    push.m_fields = {QStringLiteral("Surname")};
    push.m_scope = CSortInfoExt::scopeSubChart;
    QString sortTitle;
    prompter.OnModal([&](QDialog &shownDialog) {
        if (auto *sort = dynamic_cast<CSortDlg *>(&shownDialog)) {
            sortTitle = sort->windowTitle();
            sort->reject();
            return;
        }
        auto &dialog = dynamic_cast<CCopyTableDlg &>(shownDialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Push Data Select Fields"));
        EXPECT_EQ(dialog.ExportToList()->currentText(), QStringLiteral("File"));
        EXPECT_FALSE(dialog.ExportToList()->isEnabled());
        EXPECT_FALSE(dialog.Control(CCopyTableDlg::kActiveSubChart)->isEnabled());
        EXPECT_EQ(button(dialog, zt::platform::IDOK)->text(), QStringLiteral("OK"));
        click(dialog, CCopyTableDlg::kSort);
        click(dialog, zt::platform::IDOK);
    });
    EXPECT_EQ(push.doCopyTableDlgModal(nullptr, 0), zt::platform::IDOK);
    EXPECT_EQ(sortTitle, QStringLiteral("Push Data Sort"));
    EXPECT_EQ(push.m_scope, CSortInfoExt::scopeChart);
    EXPECT_EQ(push.m_target, CCopyTableInfo::TARGET_NONE) << "push data keeps its target";

    CCopyTableInfo none(nullptr);
    EXPECT_EQ(none.doCopyTableDlgModal(nullptr, 0), zt::platform::IDCANCEL) << "no fields: no dialog";
}

TEST_F(CopyTableDialog, AFieldDraggedInTheExportListKeepsItsNewPlaceAndTheButtonsStillMoveIt)
{
    CCopyTableInfo info(shown.project.Get());
    info.m_fields = {QStringLiteral("First name"), QStringLiteral("Surname"),
                     QStringLiteral("Title"), QStringLiteral("Department")};
    CCopyTableDlg dialog(&info, 72, nullptr, 0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CDragList *list = dialog.ExportList();
    ASSERT_EQ(list->Texts(), info.m_fields);
    auto rowPoint = [list](int row) {
        QRect area;
        list->GetItemRect(row, &area, 0);
        return QPoint(area.left() + 20, area.center().y());
    };
    // The first field pressed and dragged onto the fourth.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowPoint(0));
    for (int row = 1; row <= 3; ++row) {
        QTest::mouseMove(list->viewport(), rowPoint(row));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowPoint(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->Texts(), (QStringList{QStringLiteral("Surname"), QStringLiteral("Title"),
                                          QStringLiteral("Department"), QStringLiteral("First name")}));
    EXPECT_EQ(list->SelectedRows(), std::vector<int>{3});
    EXPECT_TRUE(dialog.Control(CCopyTableDlg::kMoveUp)->isEnabled()) << "the dropped row is chosen";
    click(dialog, CCopyTableDlg::kMoveUp);
    EXPECT_EQ(list->Texts(), (QStringList{QStringLiteral("Surname"), QStringLiteral("Title"),
                                          QStringLiteral("First name"), QStringLiteral("Department")}));
    dialog.ExportToList()->setCurrentIndex(CCopyTableInfo::TARGET_CLIPBOARD);
    click(dialog, zt::platform::IDOK);
    EXPECT_EQ(info.m_fields, list->Texts());
}

} // namespace kvx::test::CopyTableDialogTest
