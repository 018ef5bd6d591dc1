// The predefined fields catalogue and its dialog: the children of the document element in
// order, the words of "Type", "Category" and "Link" (case and blanks aside), the schema the
// two words make, a missing file named with its path, a broken entry ending the list, and Add
// handing the selection over as one batch (also when nothing is selected).

#include "Common/TestSupport/RecordingPrompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/DefineFields/PredefinedFieldsReader.h"
#include "Widgora/DefineFields/SelectFieldsDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

using CField = CPredefinedFieldsReader::CPredefinedField;

std::vector<CField> Read(const QByteArray &xml)
{
    const CPredefinedFieldsReader reader(xml, QStringLiteral("catalogue.xml"));
    std::vector<CField> out;
    for (int i = 0; i < reader.Count(); ++i) {
        CField field;
        if (!reader.GetField(i, field))
            break;
        out.push_back(field);
    }
    return out;
}

TEST(PredefinedFields, ThreeChildrenGiveThreeEntriesInDocumentOrder)
{
    const auto fields = Read("<Fields>\n  <Field>Cost Center</Field>\n  <!-- a note -->\n"
                             "  <Other>Region</Other>\n  <Field>Team <b>Lead</b></Field>\n</Fields>");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].name, QStringLiteral("Cost Center"));
    EXPECT_EQ(fields[1].name, QStringLiteral("Region")) << "the element's own name is not read";
    EXPECT_EQ(fields[2].name, QStringLiteral("Team Lead")) << "all the text inside it";
    for (const CField &field : fields)
        EXPECT_EQ(field.schema, 0x0101);
}

TEST(PredefinedFields, WordsMakeTheSchemaAsTheRulesSay)
{
    const struct
    {
        const char *attributes;
        std::int32_t schema;
        bool link;
    } rows[] = {
        {"Type=\"N U M B E R\"", 0x0904, false},
        {"Type=\"NUMBER\"", 0x0904, false},
        {"Type=\"count\"", 0x0101, false},
        {"Type=\"number\" Category=\"money\"", 0x0A03, false},
        {"Type=\"text\" Category=\"Currency\"", 0x0A03, false},
        {"Type=\"picture\"", 0x0C05, false},
        {"Type=\"date\" Category=\"phone\"", 0x0806, false},
        {"Category=\"name\"", 0x0702, false},
        {"Category=\"Person Name\"", 0x0702, false},
        {"Category=\"percentage\"", 0x20B03, false},
        {"Category=\"Zip Code +4\"", 0x0301, false},
        {"Category=\"e-mail\"", 0x0D01, false},
        {"Category=\"\"", 0x0101, false},
        {"Link=\" TRUE \"", 0x0101, true},
        {"Link=\"tRuE\"", 0x0101, true},
        {"Link=\"yes\"", 0x0101, false},
        {"link=\"true\"", 0x0101, false}, // attribute names match exactly
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.attributes);
        const auto fields =
            Read(QByteArray("<F><f ") + row.attributes + QByteArray(">Field</f></F>"));
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].schema, row.schema);
        EXPECT_EQ(fields[0].hyperlink, row.link);
    }
    EXPECT_EQ(CSelectFieldsDlg::TypeText(0x20B03), QStringLiteral("Number"));
    EXPECT_EQ(CSelectFieldsDlg::CategoryText(0x20B03), QStringLiteral("Percentage"));
    EXPECT_EQ(CSelectFieldsDlg::CategoryText(0x0101), QString());
    EXPECT_EQ(CSelectFieldsDlg::TypeText(0x0702), QStringLiteral("Text"));
}

