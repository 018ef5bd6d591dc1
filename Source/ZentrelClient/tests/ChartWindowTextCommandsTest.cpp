// The chart window's commands on the text of an element: Edit Text opens the active box's
// name for editing in place, offered only for a box that shows a text; while a link field is
// edited Open Hyperlink and Copy Hyperlink are offered, and Copy Hyperlink puts the field's
// address on the clipboard; in a text without a link, or with the select tool, none of the
// link and date commands is offered.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Panovex/Resources/CommandIds.h"
#include "EditingToolsSupport.h"
#include "SelectToolTestSupport.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Services/FieldLink.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "Widgora/Links/LinkPropsDlg.h"
#include "ZentrelClient/Controllers/FieldHyperlink.h"
#include "ZentrelClient/Controllers/TextEditController.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kvx::test::ChartWindowTextCommandsTest {

using namespace nmCommand;

class ChartWindowTextCommands : public CSelectToolTest
{
protected:
    void SetUp() override
    {
        // The application's in-place editors.
        m_factoryBefore = CZTEditorFactory::IsInstalled();
        CZTEditorFactory::Install();
        CSelectToolTest::SetUp();
    }
    void TearDown() override
    {
        view.reset();
        if (!m_factoryBefore)
            CZTEditorFactory::Uninstall();
    }
    bool Enabled(unsigned id) { return viewCommandState(*view, id).m_bEnabled; }
    CTextEditController *TextTool()
    {
        return dynamic_cast<CTextEditController *>(view->Viewport().GetController());
    }
    /// The commands of the text among `ids` offered now.
    std::set<unsigned> Offered()
    {
        std::set<unsigned> on;
        for (unsigned id : {kOpenHyperlink, kCopyHyperlink, kFormatEditorDate,
                            kEditText})
            if (Enabled(id))
                on.insert(id);
        return on;
    }

private:
    bool m_factoryBefore = false;
};

TEST_F(ChartWindowTextCommands, EditTextOpensTheActiveBoxsTextAndTheLinkCommandsFollowTheField)
{
    view->ClearSelection(true, true, false);
    EXPECT_EQ(Offered(), std::set<unsigned>{}) << "nothing active";

    // The name field made a link field with an address, as a user does it.
    CFieldDef *name = org.generator->Fields().Fields()[COrgFields::designedNameField];
    XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
    flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
    ASSERT_GE(org.Model().ExecuteCommand(CZTCommand(&flag, dynamic_cast<XObj *>(name), nullptr, 6)),
              0);
    QApplication::processEvents();
    view->Layout();
    view->SetActiveElement(Shown(1), true, true, true, true);
    QApplication::processEvents();
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) {
        auto *dialog = dynamic_cast<CLinkPropsDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        dialog->LinkEdit()->setText(QStringLiteral("https://example.org/team"));
        dialog->accept();
    });
    ASSERT_EQ(CFieldHyperlink::EditActive(*selectTool(*view)), CFieldHyperlink::EResult::Changed);
    view->Layout();
    view->SetActiveElement(Shown(1), true, true, true, true);
    QApplication::processEvents();
    EXPECT_EQ(Offered(), std::set<unsigned>{kEditText}) << "the select tool: only Edit Text";

    ASSERT_TRUE(runViewCommand(*view, kEditText));
    QApplication::processEvents();
    ASSERT_NE(TextTool(), nullptr) << "the box's text is edited in place";
    ASSERT_NE(TextTool()->GetEditor(), nullptr);
    EXPECT_EQ(Offered(), (std::set<unsigned>{kOpenHyperlink, kCopyHyperlink}));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ASSERT_TRUE(runViewCommand(*view, kCopyHyperlink));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.org/team"));
    EXPECT_NE(TextTool(), nullptr) << "the edit goes on";

    // The name no link field any more: in another box's name nothing of the link is offered.
    view->SendToolSwitch(CT_SELECT, 0);
    flag.m_flags = 0;
    ASSERT_GE(org.Model().ExecuteCommand(CZTCommand(&flag, dynamic_cast<XObj *>(name), nullptr, 6)),
              0);
    QApplication::processEvents();
    view->Layout();
    view->SetActiveElement(Shown(2), true, true, true, true);
    ASSERT_TRUE(runViewCommand(*view, kEditText));
    QApplication::processEvents();
    ASSERT_NE(TextTool(), nullptr);
    EXPECT_EQ(Offered(), std::set<unsigned>{});
}

} // namespace kvx::test::ChartWindowTextCommandsTest
