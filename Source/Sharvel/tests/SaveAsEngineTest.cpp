// Save As carried through the engine as a user runs it: the chart the view shows saved as an
// XML chart document with the choices of the settings dialog reads back as that type and holds
// the same organisation; a save whose resolution the document refuses (a field name the
// document's code page cannot hold) writes nothing and leaves the former file as it was.

#include "SaveAsTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/tests/BytesSource.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Marquelle/tests/OrganisationComparing.h"
#include "Panovex/FileDialogs/SaveChartSettingsDlg.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVersion.h"

#include <QtWidgets/QCheckBox>

namespace kvx::test::SaveAsEngineTest {

/// The save dialog's entry of the XML chart format and the file type it saves.
constexpr int kXmlEntry = 6;
constexpr int kXmlFileType = 4;
/// The XML entry's save type "Chart": the first of its list.
constexpr int kChartRow = 0;

class SaveAsEngine : public CSaveAsFixture
{
protected:
    SaveAsEngine()
    {
        // The program's start registers the XML chart format with the engine.
        started = app.initInstance(nullptr);
    }
    ~SaveAsEngine() override { app.exitInstance(); }

    /// The document holds the first chart of its organisation alone, as the chart document
    /// saved for the view does (the second chart deleted as the user deletes it).
    static bool keepFirstChart(CShownDocument &shown)
    {
        COrgGenerator *generator = shown.document.Generator();
        CProject *project = shown.document.Project();
        if (!generator || !project || generator->Charts().size() < 2)
            return false;
        CPosition *root = COrgGenerator::RootOf(generator->Charts().front());
        XPtr<XObj> holder;
        if (!root || !root->GetSubChart(&holder) || !holder)
            return false;
        project->ExchAttr(-68, holder->AsDataUnknown(), ciSubChart);
        ZTX::DownLevelDelete(*project, {XPtr<XObj>(static_cast<XObj *>(
                                           static_cast<XDataUnknown *>(generator->Charts().back())))});
        project->ClearHistory(true, true);
        return true;
    }
    /// Every field of the organisation renamed `name` and a number, as the field list does.
    static bool renameFields(CShownDocument &shown, const QString &name)
    {
        int number = 0;
        for (CFieldDef *field : shown.document.Generator()->Fields().Fields())
            if (shown.document.Project()->ExecuteCommand(XCommand::ForText(
                    static_cast<XDataUnknown *>(field), name + QString::number(++number))) != 0)
                return false;
        return true;
    }
    /// Save As with the XML entry and its save type "Chart", the settings closed with OK and
    /// `flags` checked (the data-source box as the dialog sets it), under `name`.
    bool saveAsXml(CShownDocument &shown, const QString &name, int flags)
    {
        return run(shown.document, true, true, 29, [&](CSaveTypeDialog &dialog) {
            QApplication::processEvents();
            choose(dialog, kXmlEntry);
            dialog.SaveTypeBox()->setCurrentIndex(kChartRow);
            emit dialog.SaveTypeBox()->activated(kChartRow);
            prompter.OnModal([flags](QDialog &settings) {
                auto &boxes = dynamic_cast<CSaveChartSettingsDlg &>(settings);
                for (int bit = 0x2; bit <= 0x10; bit <<= 1)
                    boxes.FlagBox(bit)->setChecked((flags & bit) != 0);
                settings.accept();
            });
            QTest::mouseClick(dialog.SettingsButton(), Qt::LeftButton);
            prompter.OnModal({});
            submit(dialog, name);
        });
    }

    bool started = false;
};

TEST_F(SaveAsEngine, TheXmlEntrySavesTheChartWithItsSettingsAndReadsBackTheSame)
{
    ASSERT_TRUE(started);
    CShownDocument shown(app, false);
    ASSERT_TRUE(keepFirstChart(shown));
    shown.Show();
    const int chosen = CSaveChartSettingsDlg::kConvertFormulas | CSaveChartSettingsDlg::kEmbedPictures;
    ASSERT_TRUE(saveAsXml(shown, QStringLiteral("org"), chosen));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fileType, kXmlEntry);
    EXPECT_EQ(record->saveType, stChart);
    EXPECT_EQ(fileName, QDir(folder).filePath(QStringLiteral("org.ztml")));
    EXPECT_EQ(shown.document.GetSaveChoiceFlags(), chosen) << "the settings' flags";

