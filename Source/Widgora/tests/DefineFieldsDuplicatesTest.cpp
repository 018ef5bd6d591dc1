// "Define Fields" as the data side of the duplicate-records settings: the key list holds the
// plain fields (no formula, no mapped field), a chart in alternate-reporting mode offers only
// its reporting line, checked and fixed; the alternate managers' field lists leave pictures
// out, and deleting a field the alternate managers show stops them showing it; OK asks for
// new dotted lines when the key or the automatic update changed. The automatic update starts
// as the project's own setting of linking boxes by their key (off in alternate-reporting mode).

#include "FieldDefsProject.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XCommand.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace kvx::test {
namespace {

using EState = CCmnFieldDef::EState;
using zt::platform::IDYES;

class DefineFieldsDuplicates : public FieldDefsProject
{
protected:
    void MakeFields()
    {
        MakeField(QStringLiteral("Department"), 0x101);
        MakeField(QStringLiteral("Manager Name"), 0x702);
        MakeField(QStringLiteral("Photo"), 0xC05);
        CFieldDef *grade = MakeField(QStringLiteral("Grade"), 0x101);
        ASSERT_TRUE(MakeValueMap(MakeField(QStringLiteral("Band"), 0x904), grade,
                                 {{QStringLiteral("A"), Number(10)}}));
        ASSERT_TRUE(MakeCount(MakeField(QStringLiteral("Offices"), 0x904), grade));
    }
    void Open()
    {
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        dialog = std::make_unique<CGridDefineLabels>(*list, nullptr, nullptr, nullptr, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
    }
    long IdOf(const QString &name) { return list->FindByName(name)->getID(); }
    /// A project made as File New makes one (its settings in place), for the one SetUp made.
    void SetUpInitialised()
    {
        TearDown();
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host, true, nullptr), 0);
        project.Attach(dynamic_cast<XChProject *>(made));
        ASSERT_TRUE(project);
    }
    /// The project's setting of linking boxes by their key, changed as a command changes it.
    void SetLinking(bool on)
    {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mSetting10);
        style.m_setting10 = on ? 1 : 0;
        ASSERT_EQ(project->ExecuteCommand(XCommand(static_cast<XObj *>(project.Get()), &style)),
                  0);
        XPropAuto<CProjectStyleProp> read(CProjectStyle::mSetting10);
        ASSERT_TRUE(static_cast<XProject *>(project.Get())->GetProjectStyle(read));
        ASSERT_EQ(read.m_setting10, on ? 1 : 0) << "the project keeps its setting";
    }
    static QStringList Entries(const QComboBox &box)
    {
        QStringList texts;
        for (int at = 0; at < box.count(); ++at)
            texts << box.itemText(at);
        return texts;
    }

    zt::test::RecordingPrompter prompter;
    std::unique_ptr<CCmnFieldDefList> list;
    std::unique_ptr<CGridDefineLabels> dialog;
};

TEST_F(DefineFieldsDuplicates, TheKeyListHoldsThePlainFieldsOrOnlyTheReportingLine)
{
    for (const bool alternate : {false, true}) {
        SCOPED_TRACE(alternate);
        SetUp();
        MakeFields();
        if (alternate) {
            XVariant option;
            option.SetInt(CGridDefineLabels::kAlternateReportingBit | 0x1);
            ProjectOf(static_cast<XObj *>(project.Get()))
                ->Parameters()
                .SetParamValue(CGridDefineLabels::kOptionSetting, CGridDefineLabels::kOptionEntry,
                               option);
        }
        Open();
        QComboBox keys;
        QCheckBox identify, autoUpdate;
        EXPECT_FALSE(dialog->fillCmbFields(nullptr, &identify, &autoUpdate));
        EXPECT_EQ(dialog->fillCmbFields(&keys, &identify, &autoUpdate), alternate);
        if (alternate) {
            EXPECT_EQ(Entries(keys), QStringList{QStringLiteral("AltReportsTo")});
            EXPECT_EQ(keys.currentData().toLongLong(), -1);
            EXPECT_FALSE(keys.isEnabled()) << "the key cannot change";
            EXPECT_TRUE(identify.isChecked());
            EXPECT_FALSE(identify.isEnabled());
            EXPECT_FALSE(autoUpdate.isEnabled());
        } else {
            EXPECT_EQ(Entries(keys),
                      (QStringList{QStringLiteral("Department"), QStringLiteral("Manager Name"),
                                   QStringLiteral("Photo"), QStringLiteral("Grade")}))
                << "no mapped field, no formula";
            EXPECT_FALSE(identify.isChecked()) << "no key yet";
            EXPECT_FALSE(keys.isEnabled());
            // The duplicates keyed by Grade: the list shows it chosen.
            dialog->doApplyDottedLineField(IdOf(QStringLiteral("Grade")), true,
                                           IApplyDottedLine::amCallout, -1, -1);
            EXPECT_FALSE(dialog->fillCmbFields(&keys, &identify, &autoUpdate));
            EXPECT_TRUE(identify.isChecked());
            EXPECT_TRUE(autoUpdate.isChecked());
            EXPECT_TRUE(keys.isEnabled());
            EXPECT_EQ(keys.currentText(), QStringLiteral("Grade"));
        }
        dialog.reset();
        TearDown();
    }
}

