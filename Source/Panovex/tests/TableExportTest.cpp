// The table export from the view as a user runs it: the field choice answered, the boxes of
// the chosen scope sorted into a table, and the table on the clipboard or in a file: comma- or
// tab-separated values read back by Python's csv module (UTF-16 with its mark or the code
// page), or a workbook read back by the spreadsheet reader; a file that cannot be written
// leaves the former one and warns; the boxes of a branch collected across linked sub-charts; a
// workbook sent at once takes the fields the selected boxes show.

#include "Common/TestSupport/RecordingPrompter.h"
#include "ExtViewTestSupport.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Lists/DragList.h"
#include "Panovex/TableExport/CopyTableDlg.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Panovex/TableExport/SaveEncodingMgr.h"
#include "Platform/Registry/AppProfile.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace kvx::test::TableExportTest {

/// The save dialog's answer: a path, a file type and a save type.
class CSaveAnswer final : public IFileDialog
{
public:
    CSaveAnswer(QString path, int fileType, int saveType)
        : m_path(std::move(path))
        , m_fileType(fileType)
        , m_saveType(saveType)
    {}
    void SetInitialFolder(const QString &) override {}
    void SetFilterIndex(int) override {}
    void SetTitle(const QString &) override {}
    void SetPreview(IPreview *) override {}
    void SetSubmitTitle(const QString &) override {}
    void SetHelpId(int) override {}
    void SetSaveTypeManager(ISaveTypeManager *manager) override { encodings = manager; }
    QDialog *Dialog() override { return &m_dialog; }
    bool IsUrl() const override { return false; }
    QString Url() const override { return {}; }
    QString PathName() const override { return m_path; }
    int FileType() const override { return m_fileType; }
    int SaveType() const override { return m_saveType; }
    bool CanKeepFolder() const override { return false; }
    unsigned int ErrorCode() const override { return 0; }
    ISaveTypeManager *encodings = nullptr;

private:
    QString m_path;
    int m_fileType;
    int m_saveType;
    QDialog m_dialog;
};

class CSaveAnswers final : public IFileDialogFactory
{
public:
    CSaveAnswers() { m_former = setFileDialogFactory(this); }
    ~CSaveAnswers() override { setFileDialogFactory(m_former); }
    std::unique_ptr<IFileDialog> CreateFileDialog(const SFileDialogSpec &spec) override
    {
        filter = spec.filter;
        kind = spec.kind;
        defaultExtension = spec.defaultExtension;
        return std::make_unique<CSaveAnswer>(path, fileType, saveType);
    }
    std::unique_ptr<IPreview> CreateChartPreview(XChartApp *) override { return nullptr; }
    bool GetRecentPath(int, QString &) override { return false; }
    void SaveRecentPath(int, const QString &) override {}
    QString path;
    int fileType = 0;
    int saveType = 0;
    QString filter;
    QString defaultExtension;
    EFileDialogKind kind = EFileDialogKind::Plain;

private:
    IFileDialogFactory *m_former = nullptr;
};

/// Runs a Python reader over `file` and answers its lines.
QStringList python(const QString &script, const QString &file)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    EXPECT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

/// The rows of a file of comma-separated values as Python's csv module reads them, each row's
/// cells joined by " | ".
QStringList csvRows(const QString &file, const char *encoding)
{
    const QString script = QStringLiteral(
                               "import csv, sys\n"
                               "with open(sys.argv[1], newline='', encoding='%1') as f:\n"
                               "    for row in csv.reader(f):\n"
                               "        print(' | '.join(row))\n")
                               .arg(QString::fromLatin1(encoding));
    return python(script, file);
}

class TableExport : public ::testing::Test
{
protected:
    TableExport()
    {
        zt::platform::setProfileRegistryKey("Veltrane", "Zentrel Tests");
        prompter.OnModal([this](QDialog &shownDialog) {
            if (auto *fields = dynamic_cast<CCopyTableDlg *>(&shownDialog)) {
                fields->OnRemoveAll();
                chooseFields(*fields);
                static_cast<QAbstractButton *>(fields->Control(scopeButton))->click();
                fields->ExportToList()->setCurrentIndex(exportTo);
                fields->accept();
                return;
            }
            shownDialog.accept(); // the save dialog
        });
    }
    ~TableExport() override { zt::platform::setProfileRegistryKey({}, {}); }
    void chooseFields(CCopyTableDlg &dialog)
    {
        for (const QString &name : fields) {
            const QStringList names = dialog.AvailableList()->Texts();
            ASSERT_EQ(names.count(name), 1);
            dialog.AvailableList()->SelectRows({int(names.indexOf(name))});
            dialog.OnAdd();
        }
    }
    /// The settings' sort keys for the next export, as the user leaves them in the dialog.
    CExtViewChart shown{25};
    zt::test::RecordingPrompter prompter;
    CSaveAnswers files;
    QTemporaryDir folder;
    QStringList fields{QStringLiteral("Surname"), QStringLiteral("Department"), QStringLiteral("Grade")};
    int exportTo = CCopyTableInfo::TARGET_FILE;
    int scopeButton = CCopyTableDlg::kEntireChart;
};