    // As the main program's document saves what the dialog chose.
    shown.document.SetForcedFileType(CZentrelDocBase::GetFileType(record->fileType));
    shown.document.SetSaveType(int(record->saveType));
    const std::wstring path = fileName.toStdWString();
    ASSERT_TRUE(shown.document.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(FileBytes(fileName).startsWith("<?xml")) << "an XML chart document";

    // Opened as the program opens a file, it is an XML chart document.
    XProject *read = nullptr;
    const int result = XOpenProjectFile(&read, &app, path.c_str(), kXmlFileType, -1);
    XPtr<CProject> opened;
    opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(opened) << result;
    EXPECT_EQ(opened->GetVersion()->GetFileType(), kXmlFileType);
    const auto differencesFrom = [&shown](CProject &read) {
        std::string joined;
        for (const std::string &line : CProjectComparer::Differences(
                 *shown.document.Project(), read, ZTML::test::OrganisationDrops(),
                 ZTML::test::OrganisationPairing(shown.document.Generator()->Fields().Fields()),
                 20))
            joined += line + "\n";
        return joined;
    };
    // The project the program's open made holds the same organisation, persons included.
    EXPECT_EQ(differencesFrom(*opened), "");
    opened->ClearHistory(true, true);

    // Read by the engine's registry into a project in use, it holds the same organisation.
    XPtr<CProject> back = CProject::MakeProject(&app);
    back->Attach();
    BytesSource source(FileBytes(fileName));
    EXPECT_EQ(CSerializer::Instance().OpenProject(static_cast<XChProject *>(back.Get()), &source,
                                                  kXmlFileType, nullptr),
              0);
    EXPECT_EQ(differencesFrom(*back), "");
    back->ClearHistory(true, true);
    back->Detach();
}

TEST_F(SaveAsEngine, ARefusedResolutionEndsTheSaveAndKeepsTheFormerFile)
{
    ASSERT_TRUE(started);
    struct Case
    {
        const char *what;
        const char *fieldName;
        bool saved;
    };
    const Case cases[] = {
        {"names the document's code page holds", "Plan € ", true},
        {"a name it cannot hold: the document refuses to resolve it", "Зарплата ", false},
    };
    const QString target = QDir(folder).filePath(QStringLiteral("org.ztml"));
    const QByteArray former("an earlier chart document");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(former);
        }
        CShownDocument shown(app, false);
        ASSERT_TRUE(keepFirstChart(shown));
        ASSERT_TRUE(renameFields(shown, QString::fromUtf8(c.fieldName)));
        shown.Show();
        shown.document.SetModifiedFlag(true);
        // The replace question answered yes.
        prompter.Script({zt::platform::IDYES});
        ASSERT_TRUE(saveAsXml(shown, QStringLiteral("org"), 0));
        ASSERT_EQ(fileName, target);
        const QStringList names = FolderNames(folder);
        const std::size_t before = prompter.Prompts().size();

        shown.document.SetForcedFileType(CZentrelDocBase::GetFileType(record->fileType));
        shown.document.SetSaveType(int(record->saveType));
        const std::wstring path = target.toStdWString();
        EXPECT_EQ(shown.document.OnSaveDocument(path.c_str()), c.saved);
        EXPECT_EQ(FolderNames(folder), names) << "nothing made, nothing left behind";
        if (c.saved) {
            EXPECT_TRUE(FileBytes(target).startsWith("<?xml"));
            continue;
        }
        EXPECT_EQ(FileBytes(target), former) << "the former file kept byte for byte";
        EXPECT_TRUE(shown.document.IsModified());
        ASSERT_EQ(prompter.Prompts().size(), before + 1) << "the warning, once";
        EXPECT_TRUE(prompter.Prompts().back().text.startsWith(
            QStringLiteral("Found features that are not compatible")));
    }
}

} // namespace kvx::test::SaveAsEngineTest