TEST_F(DefineFieldsDuplicates, DeletingAFieldTheAlternateManagersShowStopsThemShowingIt)
{
    MakeFields();
    Open();
    dialog->doApplyDottedLineField(-1, false, IApplyDottedLine::amInBox,
                                   int(IdOf(QStringLiteral("Department"))),
                                   int(IdOf(QStringLiteral("Grade"))));
    QComboBox first, second;
    EXPECT_EQ(dialog->fillCmbDottedFields(&first, false), IApplyDottedLine::amInBox);
    const QStringList shown{QStringLiteral("Department"), QStringLiteral("Manager Name"),
                            QStringLiteral("Grade"), QStringLiteral("Band"),
                            QStringLiteral("Offices")};
    EXPECT_EQ(Entries(first), shown) << "every field but the picture";
    EXPECT_EQ(first.currentText(), QStringLiteral("Department"));
    dialog->fillCmbDottedFields(&second, true);
    EXPECT_EQ(Entries(second), QStringList{QString()} + shown);
    EXPECT_EQ(second.currentText(), QStringLiteral("Grade"));

    // The user deletes Department in the table.
    const long department = IdOf(QStringLiteral("Department"));
    const long grade = IdOf(QStringLiteral("Grade"));
    CFldTblNew &table = *dialog->Table();
    for (long row = 0; row < table.GetRowCount(); ++row)
        if (table.GetRowFieldDef(row)->GetName() == QLatin1String("Department")) {
            table.SetCurrentCell(row, CFldTblNew::colName, 0);
            table.SelectRow(row, true);
        }
    prompter.Script({IDYES});
    dialog->Button(CGridDefineLabels::kDeleteId)->click();
    QCoreApplication::processEvents();
    ASSERT_NE(list->getFieldDefByID(department), nullptr);
    ASSERT_EQ(list->getFieldDefByID(department)->GetState(), EState::Deleted);
    EXPECT_EQ(list->m_nChartFieldId1, -1) << "the deleted field is shown no more";
    EXPECT_EQ(list->m_nChartFieldId2, grade) << "the other one stays";
    dialog->fillCmbDottedFields(&first, false);
    EXPECT_FALSE(Entries(first).contains(QStringLiteral("Department")));
    EXPECT_EQ(first.currentText(), QStringLiteral("Manager Name"))
        << "without a field of its own the person's name";
}

TEST_F(DefineFieldsDuplicates, TheAutomaticUpdateStartsAsTheProjectLinksBoxesByKey)
{
    const struct
    {
        bool linking;
        bool alternate;
        bool checked;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.linking << " " << c.alternate);
        SetUpInitialised();
        MakeFields();
        SetLinking(c.linking);
        if (c.alternate) {
            XVariant option;
            option.SetInt(CGridDefineLabels::kAlternateReportingBit);
            ProjectOf(static_cast<XObj *>(project.Get()))
                ->Parameters()
                .SetParamValue(CGridDefineLabels::kOptionSetting, CGridDefineLabels::kOptionEntry,
                               option);
        }
        Open();
        QComboBox keys;
        QCheckBox identify, autoUpdate;
        dialog->fillCmbFields(&keys, &identify, &autoUpdate);
        EXPECT_EQ(autoUpdate.isChecked(), c.checked);
        EXPECT_EQ(list->m_bDottedLineAutoUpdate, c.checked);
        // OK with nothing changed asks for no new dotted lines.
        dialog->Button(1)->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(list->isNeedNewDottedLine());
        EXPECT_EQ(list->m_bDottedLineAutoUpdate, c.checked);
        dialog.reset();
        TearDown();
    }
}

TEST_F(DefineFieldsDuplicates, OkAsksNewDottedLinesWhenTheAutomaticUpdateChanged)
{
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        SetUpInitialised();
        MakeFields();
        SetLinking(false);
        Open();
        dialog->doApplyDottedLineField(-1, changed, IApplyDottedLine::amCallout, -1, -1);
        dialog->Button(1)->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(list->isNeedNewDottedLine(), changed);
        EXPECT_EQ(list->m_bDottedLineAutoUpdate, changed);
        EXPECT_EQ(list->m_nDottedLineFieldId, -1);
        dialog.reset();
        TearDown();
    }
}

} // namespace
} // namespace kvx::test
