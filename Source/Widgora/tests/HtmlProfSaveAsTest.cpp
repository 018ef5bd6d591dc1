// The HTML page's "Save HTML profile as..." as the user meets it: the button asks where to
// save through the program's save dialog (here one that confirms the place the test gives,
// with the encoding picked in it), writes the chart's default template there in that encoding
// and shows the file's address as the template; a cancelled dialog writes nothing and leaves
// the template as it was.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Profile/HtmlProfileText.h"
#include "Panovex/TableExport/SaveEncodingMgr.h"
#include "Widgora/Profiles/HtmlProfDlg.h"
#include "Widgora/Profiles/ProfileDlg.h"
#include "Widgora/tests/ProfileTestChart.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

/// A save dialog that answers the place and the save type the test gives.
class CChosenPlace final : public IFileDialog
{
public:
    CChosenPlace(QString path, int saveType)
        : m_path(std::move(path))
        , m_saveType(saveType)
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
    int SaveType() const override { return m_saveType; }
    bool CanKeepFolder() const override { return false; }
    unsigned int ErrorCode() const override { return 0; }

private:
    QString m_path;
    int m_saveType;
    QDialog m_dialog;
};

class CChosenPlaces final : public IFileDialogFactory
{
public:
    CChosenPlaces() { m_former = setFileDialogFactory(this); }
    ~CChosenPlaces() override { setFileDialogFactory(m_former); }
    std::unique_ptr<IFileDialog> CreateFileDialog(const SFileDialogSpec &spec) override
    {
        specs.push_back(spec);
        return std::make_unique<CChosenPlace>(path, saveType);
    }
    std::unique_ptr<IPreview> CreateChartPreview(XChartApp *) override { return nullptr; }
    bool GetRecentPath(int, QString &) override { return false; }
    void SaveRecentPath(int, const QString &) override {}

    QString path;
    int saveType = TSaveEncodingMgr::encodingAnsi;
    std::vector<SFileDialogSpec> specs;

private:
    IFileDialogFactory *m_former = nullptr;
};

class HtmlProfSaveAs : public ProfileTestChart
{
public:
    /// The dialog over a new HTML profile of the chart, shown offscreen.
    std::unique_ptr<CProfileDlg> Shown()
    {
        copy = XPtr<XProfile>(new XProfile(QStringLiteral("Page"), AsProject(), nullptr, false));
        copy->SetEditProfileType(XProfile::eHtml);
        auto dialog = std::make_unique<CProfileDlg>(copy.Get(), AsProject());
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    static QString Decoded(const QByteArray &bytes, bool unicode)
    {
        QStringDecoder decode(unicode ? QStringConverter::Utf16LE : QStringConverter::Latin1,
                              QStringConverter::Flag::Stateless);
        QString text = decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text.remove(QLatin1Char('\r'));
    }

    XPtr<XProfile> copy;
    QTemporaryDir folder;
};

TEST_F(HtmlProfSaveAs, TheButtonWritesTheChartsTemplateInTheEncodingChosenAndShowsItsAddress)
{
    QString expected;
    ASSERT_TRUE(g_fnGenerateHtmlProfileText(AsProject(), expected));
    // The chart's fields are in it, each as a reference.
    ASSERT_FALSE(Fields().empty());
    for (CFieldDef *field : Fields()) {
        const QString name = NameOf(static_cast<XObj *>(static_cast<XChFieldDef *>(field)));
        ASSERT_TRUE(expected.contains(QStringLiteral("[@") + name.toHtmlEscaped() +
                                      QStringLiteral("@]")))
            << name.toStdString();
    }
    const struct
    {
        int saveType;
        const char *file;
        QByteArray start;
    } rows[] = {{TSaveEncodingMgr::encodingUnicode, "unicode.html", QByteArray("\xFF\xFE", 2)},
                {TSaveEncodingMgr::encodingAnsi, "ansi.html", QByteArray("<html>")}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file);
        auto dialog = Shown();
        CHtmlProfDlg &page = *dialog->HtmlPage();
        CChosenPlaces places;
        places.path = folder.filePath(QString::fromLatin1(row.file));
        places.saveType = row.saveType;
        zt::test::RecordingPrompter prompter;
        prompter.OnModal([](QDialog &shown) { shown.accept(); });
        QTest::mouseClick(page.Button(CHtmlProfDlg::kSaveAsId), Qt::LeftButton);

        ASSERT_EQ(places.specs.size(), 1u) << "one save dialog";
        EXPECT_FALSE(places.specs[0].open);
        EXPECT_EQ(places.specs[0].kind, EFileDialogKind::SaveType);
        EXPECT_TRUE(prompter.Prompts().empty()) << "nothing to report";
        QFile written(places.path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        EXPECT_TRUE(bytes.startsWith(row.start));
        EXPECT_EQ(Decoded(bytes, row.saveType == TSaveEncodingMgr::encodingUnicode),
                  QString(expected).remove(QLatin1Char('\r')));
        EXPECT_EQ(page.TemplateEdit()->text(), QStringLiteral("file://") + places.path);
        EXPECT_TRUE(dialog->OkButton()->isEnabled()) << "the template written is the page's";
        EXPECT_TRUE(page.CommitPage());
        EXPECT_EQ(copy->m_strHtml, QStringLiteral("file://") + places.path);
    }
}

TEST_F(HtmlProfSaveAs, ACancelledSaveDialogWritesNothingAndKeepsTheTemplate)
{
    auto dialog = Shown();
    CHtmlProfDlg &page = *dialog->HtmlPage();
    page.TemplateEdit()->setText(QStringLiteral("file:///srv/kept.html"));
    CChosenPlaces places;
    places.path = folder.filePath(QStringLiteral("never.html"));
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) { shown.reject(); });
    QTest::mouseClick(page.Button(CHtmlProfDlg::kSaveAsId), Qt::LeftButton);
    EXPECT_EQ(places.specs.size(), 1u);
    EXPECT_FALSE(QFile::exists(places.path));
    EXPECT_EQ(page.TemplateEdit()->text(), QStringLiteral("file:///srv/kept.html"));
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace
} // namespace kvx::test
