// The file-dialog entry points over a scripted dialog factory: the dialog chosen, the initial
// folder (the record's before the remembered one), the remembered folders per slot, the retry
// with an empty name after a refused one, the help id, addresses, a choice too long for the
// buffer, and the template choice in the templates folder.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Utilities/AppFolders.h"

#include <gtest/gtest.h>

#include <QtWidgets/QDialog>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace kvx::test::FileDialogEntryTest {

/// What the user does in one dialog.
struct SAnswer
{
    bool confirm = true;
    QString path = {};
    bool isUrl = false;
    QString url = {};
    int fileType = 0;
    int saveType = 0;
    bool keepFolder = true;
    unsigned int error = 0;
};

/// What one dialog was made and set up with.
struct SShown
{
    SFileDialogSpec spec;
    std::optional<QString> initialFolder;
    int filterIndex = -99;
    QString title;
    IPreview *preview = nullptr;
    QString submitTitle;
    std::optional<int> helpId;
    ISaveTypeManager *saveTypeManager = nullptr;
};

class CScriptedDialog final : public IFileDialog
{
public:
    CScriptedDialog(SShown &shown, SAnswer answer)
        : m_shown(shown)
        , m_answer(std::move(answer))
    {}
    void SetInitialFolder(const QString &folder) override { m_shown.initialFolder = folder; }
    void SetFilterIndex(int index) override { m_shown.filterIndex = index; }
    void SetTitle(const QString &title) override { m_shown.title = title; }
    void SetPreview(IPreview *preview) override { m_shown.preview = preview; }
    void SetSubmitTitle(const QString &title) override { m_shown.submitTitle = title; }
    void SetHelpId(int id) override { m_shown.helpId = id; }
    void SetSaveTypeManager(ISaveTypeManager *manager) override
    {
        m_shown.saveTypeManager = manager;
    }
    QDialog *Dialog() override { return &m_dialog; }
    bool IsUrl() const override { return m_answer.isUrl; }
    QString Url() const override { return m_answer.url; }
    QString PathName() const override { return m_answer.path; }
    int FileType() const override { return m_answer.fileType; }
    int SaveType() const override { return m_answer.saveType; }
    bool CanKeepFolder() const override { return m_answer.keepFolder; }
    unsigned int ErrorCode() const override { return m_answer.error; }
    const SAnswer &Answer() const { return m_answer; }

private:
    SShown &m_shown;
    SAnswer m_answer;
    QDialog m_dialog;
};

class CChartPreview final : public IPreview
{};

/// The factory: dialogs answer from the script in turn; the remembered folders are a map.
class CScriptedFactory final : public IFileDialogFactory
{
public:
    CScriptedFactory() { m_former = setFileDialogFactory(this); }
    ~CScriptedFactory() override { setFileDialogFactory(m_former); }

    std::unique_ptr<IFileDialog> CreateFileDialog(const SFileDialogSpec &spec) override
    {
        shown.push_back(SShown{});
        shown.back().spec = spec;
        SAnswer answer;
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        } else {
            answer.confirm = false;
        }
        return std::make_unique<CScriptedDialog>(shown.back(), answer);
    }
    std::unique_ptr<IPreview> CreateChartPreview(XChartApp *) override
    {
        ++previews;
        return std::make_unique<CChartPreview>();
    }
    bool GetRecentPath(int slot, QString &folder) override
    {
        ++reads[slot];
        const auto found = recent.find(slot);
        if (found == recent.end())
            return false;
        folder = found->second;
        return true;
    }
    void SaveRecentPath(int slot, const QString &folder) override { recent[slot] = folder; }

    std::deque<SAnswer> script;
    std::deque<SShown> shown;
    std::map<int, QString> recent;
    std::map<int, int> reads;
    int previews = 0;

private:
    IFileDialogFactory *m_former = nullptr;
};

