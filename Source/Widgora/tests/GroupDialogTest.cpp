// The group options sheet over group copies of an engine-built chart: its pages, title, name
// label and help topic by mode; the condition an OK writes (every box for an empty one); the
// display options value rebuilt from its buttons; a field of the condition changing type while
// the sheet is open; and the "View Group" value handed in and out.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/Dialogs/PropertySheetTabControl.h"
#include "Corvalin/tests/support/NamedField.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XCommand.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "TessarinEdit/View/ConstantEdit.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Groups/GroupDispOptsDlg.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test {
namespace {

class GroupSheet : public EditCopiesChart
{
public:
    XPtr<CExpression> Criteria(const QString &text)
    {
        CExprParser parser(false, nullptr, false, false);
        XPtr<CExpression> read = parser.ReadExpression(text, AsProject());
        EXPECT_TRUE(read) << text.toStdString() << ": " << parser.GetLastError().toStdString();
        return read;
    }
    CGroupDialog &Open(CGroupDialog::EHeaderMode mode, bool viewGroup = false)
    {
        sheet = std::make_unique<CGroupDialog>(AsProject(), group.Get(), true, nullptr, nullptr,
                                               viewGroup, mode);
        sheet->show();
        return *sheet;
    }
    QStringList Tabs() const
    {
        QStringList out;
        if (auto *tabs = sheet->TabControl())
            for (int i = 0; i < tabs->count(); ++i)
                out << tabs->tabText(i);
        return out;
    }
    static QString Text(const XGroup &copy)
    {
        return copy.m_expression ? copy.m_expression->Stringize() : QString();
    }
    void TearDown() override
    {
        sheet.reset();
        group = nullptr;
        EditCopiesChart::TearDown();
    }

