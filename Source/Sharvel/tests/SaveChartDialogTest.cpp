// A chart document's Save As: the proposed name (the path without its extension, or an
// unsaved document's title cut at ":", "/" or "\"), the entry preselected for the type asked,
// the save types each entry offers (no selection when none may be saved, no row and no
// settings for the 2012 generation), the data-source reference removed for XML and for an
// earlier generation saved without the settings, the resolution of what an earlier format
// cannot hold, and every chart-file and template entry saved through the engine and read back
// as its entry's type.

#include "SaveAsTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Boundary/XSaveError.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/FileDialogs/SaveChartSettingsDlg.h"
#include "Panovex/FileDialogs/SaveTypeDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Save/DocSaveTypeMgr.h"
#include "Sharvel/Save/SaveHelper.h"
#include "Sharvel/Save/SaveSettingsDlg.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XVersion.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::SaveChartDialogTest {

/// A save error of a kind that records how it was asked to resolve itself.
class CRecordedError final : public XSaveError, public CObj
{
public:
    CRecordedError(int kind, bool resolves)
        : m_kind(kind)
        , m_resolves(resolves)
    {}
    int GetKind() override { return m_kind; }
    bool Solve(int answer, std::span<const double> values) override
    {
        ++solved;
        this->answer = answer;
        this->values.assign(values.begin(), values.end());
        return m_resolves;
    }
    int solved = 0;
    int answer = 0;
    std::vector<double> values;

private:
    int m_kind;
    bool m_resolves;
};

class SaveChartDialog : public CSaveAsFixture
{
};

TEST_F(SaveChartDialog, TheProposedNameIsThePathWithoutItsExtensionOrTheTitleCut)
{
    struct Case
    {
        const char *path;
        const char *title;
        bool replace;
        QString expected;
    };
    const QString saved = QDir(folder).filePath(QStringLiteral("org.chart.ztx"));
    const Case cases[] = {
        {"", "Org: draft", true, "Org"},
        {"", "Sales/North", true, "Sales"},
        {"", "Left\\Right", true, "Left"},
        {"", "Plain", true, "Plain"},
        {"saved", "Ignored", true, QDir(folder).filePath(QStringLiteral("org.chart"))},
        {"saved", "Ignored", false, QDir(folder).filePath(QStringLiteral("org.chart"))},
    };
    for (const Case &c : cases) {
        CShownDocument shown(app, false);
        shown.document.SetPathName(QString::fromLatin1(c.path) == "saved" ? saved : QString());
        shown.document.SetTitle(QString::fromLatin1(c.title));
        QString proposed;
        QString caption;
        EXPECT_FALSE(run(shown.document, c.replace, true, 29, [&](CSaveTypeDialog &dialog) {
            proposed = dialog.FileNameText();
            caption = dialog.windowTitle();
            dialog.reject();
        }));
        const QString expected = QFileInfo(c.expected).isAbsolute()
                                     ? QFileInfo(c.expected).fileName()
                                     : c.expected;
        EXPECT_EQ(proposed, expected) << c.title;
        EXPECT_EQ(caption, c.replace ? QStringLiteral("Save As") : QStringLiteral("Save Copy As"));
        EXPECT_EQ(shown.document.GetSaveChoiceFlags(), 0) << "a cancel changes nothing";
    }
}