class FileDialogEntry : public ::testing::Test
{
protected:
    FileDialogEntry()
    {
        // Each dialog confirms or cancels as its scripted answer says.
        prompter.OnModal([this](QDialog &dialog) {
            const bool confirm = confirms.empty() ? false : confirms.front();
            if (!confirms.empty())
                confirms.pop_front();
            dialog.done(confirm ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    void Answer(SAnswer answer)
    {
        confirms.push_back(answer.confirm);
        factory.script.push_back(std::move(answer));
    }
    tagXOFN Record(std::uintptr_t extraFlags = 0)
    {
        tagXOFN ofn;
        ofn.extraFlags = extraFlags;
        ofn.file = buffer.data();
        ofn.maxFile = std::intptr_t(buffer.size());
        return ofn;
    }
    QString Buffer() const { return QString::fromUtf16(buffer.data()); }
    void Propose(const QString &name)
    {
        std::fill(buffer.begin(), buffer.end(), u'\0');
        std::copy_n(reinterpret_cast<const char16_t *>(name.utf16()), name.size(), buffer.data());
    }

    zt::test::RecordingPrompter prompter;
    CScriptedFactory factory;
    std::deque<bool> confirms;
    std::vector<char16_t> buffer = std::vector<char16_t>(64, u'\0');
};

TEST_F(FileDialogEntry, WithoutAFactoryNothingIsShownAndTheAnswerIs0)
{
    setFileDialogFactory(nullptr);
    tagXOFN ofn = Record(1);
    EXPECT_EQ(CommonGetOpenFileName(ofn), 0);
    EXPECT_EQ(CommonGetSaveFileName(ofn), 0);
    EXPECT_EQ(prompter.ModalRuns(), 0);
    setFileDialogFactory(&factory);
}

TEST_F(FileDialogEntry, TheExtraFlagsChooseTheDialog)
{
    const struct
    {
        bool open;
        std::uintptr_t extraFlags;
        EFileDialogKind kind;
    } cases[] = {
        {true, 0x00, EFileDialogKind::Plain},    {true, 0x02, EFileDialogKind::Picture},
        {true, 0x04, EFileDialogKind::Picture},  {true, 0x80, EFileDialogKind::Plain},
        {false, 0x80, EFileDialogKind::SaveType}, {false, 0x02, EFileDialogKind::Plain},
    };
    for (const auto &c : cases) {
        Answer({.path = "/charts/a.ztx"});
        tagXOFN ofn = Record(c.extraFlags);
        EXPECT_EQ(c.open ? CommonGetOpenFileName(ofn) : CommonGetSaveFileName(ofn), 1);
        EXPECT_EQ(factory.shown.back().spec.kind, c.kind) << c.extraFlags;
        EXPECT_EQ(factory.shown.back().spec.open, c.open);
        EXPECT_EQ(factory.shown.back().spec.extraFlags, unsigned(c.extraFlags));
    }
}

TEST_F(FileDialogEntry, AConfirmedChoiceIsCopiedBackWithItsTypes)
{
    Answer({.path = "/charts/team/Report.ztx", .fileType = 29, .saveType = 3});
    CChartPreview preview;
    tagXOFN ofn = Record(0x80 | 2);
    ofn.filterIndex = 2;
    ofn.title = u"Save Chart";
    ofn.submitTitle = u"Keep";
    ofn.preview = &preview;
    EXPECT_EQ(CommonGetSaveFileName(ofn), 1);
    EXPECT_EQ(Buffer(), "/charts/team/Report.ztx");
    EXPECT_EQ(ofn.fileType, 29);
    EXPECT_EQ(ofn.saveType, 3);
    const SShown &shown = factory.shown.back();
    EXPECT_EQ(shown.filterIndex, 2);
    EXPECT_EQ(shown.title, "Save Chart");
    EXPECT_EQ(shown.submitTitle, "Keep");
    EXPECT_EQ(shown.preview, &preview);
    EXPECT_EQ(factory.recent[2], "/charts/team/") << "the folder of the choice is remembered";
}

TEST_F(FileDialogEntry, AnInitialFolderBeatsTheSlotsOne)
{
    factory.recent[3] = "/remembered/";
    Answer({.path = "/given/a.ztx"});
    tagXOFN ofn = Record(3);
    ofn.initialDir = u"/given/";
    ASSERT_EQ(CommonGetOpenFileName(ofn), 1);
    EXPECT_EQ(factory.shown.back().initialFolder, QString("/given/"));

    EXPECT_EQ(factory.recent[3], "/given/") << "the choice's folder is kept for the slot";
    factory.recent[3] = "/remembered/";
    Answer({.path = "/remembered/b.ztx"});
    tagXOFN second = Record(3);
    second.initialDir = u"";
    ASSERT_EQ(CommonGetOpenFileName(second), 1);
    EXPECT_EQ(factory.shown.back().initialFolder, QString("/remembered/"))
        << "an empty initial folder leaves the slot's";
}

TEST_F(FileDialogEntry, Slot0NeitherReadsNorStores)
{
    factory.recent[0] = "/never/";
    Answer({.path = "/somewhere/a.ztx"});
    tagXOFN ofn = Record(0);
    ASSERT_EQ(CommonGetOpenFileName(ofn), 1);
    EXPECT_FALSE(factory.shown.back().initialFolder.has_value());
    EXPECT_EQ(factory.reads.count(0), 0u);
    EXPECT_EQ(factory.recent[0], "/never/");
}

TEST_F(FileDialogEntry, AFolderTheDialogDoesNotLetKeepIsNotRemembered)
{
    Answer({.path = "/temporary/a.ztx", .keepFolder = false});
    tagXOFN ofn = Record(4);
    ASSERT_EQ(CommonGetOpenFileName(ofn), 1);
    EXPECT_EQ(factory.recent.count(4), 0u);
}

TEST_F(FileDialogEntry, AnInvalidNameOpensTheDialogOnceMoreWithAnEmptyName)
{
    Propose("bad:name?");
    Answer({.confirm = false, .error = FNERR_INVALIDFILENAME});
    Answer({.confirm = false, .error = FNERR_INVALIDFILENAME});
    tagXOFN ofn = Record();
    EXPECT_EQ(CommonGetSaveFileName(ofn), 0);
    ASSERT_EQ(factory.shown.size(), 2u) << "one retry, not more";
    EXPECT_EQ(factory.shown[0].spec.fileName, "bad:name?");
    EXPECT_EQ(factory.shown[1].spec.fileName, "");

    factory.shown.clear();
    Propose("bad:name?");
    Answer({.confirm = false, .error = FNERR_INVALIDFILENAME});
    Answer({.path = "/charts/good.ztx"});
    tagXOFN retried = Record();
    EXPECT_EQ(CommonGetSaveFileName(retried), 1);
    EXPECT_EQ(Buffer(), "/charts/good.ztx");

    factory.shown.clear();
    Answer({.confirm = false, .error = 0});
    tagXOFN cancelled = Record();
    EXPECT_EQ(CommonGetOpenFileName(cancelled), 0);
    EXPECT_EQ(factory.shown.size(), 1u) << "a plain cancel is not retried";
}

TEST_F(FileDialogEntry, HelpId0IsPassedAndMinus1IsNot)
{
    const struct
    {
        std::intptr_t helpId;
        std::optional<int> passed;
    } cases[] = {{0, 0}, {42, 42}, {-1, std::nullopt}};
    for (const auto &c : cases) {
        Answer({.path = "/a.ztx"});
        tagXOFN ofn = Record();
        ofn.helpId = c.helpId;
        ASSERT_EQ(CommonGetOpenFileName(ofn), 1);
        EXPECT_EQ(factory.shown.back().helpId, c.passed) << c.helpId;
    }
}

TEST_F(FileDialogEntry, AnAddressAnswerIsCopiedAsThePath)
{
    Answer({.path = "/local/ignored.ztx", .isUrl = true, .url = "https://example.org/c.ztx"});
    tagXOFN ofn = Record(5);
    ASSERT_EQ(CommonGetOpenFileName(ofn), 1);
    EXPECT_EQ(Buffer(), "https://example.org/c.ztx");
}

TEST_F(FileDialogEntry, AChoiceLongerThanTheBufferIsRefusedWithAnEmptyBuffer)
{
    // Not cut to the buffer's length: a cut path names another file, which the caller would
    // open or save as if the user had chosen it.
    const QString longPath = "/charts/" + QString(80, u'x') + ".ztx";
    Propose("proposed.ztx");
    Answer({.path = longPath});
    tagXOFN ofn = Record(6);
    EXPECT_EQ(CommonGetSaveFileName(ofn), 0);
    EXPECT_EQ(Buffer(), "");
    EXPECT_EQ(factory.recent.count(6), 0u);

    const QString fits = "/c/" + QString(int(buffer.size()) - 4, u'y'); // 63 characters
    Answer({.path = fits});
    tagXOFN exact = Record();
    EXPECT_EQ(CommonGetSaveFileName(exact), 1);
    EXPECT_EQ(Buffer(), fits);
}

TEST_F(FileDialogEntry, TemplateBrowseOffersTheTemplatesFolderAndUsesSlot1)
{
    QString templates;
    ASSERT_TRUE(GetMyTemplatesFolder(templates, true));
    Answer({.path = templates + "Blue.ztxt"});
    QString path = "ignored";
    EXPECT_EQ(TemplateBrowse(nullptr, nullptr, path), 1);
    EXPECT_EQ(path, templates + "Blue.ztxt");
    const SShown &shown = factory.shown.back();
    EXPECT_EQ(shown.spec.flags, 0x1804u);
    EXPECT_EQ(shown.spec.extraFlags, 0x11u);
    EXPECT_EQ(shown.spec.filter, "Template Files (*.ztxt)|*.ztxt||");
    EXPECT_EQ(shown.title, "Apply Design Template");
    EXPECT_EQ(shown.initialFolder, templates);
    EXPECT_NE(shown.preview, nullptr);
    EXPECT_EQ(factory.previews, 1);
    EXPECT_EQ(factory.recent[1], templates);

    Answer({.confirm = false});
    EXPECT_EQ(TemplateBrowse(nullptr, nullptr, path), 0);
    EXPECT_EQ(path, "") << "a cancel leaves the text empty";
}

} // namespace kvx::test::FileDialogEntryTest