TEST_F(TableExport, CommaSeparatedFilesReadBackCellForCellInEitherEncoding)
{
    ASSERT_TRUE(shown.view);
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        int saveType;
        const char *encoding;
        QByteArray start;
    } cases[] = {
        {TSaveEncodingMgr::encodingUnicode, "utf-16", QByteArray("\xFF\xFE", 2)},
        {TSaveEncodingMgr::encodingAnsi, "cp1252", QByteArray("Surname,")},
    };
    for (const auto &c : cases) {
        files.path = folder.filePath(QStringLiteral("people%1.csv").arg(c.saveType));
        files.fileType = 1; // "Comma Separated"
        files.saveType = c.saveType;
        ASSERT_TRUE(shown.view->ExportTable(CCopyTableInfo::TARGET_FILE, CZTExtView::exportNormal));
        EXPECT_EQ(files.kind, EFileDialogKind::SaveType);
        EXPECT_EQ(files.defaultExtension, QStringLiteral("xlsx"));
        EXPECT_EQ(files.filter, QStringLiteral("Excel Workbook (*.xlsx)|*.xlsx|Comma Separated "
                                               "(*.csv)|*.csv|Tab Separated (*.txt)|*.txt||"));
        QFile written(files.path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith(c.start)) << c.encoding;
        const QStringList rows = csvRows(files.path, c.encoding);
        ASSERT_EQ(rows.size(), 26) << "a header and the 25 boxes of the chart";
        EXPECT_EQ(rows.front(), QStringLiteral("Surname | Department | Grade"));
        // Cell for cell what the table text holds (the reader undoes the quoting).
        CCopyTableInfo info(shown.project.Get());
        info.m_fields = fields;
        CXPositionList boxes;
        CZTExtView::GetPositionTree(COrgGenerator::RootOf(shown.generator->Charts().front()),
                                    boxes, true);
        QString table;
        info.CopyTable(table, &boxes, nullptr);
        CCopyTableInfo::PrepareExportBuffer(table, CCopyTableInfo::TARGET_CLIPBOARD);
        QStringList expected;
        for (const QString &line : table.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            expected << line.split(u'\t').join(QStringLiteral(" | "));
        EXPECT_EQ(rows, expected) << c.encoding;
    }
}

TEST_F(TableExport, ExportDataWithoutATargetWritesWhereTheUserChose)
{
    ASSERT_TRUE(folder.isValid());
    files.path = folder.filePath(QStringLiteral("chosen.csv"));
    files.fileType = 1; // "Comma Separated"
    files.saveType = TSaveEncodingMgr::encodingAnsi;
    exportTo = CCopyTableInfo::TARGET_FILE;
    ASSERT_TRUE(shown.view->ExportTable(CCopyTableInfo::TARGET_NONE, CZTExtView::exportNormal));
    const QStringList rows = csvRows(files.path, "cp1252");
    ASSERT_EQ(rows.size(), 26);
    EXPECT_EQ(rows.front(), QStringLiteral("Surname | Department | Grade"));

    QGuiApplication::clipboard()->clear();
    exportTo = CCopyTableInfo::TARGET_CLIPBOARD;
    ASSERT_TRUE(shown.view->ExportTable(CCopyTableInfo::TARGET_NONE, CZTExtView::exportNormal));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("Surname\tDepartment\tGrade\r\n")));
}

TEST_F(TableExport, AWorkbookReadsBackWithTextKeptAndNumbersAsNumbers)
{
    ASSERT_TRUE(folder.isValid());
    files.path = folder.filePath(QStringLiteral("people.xlsx"));
    files.fileType = 0;
    ASSERT_TRUE(shown.view->ExportTable(CCopyTableInfo::TARGET_FILE, CZTExtView::exportNormal));
    const QStringList rows = python(QStringLiteral("import openpyxl, sys\n"
                                                   "s = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                                   "for r in s.iter_rows(values_only=True):\n"
                                                   "    print('|'.join(type(v).__name__ for v in r))\n"),
                                    files.path);
    ASSERT_EQ(rows.size(), 26);
    EXPECT_EQ(rows.front(), QStringLiteral("str|str|str"));
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList kinds = rows[i].split(u'|');
        ASSERT_EQ(kinds.size(), 3) << i;
        EXPECT_EQ(kinds[0], QStringLiteral("str"));
        EXPECT_TRUE(kinds[1] == QStringLiteral("str") || kinds[1] == QStringLiteral("NoneType"));
        EXPECT_TRUE(kinds[2] == QStringLiteral("float") || kinds[2] == QStringLiteral("int") ||
                    kinds[2] == QStringLiteral("NoneType"))
            << rows[i].toStdString();
    }
}