TEST_F(SaveChartDialog, TheTypeAskedPreselectsItsEntryAndEachEntryOffersItsSaveTypes)
{
    struct Case
    {
        int type;
        int entry;
        QString defaultText; // the entry's text start
    };
    const Case cases[] = {
        {21, 2, "Veltrane Zentrel 2012 File"},
        {17, 4, "Zentrel 9 File"},
        {29, 0, "Veltrane Zentrel File"},
        {25, 0, "Veltrane Zentrel File"},
        {22, 3, "Veltrane Zentrel 2012 Template"},
        {260, 8, "JPEG File"},
    };
    for (const Case &c : cases) {
        CShownDocument shown(app, false);
        run(shown.document, true, true, c.type, [&](CSaveTypeDialog &dialog) {
            EXPECT_EQ(dialog.FileTypeBox()->currentIndex(), c.entry) << c.type;
            EXPECT_TRUE(dialog.FileTypeBox()->currentText().startsWith(c.defaultText)) << c.type;
            dialog.reject();
        });
    }

    // What each entry offers, with and without a selection to save.
    struct Offer
    {
        int entry;
        QStringList withSelection;
        QStringList withoutSelection;
        bool settings;
    };
    const QStringList all{"Project", "Chart", "Sub-chart", "Selection"};
    const QStringList noSelection{"Project", "Chart", "Sub-chart"};
    const Offer offers[] = {
        {0, all, noSelection, true},
        {1, {"Sub-chart"}, {"Sub-chart"}, false},
        {2, {}, {}, false},
        {3, {}, {}, false},
        {4, all, noSelection, true},
        {5, {"Sub-chart"}, {"Sub-chart"}, false},
        {8, {}, {}, false},
    };
    for (const bool selection : {true, false}) {
        CShownDocument shown(app, false);
        run(shown.document, true, selection, 29, [&](CSaveTypeDialog &dialog) {
            QApplication::processEvents();
            for (const Offer &offer : offers) {
                choose(dialog, offer.entry);
                const QStringList &expected =
                    selection ? offer.withSelection : offer.withoutSelection;
                EXPECT_EQ(dialog.SaveTypeBox()->isVisible(), !expected.isEmpty()) << offer.entry;
                if (!expected.isEmpty()) {
                    EXPECT_EQ(items(dialog.SaveTypeBox()), expected) << offer.entry;
                }
                EXPECT_EQ(!dialog.SettingsButton()->isHidden() &&
                              dialog.SettingsButton()->isEnabled(),
                          offer.settings)
                    << offer.entry;
            }
            dialog.reject();
        });
    }
}

TEST_F(SaveChartDialog, TheChosenSaveTypeAndTheSettingsComeBackInTheRecord)
{
    CShownDocument shown(app, false);
    prompter.Script({});
    bool ran = false;
    const bool ok = run(shown.document, true, true, 29, [&](CSaveTypeDialog &dialog) {
        QApplication::processEvents();
        choose(dialog, 4); // the 9 generation, with its settings
        dialog.SaveTypeBox()->setCurrentIndex(2);
        emit dialog.SaveTypeBox()->activated(2);
        prompter.OnModal([&](QDialog &settings) {
            ran = true;
            auto &boxes = dynamic_cast<CSaveChartSettingsDlg &>(settings);
            EXPECT_EQ(boxes.GetHelpID(), 353);
            QTest::mouseClick(boxes.FlagBox(0x2), Qt::LeftButton);
            settings.accept();
        });
        QTest::mouseClick(dialog.SettingsButton(), Qt::LeftButton);
        prompter.OnModal({});
        submit(dialog, QStringLiteral("nine"));
    });
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ran);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fileType, 4);
    EXPECT_EQ(record->saveType, 2) << "the sub-chart";
    EXPECT_EQ(fileName, QDir(folder).filePath(QStringLiteral("nine.ztx")));
    EXPECT_EQ(shown.document.GetSaveChoiceFlags() & 0x2, 0x2) << "the settings' flags";
}