TEST(PredefinedFields, TheDialogsTextsShareTheirTableWithNoOtherText)
{
    // Every text of the field-definition dialogs is the only one of its id in the table.
    const QStringList clashes = zt::platform::stringTableClashes();
    for (const std::uint32_t id :
         {nmDefineFieldsText::kCaption, nmDefineFieldsText::kNameColumn,
          nmDefineFieldsText::kTypeChangeInvalidates, nmDefineFieldsText::kCatalogueNotLoaded,
          nmDefineFieldsText::kCatalogueNoRoot, nmDefineFieldsText::kCatalogueError,
          nmDefineFieldsText::kCatalogueEntryError, nmDefineFieldsText::kPercentPatterns}) {
        const QString mine = QStringLiteral("Widgora %1:").arg(id);
        for (const QString &clash : clashes)
            EXPECT_FALSE(clash.startsWith(mine)) << clash.toStdString();
    }
}

TEST(PredefinedFields, AMissingFileIsNamedWithItsPathAndNoEntry)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("predefinedfields.xml"));
    const CPredefinedFieldsReader reader(path);
    EXPECT_FALSE(reader.IsValid());
    EXPECT_EQ(reader.Count(), -1);
    EXPECT_TRUE(reader.Error().contains(path));
    EXPECT_TRUE(reader.Error().endsWith(QStringLiteral("Error=FFFFFFFF")));
}

TEST(PredefinedFields, ABrokenEntryEndsTheListAfterTheEntriesBeforeIt)
{
    const CPredefinedFieldsReader reader(
        "<F><f>One</f><f Type=\"date\">Two</f><f Category=\"x>Three</f><f>Four</f></F>",
        QStringLiteral("catalogue.xml"));
    ASSERT_TRUE(reader.IsValid());
    const auto fields = Read("<F><f>One</f><f Type=\"date\">Two</f><f Category=\"x>Three</f>"
                             "<f>Four</f></F>");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1].schema, 0x0806);
    EXPECT_FALSE(reader.EntryError().isEmpty());
}

class PredefinedFieldsDlg : public ::testing::Test, public CSelectFieldsDlg::IFieldReciever
{
protected:
    void *OnStartAdd() override
    {
        ++started;
        return &started;
    }
    void AddField(std::int32_t schema, const QString &name, bool hyperlink) override
    {
        added.push_back({name, schema, hyperlink});
    }
    void OnFinishAdd(void *token) override
    {
        ++finished;
        EXPECT_EQ(token, &started);
    }
    QString Write(const QByteArray &xml)
    {
        const QString path = folder.filePath(QStringLiteral("predefinedfields.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        return path;
    }

    zt::test::RecordingPrompter prompter;
    QTemporaryDir folder;
    int started = 0;
    int finished = 0;
    std::vector<CField> added;
};

TEST_F(PredefinedFieldsDlg, AddHandsTheSelectionOverAsOneBatchAndStaysOpen)
{
    CSelectFieldsDlg dialog(this, nullptr,
                            Write("<F><f>Cost Center</f><f Category=\"percent\">Bonus</f>"
                                  "<f Link=\"true\">Web Page</f></F>"));
    dialog.show();
    QCoreApplication::processEvents();
    QTreeWidget *list = dialog.List();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Number"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("Percentage"));
    EXPECT_TRUE(dialog.AddButton()->isEnabled()) << "the first row starts selected";
    // Nothing selected: one batch, nothing in it.
    list->clearSelection();
    EXPECT_FALSE(dialog.AddButton()->isEnabled());
    dialog.AddSelected();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(added.empty());
    list->topLevelItem(1)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    dialog.AddButton()->click();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(finished, 2);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].schema, 0x20B03);
    EXPECT_TRUE(added[1].hyperlink);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(PredefinedFieldsDlg, AnUnreadableCatalogueIsToldOnceAndListsNothing)
{
    const QString missing = folder.filePath(QStringLiteral("none.xml"));
    CSelectFieldsDlg dialog(this, nullptr, missing);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.AddButton()->isEnabled());
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_TRUE(prompter.Prompts()[0].text.contains(missing));
    EXPECT_TRUE(prompter.Prompts()[0].text.contains(QStringLiteral("FFFFFFFF")));
}

} // namespace
} // namespace kvx::test