    XPtr<XGroup> group{new XGroup};
    std::unique_ptr<CGroupDialog> sheet;
};

TEST_F(GroupSheet, TheModeChoosesThePagesTitleNameLabelAndHelpTopic)
{
    struct Case
    {
        CGroupDialog::EHeaderMode mode;
        const char *title;
        QStringList tabs;
        const char *nameLabel;
        int helpId;
    };
    const Case cases[] = {
        {CGroupDialog::hmNewGroup, "Manage Groups Properties",
         {"Define Group Expression", "Group Display Options"}, "&Group Name:", 262},
        {CGroupDialog::hmEditGroup, "Edit Group",
         {"Define Group Expression", "Group Display Options"}, "&Group Name:", 262},
        {CGroupDialog::hmCondFormat, "Conditional Formatting Properties", {"Define Condition"},
         "Con&dition Name:", 35},
        {CGroupDialog::hmChartRule, "Chart Rules Properties", {"Define Chart Rule"},
         "Chart R&ule Name:", 270},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        CGroupDialog &shown = Open(c.mode);
        EXPECT_EQ(shown.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(Tabs(), c.tabs);
        EXPECT_EQ(shown.GetPageCount(), int(c.tabs.size()));
        EXPECT_EQ(shown.ExpressionPage()->NameLabel()->text(), QString::fromLatin1(c.nameLabel));
        EXPECT_EQ(shown.GetHelpID(), c.helpId);
        ASSERT_NE(shown.Control(CGroupDialog::kConstantsId), nullptr);
        EXPECT_FALSE(shown.ExpressionPage()->Editor()->constantsButton() &&
                     shown.ExpressionPage()->Editor()->constantsButton()->isVisibleTo(&shown))
            << "the sheet's own constants button stands for the editor's";
        shown.reject();
    }
}

TEST_F(GroupSheet, OkWithAnEmptyConditionStoresTheConditionEveryBoxMeets)
{
    group->SetName(QStringLiteral("Everyone"));
    CGroupDialog &shown = Open(CGroupDialog::hmEditGroup);
    shown.ExpressionPage()->NameEdit()->setText(QStringLiteral("All boxes"));
    shown.accept();
    EXPECT_EQ(group->Name(), QStringLiteral("All boxes"));
    ASSERT_TRUE(group->m_expression);
    auto *root = dynamic_cast<expression::CExprConstNode *>(group->m_expression->Root());
    ASSERT_NE(root, nullptr) << Text(*group).toStdString();
    const XVariant &always = root->GetValue();
    EXPECT_EQ(always.GetKind(), 4) << "a boolean";
    EXPECT_TRUE(always.GetBool());
    EXPECT_TRUE(group->IsModified());

    // Cancel leaves the copy as it was.
    const QString before = Text(*group);
    Open(CGroupDialog::hmEditGroup);
    sheet->ExpressionPage()->NameEdit()->setText(QStringLiteral("Dropped"));
    sheet->reject();
    EXPECT_EQ(group->Name(), QStringLiteral("All boxes"));
    EXPECT_EQ(Text(*group), before);
}

TEST_F(GroupSheet, TheDisplayButtonsRebuildTheValueAndAValueTheyCannotShowChecksNoBoxButton)
{
    struct Case
    {
        const char *why;
        int value;
        bool gray, hide, hideContent;
        unsigned click; ///< 0: none
        int stored;
    };
    const Case cases[] = {
        {"greyed, content greyed", 0, true, false, false, 0, 0},
        {"hidden, content hidden", 3, false, true, true, 0, 3},
        {"4: neither box button", 4, false, false, false, 0, 0},
        {"6 with the content bit: neither", 7, false, false, true, 0, 1},
        {"4, then Hide boxes chosen", 4, false, false, false, CGroupDispOptsDlg::kHideBoxesId, 2},
        {"hidden, then Gray boxes chosen", 2, false, true, false, CGroupDispOptsDlg::kGrayBoxesId,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        group = XPtr<XGroup>(new XGroup);
        group->SetName(QStringLiteral("Sales"));
        group->m_groupValue = c.value;
        CGroupDialog &shown = Open(CGroupDialog::hmNewGroup);
        ASSERT_TRUE(shown.SetActivePage(1));
        CGroupDispOptsDlg *page = shown.DisplayPage();
        EXPECT_EQ(page->Button(CGroupDispOptsDlg::kGrayBoxesId)->isChecked(), c.gray);
        EXPECT_EQ(page->Button(CGroupDispOptsDlg::kHideBoxesId)->isChecked(), c.hide);
        EXPECT_EQ(page->Button(CGroupDispOptsDlg::kHideContentId)->isChecked(), c.hideContent);
        EXPECT_EQ(page->Button(CGroupDispOptsDlg::kGrayContentId)->isChecked(), !c.hideContent);
        if (c.click) {
            page->Button(c.click)->click();
            EXPECT_TRUE(page->Button(CGroupDispOptsDlg::kHideContentId)->isEnabled());
            EXPECT_TRUE(page->Button(CGroupDispOptsDlg::kGrayContentId)->isEnabled());
        }
        shown.accept();
        EXPECT_EQ(group->m_groupValue, c.stored);
    }
}

TEST_F(GroupSheet, AFieldOfTheConditionChangingTypeWhileTheSheetIsOpenIsFollowed)
{
    CFieldDef *code = MakeNamedField(*Project(), QStringLiteral("Code"), 0x101);
    ASSERT_NE(code, nullptr);
    group->SetName(QStringLiteral("Fives"));
    group->m_expression = Criteria(QStringLiteral("[Code] = \"5\""));
    ASSERT_TRUE(group->m_expression);
    const QString asText = Text(*group);
    CGroupDialog &shown = Open(CGroupDialog::hmEditGroup);
    ASSERT_EQ(shown.AttachedApp(), static_cast<XChartApp *>(&host));
    CExpressionCtrl *editor = shown.ExpressionPage()->Editor();
    XPtr<CExpression> before;
    ASSERT_TRUE(editor->getExpression(before, false));

    // The field becomes a number, as Define Fields makes it one: its style in one step, the
    // application's observers told of the step as the document tells them.
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
    style.m_schema = 0x904;
    Project()->OpenStep(1, 2, true);
    Project()->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(code), &style));
    XUpdator *update = Project()->FinishStep();
    ASSERT_NE(update, nullptr);
    host.NotifyItemsChanged(update);
    update->Reset();
    ASSERT_EQ(code->TypeWord() & 0xffff, 0x904);

    EXPECT_NE(Text(*group), asText) << "the copy's condition follows the field";
    XPtr<CExpression> shownNow;
    ASSERT_TRUE(editor->getExpression(shownNow, false));
    ASSERT_TRUE(shownNow);
    EXPECT_EQ(shownNow->Stringize(), Text(*group)) << "and the editor shows it again";
    shown.accept();
    EXPECT_EQ(Text(*group), shownNow->Stringize());
}

TEST_F(GroupSheet, AConditionTypedOnThePageIsTheOneRetypedWhenItsFieldChangesType)
{
    CFieldDef *code = MakeNamedField(*Project(), QStringLiteral("Code"), 0x101);
    ASSERT_NE(code, nullptr);
    group->SetName(QStringLiteral("Fives"));
    group->m_expression = Criteria(QStringLiteral("[Code] = \"5\""));
    ASSERT_TRUE(group->m_expression);
    CGroupDialog &shown = Open(CGroupDialog::hmEditGroup);
    CExpressionCtrl *editor = shown.ExpressionPage()->Editor();
    ASSERT_NE(editor->contentsBox(0), nullptr);
    QLineEdit *value = editor->contentsBox(0)->lineEdit();
    ASSERT_NE(value, nullptr);
    value->setFocus();
    value->selectAll();
    QTest::keyClick(value, Qt::Key_Delete);
    QTest::keyClicks(value, QStringLiteral("7"));

    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
    style.m_schema = 0x904;
    Project()->OpenStep(1, 2, true);
    Project()->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(code), &style));
    XUpdator *update = Project()->FinishStep();
    ASSERT_NE(update, nullptr);
    host.NotifyItemsChanged(update);
    update->Reset();

    XPtr<CExpression> shownNow;
    ASSERT_TRUE(editor->getExpression(shownNow, false));
    ASSERT_TRUE(shownNow);
    const std::string text = shownNow->Stringize().toStdString();
    EXPECT_NE(text.find('7'), std::string::npos) << "the condition typed stays: " << text;
    EXPECT_EQ(text.find('5'), std::string::npos) << text;
    shown.accept();
    EXPECT_EQ(Text(*group).toStdString(), text);
}