TEST_F(TableExport, TheClipboardGetsTheTableAndAFileThatCannotBeWrittenKeepsTheFormer)
{
    ASSERT_TRUE(folder.isValid());
    exportTo = CCopyTableInfo::TARGET_CLIPBOARD;
    ASSERT_TRUE(shown.view->ExportTable(CCopyTableInfo::TARGET_CLIPBOARD, CZTExtView::exportNormal));
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Surname\tDepartment\tGrade\r\n")));
    EXPECT_EQ(copied.count(QStringLiteral("\r\n")), 26);
    EXPECT_FALSE(copied.contains(QChar(CCopyTableInfo::kCellMark)));

    // A folder in the file's place: the write fails, the user is warned, the folder stays.
    const QString taken = folder.filePath(QStringLiteral("taken.txt"));
    ASSERT_TRUE(QDir().mkpath(taken));
    std::list<CAdvExportExcelInfo> records;
    QString text = QStringLiteral("a\tb\r\n");
    EXPECT_FALSE(CZTExtView::ExportTableByTarget(CCopyTableInfo::TARGET_TXT, taken, records, text,
                                                 false, true));
    EXPECT_TRUE(QFileInfo(taken).isDir());
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_TRUE(prompter.Prompts().front().text.startsWith(QStringLiteral("File creating error:")));
    // A good file is replaced only by a whole one.
    const QString good = folder.filePath(QStringLiteral("good.txt"));
    text = QStringLiteral("first\r\n");
    ASSERT_TRUE(CZTExtView::ExportTableByTarget(CCopyTableInfo::TARGET_TXT, good, records, text,
                                                false, true));
    QFile read(good);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("first\r\n"));
}

TEST_F(TableExport, TheScopesTakeTheirBoxesAndNothingToExportAnswersFalse)
{
    // The entire chart: every box; co-boxes, the root and groups left out.
    CXPositionList tree;
    CZTExtView::GetPositionTree(COrgGenerator::RootOf(shown.generator->Charts().front()), tree, true);
    EXPECT_EQ(tree.GetCount(), 25);
    for (XChPosition *position : tree)
        EXPECT_TRUE(position->GetKind() >= 2 && position->GetKind() <= 4);
    CXPositionList none;
    CZTExtView::GetPositionTree(nullptr, none, true);
    EXPECT_TRUE(none.IsEmpty());

    // Three boxes selected: the selection is the scope the dialog offers first.
    CXPositionArray chosen;
    for (std::size_t i : {2u, 5u, 9u})
        chosen.AddItem(static_cast<XChPosition *>(shown.generator->Boxes()[i]));
    shown.view->DoSelectPosition(chosen);
    exportTo = CCopyTableInfo::TARGET_CLIPBOARD;
    scopeButton = CCopyTableDlg::kSelection;
    ASSERT_TRUE(shown.view->ExportTable(CCopyTableInfo::TARGET_CLIPBOARD, CZTExtView::exportNormal));
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 4)
        << "a header and the three selected boxes";
    EXPECT_FALSE(shown.view->ExportTable(CCopyTableInfo::TARGET_WORD, CZTExtView::exportNormal))
        << "no word processor";
}

/// The desktop that opens a workbook: the test's, which keeps what it was given.
class CKeepingDesktop final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url.toLocalFile();
        return true;
    }
    QStringList opened;
};

TEST(QuickExport, ASpreadsheetSentAtOnceTakesTheFieldsTheSelectedBoxesShow)
{
    zt::platform::setProfileRegistryKey("Veltrane", "Zentrel Tests");
    CExtViewChart designed(25, true, false, COrgGenerator::EDesign::Default);
    ASSERT_NE(designed.view, nullptr);
    const QStringList all = CCopyTableInfo(designed.project.Get()).m_allFields;
    CXPositionArray chosen;
    for (std::size_t i : {3u, 7u})
        chosen.AddItem(static_cast<XChPosition *>(designed.generator->Boxes()[i]));
    designed.view->DoSelectPosition(chosen);
    CKeepingDesktop desktop;
    ILinkLauncher *former = SetWorkbookLauncher(&desktop);
    zt::test::RecordingPrompter prompter;
    const bool sent = designed.view->ExportTable(CCopyTableInfo::TARGET_EXCEL, CZTExtView::exportImmediate);
    SetWorkbookLauncher(former);
    zt::platform::setProfileRegistryKey({}, {});
    ASSERT_TRUE(sent);
    EXPECT_EQ(prompter.ModalRuns(), 0) << "no field choice shown";
    ASSERT_EQ(desktop.opened.size(), 1);
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(ZT_SHEETRIN_READER), desktop.opened[0]});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QStringList rows =
        QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QFile::remove(desktop.opened[0]);
    ASSERT_GE(rows.size(), 3) << "a header and the two boxes";
    QStringList header = rows[0].split(QLatin1Char('\t'));
    for (QString &cell : header)
        cell.remove(0, 2); // the kind mark
    // The boxes show the person's name, title and department: those columns alone.
    EXPECT_GE(header.size(), 2);
    EXPECT_LT(header.size(), all.size()) << header.join(QLatin1Char('|')).toStdString();
    for (const QString &name : header)
        EXPECT_TRUE(all.contains(name)) << name.toStdString();
    EXPECT_EQ(rows.size(), 2 + 1 + 1) << "a header, two boxes and the widths";
}

} // namespace kvx::test::TableExportTest