TEST_F(SaveChartDialog, ADataSourceReferenceIsRemovedForXmlAndForAnEarlierGenerationWithoutSettings)
{
    struct Case
    {
        int entry;
        const char *name;
        bool settings;
        int expected;
    };
    const Case cases[] = {
        {0, "current", false, 0},  {2, "twelve", false, 0x1}, {4, "nine", false, 0x1},
        {6, "xml", false, 0x1},    {4, "nineSet", true, 0},   {0, "currentSet", true, 0},
    };
    for (const bool source : {true, false}) {
        for (const Case &c : cases) {
            CShownDocument shown(app, false);
            if (source) {
                // The hierarchy the organisation was built in made the current one, as
                // choosing it in the hierarchy list does: the chart's data source.
                CDataUnknown *hierarchy = shown.document.GeneratedHierarchy();
                ASSERT_NE(hierarchy, nullptr);
                shown.document.Project()->Document().SetCurrentHierarchy(hierarchy, nullptr);
                ASSERT_TRUE(hasDataSource(shown.document)) << "the current hierarchy";
            }
            ASSERT_TRUE(run(shown.document, true, true, 29, [&](CSaveTypeDialog &dialog) {
                QApplication::processEvents();
                choose(dialog, c.entry);
                if (c.settings) {
                    // The settings closed with OK, every box unchecked.
                    prompter.OnModal([](QDialog &settings) {
                        auto &boxes = dynamic_cast<CSaveChartSettingsDlg &>(settings);
                        for (int bit = 1; bit <= 0x10; bit <<= 1)
                            boxes.FlagBox(bit)->setChecked(false);
                        settings.accept();
                    });
                    QTest::mouseClick(dialog.SettingsButton(), Qt::LeftButton);
                }
                submit(dialog, QString::fromLatin1(c.name));
            }));
            EXPECT_EQ(shown.document.GetSaveChoiceFlags(), source ? c.expected : 0)
                << c.name << " " << source;
        }
    }
}

TEST_F(SaveChartDialog, SaveErrorsAreResolvedWithTheViewsChartSizesAndOthersWithMinus1)
{
    struct Case
    {
        const char *what;
        bool view;
        std::vector<std::pair<int, bool>> errors; // kind, resolves
        bool expected;
        std::vector<int> solved;
    };
    const Case cases[] = {
        {"sizes with a view", true, {{144, true}, {150, true}}, true, {1, 1}},
        {"sizes without a view", false, {{144, true}, {150, true}}, false, {0, 0}},
        {"a refusal ends it", true, {{150, false}, {144, true}}, false, {1, 0}},
        {"none", true, {}, true, {}},
    };
    for (const Case &c : cases) {
        CShownDocument shown(app, c.view);
        XSaveHelper helper(&shown.document);
        std::vector<XPtr<CRecordedError>> made;
        XPtr<CStdListIterator> errors(new CStdListIterator);
        for (const auto &[kind, resolves] : c.errors) {
            made.emplace_back(new CRecordedError(kind, resolves));
            errors->append(static_cast<XObj *>(static_cast<CObj *>(made.back().Get())));
        }
        const std::size_t before = prompter.Prompts().size();
        EXPECT_EQ(helper.solveErrors(errors.Get()), c.expected) << c.what;
        ASSERT_EQ(prompter.Prompts().size(), before + 1) << "the warning once per call";
        EXPECT_TRUE(prompter.Prompts().back().text.startsWith(
            QStringLiteral("Found features that are not compatible")));
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i]->solved, c.solved[i]) << c.what << " " << i;
        for (const auto &error : made) {
            if (!error->solved)
                continue;
            if (error->GetKind() == 144) {
                CTessarin *chart = shown.view->GetTessarin();
                const CDSize size = chart->Geometry().GetSize();
                EXPECT_EQ(error->answer, 0);
                EXPECT_EQ(error->values, (std::vector<double>{chart->Items().GetHeaderHeight(false),
                                                              chart->Items().GetTitleHeight(false),
                                                              size.cx, size.cy}));
            } else {
                EXPECT_EQ(error->answer, -1);
                EXPECT_TRUE(error->values.empty());
            }
        }
        // Asked again, the warning shows again.
        helper.solveErrors(nullptr);
        EXPECT_EQ(prompter.Prompts().size(), before + 2);
    }
}

TEST_F(SaveChartDialog, TheTopChoiceFollowsTheSaveType)
{
    CShownDocument shown(app, true);
    XSaveHelper helper(&shown.document);
    EXPECT_EQ(helper.getTopLevel(), 0);
    shown.document.SetSaveType(stProject);
    EXPECT_EQ(helper.getTopChoice(), shown.document.GetXProject());
    shown.document.SetSaveType(stChart);
    EXPECT_EQ(helper.getTopChoice(), shown.view->GetXChart());
    shown.document.SetSaveType(stSubChart);
    EXPECT_EQ(helper.getTopChoice(), shown.view->GetXSubChart());
    shown.document.SetSaveType(stSelection);
    EXPECT_EQ(helper.getTopChoice(), static_cast<XObj *>(&helper.Selection()));
    EXPECT_EQ(helper.Selection().GetSubChart(), shown.view->GetXSubChart());
    shown.document.SetSaveChoiceFlags(0x12);
    int flags = 0;
    EXPECT_TRUE(helper.enumFlags(&flags));
    EXPECT_EQ(flags, 0x12);
    XSaveHelper none(nullptr);
    EXPECT_EQ(none.getTopChoice(), nullptr);
    EXPECT_FALSE(none.enumFlags(&flags));
}

