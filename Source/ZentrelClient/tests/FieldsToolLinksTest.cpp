// The select-fields tool's commands on a link field, as a user meets them on a designed chart
// whose name field takes links: with one box's name given an address, Open Hyperlink and Copy
// Hyperlink are offered on that name only (not on a name without an address, nor on a field
// that takes no links); Copy Hyperlink puts the address on the clipboard and Open Hyperlink
// hands it to the desktop, neither making a step; the tool's context menu carries both, with
// Edit Hyperlink, in its Hyperlink sub-menu, and Select/Replace Picture.

#include "EditingToolsSupport.h"
#include "RecordingLauncher.h"
#include "SelectToolTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "Widgora/Links/LinkPropsDlg.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/Controllers/FieldHyperlink.h"
#include "ZentrelClient/Controllers/FieldsController.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kvx::test::FieldsToolLinksTest {

using namespace nmCommand;

class FieldsToolLinks : public CSelectToolTest
{
protected:
    void SetUp() override
    {
        CSelectToolTest::SetUp();
        if (HasFatalFailure())
            return;
        // The name field made a link field, and the second box's name given an address, as
        // a user does it (Edit Hyperlink of the select tool).
        CFieldDef *name = org.generator->Fields().Fields()[COrgFields::designedNameField];
        XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
        flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
        ASSERT_GE(org.Model().ExecuteCommand(
                      CZTCommand(&flag, dynamic_cast<XObj *>(name), nullptr, 6)),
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
        ASSERT_EQ(CFieldHyperlink::EditActive(*selectTool(*view)),
                  CFieldHyperlink::EResult::Changed);
        QApplication::processEvents();
        view->Layout();
        view->SetActiveElement(Shown(1), true, true, true, true);
        ASSERT_TRUE(runViewCommand(*view, kSelectFields));
        QApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
        view->Links().SetLinkLauncher(&launcher);
    }
    void TearDown() override
    {
        if (view)
            view->Links().SetLinkLauncher(nullptr);
        CSelectToolTest::TearDown();
    }
    CFieldsController *Tool()
    {
        return dynamic_cast<CFieldsController *>(view->Viewport().GetController());
    }
    /// The name field of the `index`th box in sight (its link field).
    CZTField *Name(std::size_t index) { return CFieldHyperlink::LinkFieldOf(Shown(index)); }
    /// A text field of the `index`th box that takes no links.
    CZTField *NoLinkField(std::size_t index)
    {
        CZTBox *box = static_cast<CZTGroupBox *>(Shown(index))->AsBox();
        CZTBoxFields walk(*box);
        for (CZTLabel *at = walk.GetFirstField(); at;
             at = walk.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true))
            if (auto *field = dynamic_cast<CZTField *>(at);
                field && !field->IsLinkField() && !field->IsPicture())
                return field;
        return nullptr;
    }
    /// `field` clicked in the tool: the only selected field.
    void ClickOn(CZTField *field)
    {
        ASSERT_NE(field, nullptr);
        const QRect rect = selectDeviceRect(*view, field);
        for (int y = rect.top() + 1; y < rect.bottom(); y += 2)
            for (int x = rect.left() + 1; x < rect.right(); x += 2)
                if (Tool() && Tool()->FieldAt({x, y}) == field) {
                    selectClick(*view, {x, y});
                    QApplication::processEvents();
                    ASSERT_EQ(view->GetSelection()->GetActiveElement(), field);
                    return;
                }
        FAIL() << "no point of the field finds it";
    }
    bool Enabled(unsigned id) { return viewCommandState(*view, id).m_bEnabled; }
    CRecordingLauncher launcher;
};

TEST_F(FieldsToolLinks, OpenAndCopyHyperlinkAreOfferedOnALinkFieldWithAnAddressOnly)
{
    struct Case
    {
        const char *name;
        std::function<CZTField *()> field;
        bool offered;
    };
    const Case cases[] = {
        {"the name with an address", [&] { return Name(1); }, true},
        {"a name without one", [&] { return Name(2); }, false},
        {"a field that takes no links", [&] { return NoLinkField(1); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClickOn(c.field());
        EXPECT_EQ(Enabled(kOpenHyperlink), c.offered);
        EXPECT_EQ(Enabled(kCopyHyperlink), c.offered);
        EXPECT_EQ(Enabled(kEditHyperlink), c.field()->IsLinkField()) << "any link field";
    }
}

TEST_F(FieldsToolLinks, CopyPutsTheAddressOnTheClipboardAndOpenHandsItToTheDesktop)
{
    ClickOn(Name(1));
    const long steps = org.UndoCount();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ASSERT_TRUE(runViewCommand(*view, kCopyHyperlink));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.org/team"));
    zt::test::RecordingPrompter prompter;
    ASSERT_TRUE(runViewCommand(*view, kOpenHyperlink));
    QApplication::processEvents();
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened.front(), QStringLiteral("https://example.org/team"));
    EXPECT_TRUE(prompter.Prompts().empty()) << "a web address opens without asking";
    EXPECT_EQ(org.UndoCount(), steps) << "no step";
    EXPECT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
}

TEST_F(FieldsToolLinks, TheToolsMenusCarryTheLinkCommandsAndThePictureChoice)
{
    for (std::uint32_t menu : {CFieldsController::kContextMenu, 538u}) {
        SCOPED_TRACE(menu);
        const SContextMenuTable *table = findContextMenuTable(menu);
        ASSERT_NE(table, nullptr);
        std::vector<std::uint32_t> top, link;
        for (const SContextMenuItem &item : table->items) {
            if (item.command != 0)
                top.push_back(item.command);
            for (const SContextMenuItem &inner : item.popup)
                link.push_back(inner.command);
        }
        EXPECT_NE(std::find(top.begin(), top.end(), kEditPicture), top.end());
        EXPECT_EQ(link, (std::vector<std::uint32_t>{kEditHyperlink, kOpenHyperlink,
                                                    kCopyHyperlink}));
    }
}

} // namespace kvx::test::FieldsToolLinksTest
