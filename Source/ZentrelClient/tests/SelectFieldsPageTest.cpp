// The select-fields page in its sheet: the provider's choice listed alone among the chosen and
// in its order, picture fields never listed, ids of fields that are gone dropped on OK, Add
// and Remove moving the selected fields to the end of the other list, Up and Down keeping a
// selected block's shape, Cancel leaving the provider as it was, and a provider without fields
// giving two empty lists and a disabled OK.

#include "EditingToolsSupport.h"
#include "Panovex/Dialogs/ExtPropertySheet.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/View/SelectFieldsPage.h"

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace kvx::test::SelectFieldsPageTest {

using nmZTUI::CSelectFieldsPage;

class CProvider final : public nmZTUI::ISelectFieldsProvider
{
public:
    CProvider(XProject *project, std::vector<std::int32_t> chosen)
        : m_project(project)
        , chosen(std::move(chosen))
    {}
    void GetSelectedFieldIds(std::vector<std::int32_t> &ids) override { ids = chosen; }
    void SetSelectedFieldIds(const std::vector<std::int32_t> &ids) override { taken = ids; }
    bool IsFieldAllowed(XChFieldDef *) override { return true; }
    XProject *GetProject() override { return m_project; }

    XProject *m_project;
    std::vector<std::int32_t> chosen;
    std::optional<std::vector<std::int32_t>> taken;
};

std::vector<std::int32_t> idsOf(const QListWidget *list)
{
    std::vector<std::int32_t> ids;
    for (int row = 0; row < list->count(); ++row)
        ids.push_back(list->item(row)->data(Qt::UserRole).toInt());
    return ids;
}

std::vector<int> selectedRows(const QListWidget *list)
{
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

void selectRows(QListWidget *list, const std::vector<int> &rows)
{
    list->clearSelection();
    for (int row : rows)
        list->item(row)->setSelected(true);
}

QPushButton *pageButton(CSelectFieldsPage &page, int id)
{
    return page.findChild<QPushButton *>(QString::number(id));
}

class SelectFieldsPage : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(org.built); }
    std::int32_t Id(int index) const
    {
        return std::int32_t(org.generator->Fields().Fields()[std::size_t(index)]->GetId());
    }
    /// The ids of the project's fields in its order, the picture fields left out.
    std::vector<std::int32_t> Offered(const std::vector<std::int32_t> &without) const
    {
        std::vector<std::int32_t> ids;
        const CCmnFieldDefList fields(org.project);
        for (const auto &field : fields.Items())
            if ((field->getSchema() & 0xff) != 5 &&
                std::ranges::find(without, std::int32_t(field->getID())) == without.end())
                ids.push_back(std::int32_t(field->getID()));
        return ids;
    }
    /// The page shown in its sheet over `provider`.
    void Show(CProvider &provider)
    {
        sheet.reset(); // the sheet goes before the page it shows
        page = std::make_unique<CSelectFieldsPage>(&provider);
        sheet = std::make_unique<CExtPropertySheet>(QStringLiteral("Compare"));
        sheet->AddPage(page.get());
        sheet->show();
        QApplication::processEvents();
        ASSERT_TRUE(page->IsCreated());
    }
    /// A button pressed as the user presses it (its shortcut, or a click on it).
    void Click(QWidget *button)
    {
        ASSERT_TRUE(button->isVisible());
        static_cast<QPushButton *>(button)->click();
    }

    CModelTestApp app;
    CDesignedOrg org{app, 10};
    std::unique_ptr<CSelectFieldsPage> page;
    std::unique_ptr<CExtPropertySheet> sheet;
};

TEST_F(SelectFieldsPage, TheChoiceIsListedAloneInItsOrderWithoutPicturesAndGoneIdsDroppedOnOk)
{
    const std::int32_t picture = Id(COrgFields::designedPictureField);
    const std::int32_t gone = 987654;
    const std::vector<std::int32_t> kept{Id(COrgFields::designedTitleField),
                                         Id(COrgFields::designedNameField)};
    CProvider provider(org.project, {kept[0], gone, picture, kept[1]});
    Show(provider);
    EXPECT_EQ(idsOf(page->Chosen()), kept);
    EXPECT_EQ(idsOf(page->Available()), Offered(kept));
    const std::vector<std::int32_t> available = idsOf(page->Available());
    EXPECT_EQ(std::ranges::find(available, picture), available.end());
    EXPECT_FALSE(pageButton(*page, CSelectFieldsPage::kIdAdd)->isEnabled()) << "nothing selected";
    EXPECT_TRUE(pageButton(*page, CSelectFieldsPage::kIdAddAll)->isEnabled());
    EXPECT_FALSE(pageButton(*page, CSelectFieldsPage::kIdMoveUp)->isEnabled());
    Click(sheet->Control(CExtPropertySheet::kOkId));
    ASSERT_TRUE(provider.taken);
    EXPECT_EQ(*provider.taken, kept);
}