TEST_F(SaveChartDialog, EveryChartFileAndTemplateEntryIsSavedAndReadBackAsItsType)
{
    // The XML entry's round trip is in SaveAsEngineTest, with the format registered.
    const char *names[] = {"current", "currentTemplate", "twelve", "twelveTemplate", "nine",
                           "nineTemplate"};
    for (int entry = 0; entry < 6; ++entry) {
        CShownDocument shown(app, true);
        const int type = CZentrelDocBase::GetFileType(entry);
        ASSERT_TRUE(run(shown.document, true, true, 29, [&](CSaveTypeDialog &dialog) {
            QApplication::processEvents();
            choose(dialog, entry);
            submit(dialog, QString::fromLatin1(names[entry]));
        })) << entry;
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->fileType, entry);
        shown.document.SetForcedFileType(type);
        shown.document.SetSaveType(int(record->saveType));
        const std::wstring path = fileName.toStdWString();
        ASSERT_TRUE(shown.document.OnSaveDocument(path.c_str())) << names[entry];
        XProject *read = nullptr;
        const int result = XOpenProjectFile(&read, &app, path.c_str(), type, -1);
        XPtr<CProject> opened;
        opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(opened) << names[entry] << " " << result;
        EXPECT_EQ(opened->GetVersion()->GetFileType(), type) << names[entry];
        opened->ClearHistory(true, true);
    }
}

TEST_F(SaveChartDialog, TheSettingsDataSourceBoxFollowsTheEntryAndTheRememberedFlags)
{
    struct Case
    {
        int entry;
        bool source;
        int flags;
        int remembered;
        int startFlags; // the flags the boxes start from
        bool checked;   // the data-source box
        bool enabled;
    };
    const Case cases[] = {
        {0, true, 0, -1, 0, false, true},       // the current generation: as the flags say
        {4, true, 0, -1, 0, true, true},        // an earlier chart file: checked
        {6, true, 0, -1, 0, true, false},       // XML: checked, not to be unchecked
        {4, true, 0, 0x12, 0x12, false, true},  // remembered flags: not checked for it
        {4, true, 0x4, 0x12, 0x4, false, true}, // own flags beat the remembered ones
        {4, false, 0x1, -1, 0x1, false, false}, // no data source: unchecked, disabled
    };
    for (const Case &c : cases) {
        CSaveSettingsDlg dialog(c.entry, c.source, c.flags, c.remembered, 353);
        int shownFlags = -1;
        bool checked = false;
        bool enabled = false;
        prompter.OnModal([&](QDialog &shown) {
            auto &boxes = dynamic_cast<CSaveChartSettingsDlg &>(shown);
            shownFlags = 0;
            for (int bit = 0x2; bit <= 0x10; bit <<= 1)
                if (boxes.FlagBox(bit)->isChecked())
                    shownFlags |= bit;
            checked = boxes.FlagBox(0x1)->isChecked();
            enabled = boxes.FlagBox(0x1)->isEnabled();
            shown.accept();
        });
        ASSERT_EQ(prompter.RunModal(&dialog), QDialog::Accepted);
        EXPECT_EQ(shownFlags, c.startFlags & ~0x1) << c.entry << " " << c.flags;
        EXPECT_EQ(checked, c.checked) << c.entry << " " << c.flags;
        EXPECT_EQ(enabled, c.enabled) << c.entry << " " << c.flags;
        EXPECT_EQ(dialog.GetFlags(), (c.startFlags & ~0x1) | (c.checked ? 0x1 : 0));
    }
}

} // namespace kvx::test::SaveChartDialogTest