TEST_F(GroupSheet, TheViewGroupValueSetBeforeShowingIsShownAndReturnedAfterOk)
{
    struct Case
    {
        int set;
        bool toggle;
        int after;
    };
    for (const Case &c : {Case{1, false, 1}, Case{0, false, 0}, Case{1, true, 0}, Case{0, true, 1}}) {
        SCOPED_TRACE(c.set * 10 + c.toggle);
        group = XPtr<XGroup>(new XGroup);
        group->SetName(QStringLiteral("Sales"));
        sheet = std::make_unique<CGroupDialog>(AsProject(), group.Get(), true, nullptr, nullptr,
                                               true, CGroupDialog::hmNewGroup);
        sheet->SetSelGroup(c.set);
        sheet->show();
        QCheckBox *check = sheet->ExpressionPage()->ViewGroupCheck();
        ASSERT_TRUE(check->isVisibleTo(sheet.get()));
        EXPECT_EQ(check->isChecked(), c.set != 0);
        if (c.toggle)
            check->click();
        sheet->accept();
        EXPECT_EQ(sheet->GetSelGroup(), c.after);
    }
    // Only the chart window's command asks for it.
    Open(CGroupDialog::hmEditGroup, false);
    EXPECT_FALSE(sheet->ExpressionPage()->ViewGroupCheck()->isVisibleTo(sheet.get()));
}

/// Lists the chart's constants and counts how often it was asked.
class CListedConstants final : public IConstantEdit
{
public:
    explicit CListedConstants(XChProject *project)
        : m_project(project)
    {}
    bool cvtValue(XVariant &, int, int) override { return false; }
    bool getConstants(XPtr<XIterator> *out) override
    {
        ++asked;
        if (out)
            m_project->GetConstants(out);
        return true;
    }
    int asked = 0;

private:
    XChProject *m_project;
};

TEST_F(GroupSheet, ConstantsShowsTheChartsConstantsOverTheSheet)
{
    CListedConstants constants(Project());
    sheet = std::make_unique<CGroupDialog>(AsProject(), group.Get(), true, nullptr, &constants,
                                           false, CGroupDialog::hmCondFormat);
    sheet->show();
    zt::test::RecordingPrompter prompter;
    QWidget *parentWhenShown = nullptr;
    bool constantsDialog = false;
    prompter.OnModal([&](QDialog &dialog) {
        constantsDialog = dynamic_cast<CDefineConstantDlg *>(&dialog) != nullptr;
        parentWhenShown = dialog.parentWidget();
        dialog.reject();
    });
    auto *button = qobject_cast<QPushButton *>(sheet->Control(CGroupDialog::kConstantsId));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Co&nstants..."));
    button->click();
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_TRUE(constantsDialog);
    EXPECT_EQ(parentWhenShown, sheet.get());
    EXPECT_GE(constants.asked, 1);
}

TEST_F(GroupSheet, TheStaticNameTextsOfConditionalFormats)
{
    EXPECT_EQ(CGroupDialog::GetStrEmptyCondFormName(),
              QStringLiteral("Could not create conditional formatting with empty name. Please, "
                             "enter a valid name for the conditional formatting"));
    EXPECT_EQ(QString(CGroupDialog::GetStrCondFormNameExists()).replace(QStringLiteral("%s"),
                                                                         QStringLiteral("Red")),
              QStringLiteral("Conditional formatting 'Red' already exists. Please specify another "
                             "name"));
}

} // namespace
} // namespace kvx::test