TEST_F(SelectFieldsPage, AddAndRemoveMoveTheSelectedFieldsToTheEndOfTheOtherList)
{
    CProvider provider(org.project, {Id(0)});
    Show(provider);
    const std::vector<std::int32_t> available = idsOf(page->Available());
    ASSERT_GE(available.size(), 4u);
    // Add with nothing selected changes nothing.
    Click(pageButton(*page, CSelectFieldsPage::kIdAdd));
    EXPECT_EQ(idsOf(page->Chosen()), std::vector<std::int32_t>{Id(0)});
    // Two selected fields come in their list's order after the chosen one.
    selectRows(page->Available(), {3, 1});
    EXPECT_TRUE(pageButton(*page, CSelectFieldsPage::kIdAdd)->isEnabled());
    Click(pageButton(*page, CSelectFieldsPage::kIdAdd));
    EXPECT_EQ(idsOf(page->Chosen()), (std::vector<std::int32_t>{Id(0), available[1], available[3]}));
    EXPECT_EQ(page->Available()->count(), int(available.size()) - 2);
    selectRows(page->Chosen(), {0});
    Click(pageButton(*page, CSelectFieldsPage::kIdRemove));
    EXPECT_EQ(idsOf(page->Available()).back(), Id(0)) << "removed fields go to the end";
    Click(pageButton(*page, CSelectFieldsPage::kIdRemoveAll));
    EXPECT_EQ(page->Chosen()->count(), 0);
    EXPECT_FALSE(pageButton(*page, CSelectFieldsPage::kIdRemoveAll)->isEnabled());
    Click(pageButton(*page, CSelectFieldsPage::kIdAddAll));
    EXPECT_EQ(page->Available()->count(), 0);
    EXPECT_EQ(page->Chosen()->count(), int(available.size()) + 1);
    // Cancel leaves the provider as it was.
    Click(sheet->Control(CExtPropertySheet::kCancelId));
    EXPECT_FALSE(provider.taken);
}

TEST_F(SelectFieldsPage, UpAndDownKeepASelectedBlocksShape)
{
    const std::vector<std::int32_t> five{Id(0), Id(1), Id(2), Id(3), Id(4)};
    struct SCase
    {
        const char *what;
        bool up;
        std::vector<int> selected;
        std::vector<int> order;    ///< indices into `five` after the move
        std::vector<int> selectedAfter;
    };
    const SCase cases[] = {
        {"the first item up stays", true, {0}, {0, 1, 2, 3, 4}, {0}},
        {"a block of two up", true, {1, 2}, {1, 2, 0, 3, 4}, {0, 1}},
        {"a block at the top stays", true, {0, 1}, {0, 1, 2, 3, 4}, {0, 1}},
        {"the top one stays, another moves", true, {0, 2}, {0, 2, 1, 3, 4}, {0, 1}},
        {"the last item down stays", false, {4}, {0, 1, 2, 3, 4}, {4}},
        {"a block at the bottom stays", false, {3, 4}, {0, 1, 2, 3, 4}, {3, 4}},
        {"a block of two down", false, {1, 2}, {0, 3, 1, 2, 4}, {2, 3}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        CProvider provider(org.project, five);
        Show(provider);
        selectRows(page->Chosen(), c.selected);
        Click(pageButton(*page, c.up ? CSelectFieldsPage::kIdMoveUp : CSelectFieldsPage::kIdMoveDown));
        std::vector<std::int32_t> expected;
        for (int index : c.order)
            expected.push_back(five[std::size_t(index)]);
        EXPECT_EQ(idsOf(page->Chosen()), expected);
        EXPECT_EQ(selectedRows(page->Chosen()), c.selectedAfter);
        Click(sheet->Control(CExtPropertySheet::kOkId));
        ASSERT_TRUE(provider.taken);
        EXPECT_EQ(*provider.taken, expected);
    }
}

TEST_F(SelectFieldsPage, AProviderWithoutFieldsGivesTwoEmptyListsAndADisabledOk)
{
    CProvider provider(nullptr, {Id(0)});
    Show(provider);
    EXPECT_EQ(page->Available()->count(), 0);
    EXPECT_EQ(page->Chosen()->count(), 0);
    EXPECT_FALSE(sheet->Control(CExtPropertySheet::kOkId)->isEnabled());
    EXPECT_FALSE(pageButton(*page, CSelectFieldsPage::kIdAddAll)->isEnabled());
}

} // namespace kvx::test::SelectFieldsPageTest
