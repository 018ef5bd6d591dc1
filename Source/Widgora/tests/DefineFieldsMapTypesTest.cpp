// "Define Fields" keeps value maps in step with the types of their fields: a key field made a
// number gives the maps it keys number keys (the rows read again as numbers; a key that is no
// number goes, as the question says), a mapped field made money gives its map money values;
// the maps are made again when the dialog applies, so that OK writes them with the fields; a
// mapped field made a date is a plain date field.

#include "FieldDefsProject.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Grid/GridModel.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace kvx::test {
namespace {

using EState = CCmnFieldDef::EState;
using zt::platform::IDYES;

class DefineFieldsMapTypes : public FieldDefsProject
{
protected:
    void Open()
    {
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        dialog = std::make_unique<CGridDefineLabels>(*list, nullptr, nullptr, nullptr, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
    }
    long RowOf(const QString &name)
    {
        CFldTblNew &table = *dialog->Table();
        for (long row = 0; row < table.GetRowCount(); ++row)
            if (CCmnFieldDef *field = table.GetRowFieldDef(row); field && field->GetName() == name)
                return row;
        return -1;
    }
    /// The user picks `entry` in the list of the cell of `name` in `column`.
    void Choose(const QString &name, long column, const QString &entry)
    {
        CFldTblNew &table = *dialog->Table();
        const QModelIndex at = table.Model().index(int(RowOf(name)), int(column));
        table.setCurrentIndex(at);
        table.edit(at);
        auto *box = table.findChild<QComboBox *>();
        ASSERT_NE(box, nullptr) << "the cell opened no list";
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static XVariant Amount(double value)
    {
        XVariant out;
        out.SetDouble(value, xvAmount);
        return out;
    }

    zt::test::RecordingPrompter prompter;
    std::unique_ptr<CCmnFieldDefList> list;
    std::unique_ptr<CGridDefineLabels> dialog;
};

TEST_F(DefineFieldsMapTypes, AKeyFieldMadeANumberGivesTheMapsItKeysNumberKeysOnOk)
{
    CFieldDef *grade = MakeField(QStringLiteral("Grade"), 0x101);
    CFieldDef *band = MakeField(QStringLiteral("Band"), 0x904);
    ASSERT_TRUE(MakeValueMap(band, grade,
                             {{QStringLiteral("1"), Number(10)},
                              {QStringLiteral("2"), Number(20)},
                              {QStringLiteral("senior"), Number(30)}}));
    Open();
    CCmnFieldDef *mapped = list->FindByName(QStringLiteral("Band"));
    ASSERT_NE(mapped, nullptr);
    ASSERT_NE(mapped->getMapsTo(), nullptr);
    ASSERT_EQ(mapped->getMapsTo()->GetKeySchema() & 0xFFFF, 0x101);
    // "can remove some Map Table entries", then the criteria question.
    prompter.Script({IDYES, IDYES});
    Choose(QStringLiteral("Grade"), CFldTblNew::colType, QStringLiteral("Number"));
    ASSERT_EQ(list->FindByName(QStringLiteral("Grade"))->getSchema(), 0x904);
    dialog->Button(1)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(mapped->GetState(), EState::Changed) << "written with the fields";
    CMapsTo6 *map = mapped->getMapsTo();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetKeySchema() & 0xFFFF, 0x904) << "the key field's new type";
    EXPECT_EQ(map->Count(), 2) << "\"senior\" is no number";
    XVariant value;
    ASSERT_TRUE(map->GetAt(Amount(2), value, false)) << "a number key finds its value";
    EXPECT_DOUBLE_EQ(value.GetDouble(), 20.0);
}

TEST_F(DefineFieldsMapTypes, AMappedFieldMadeMoneyGivesItsMapMoneyValuesAndCancelNothing)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        SetUp();
        CFieldDef *grade = MakeField(QStringLiteral("Grade"), 0x101);
        CFieldDef *band = MakeField(QStringLiteral("Band"), 0x904);
        ASSERT_TRUE(MakeValueMap(band, grade,
                                 {{QStringLiteral("A"), Number(10)}, {QStringLiteral("B"), Number(20)}}));
        Open();
        CCmnFieldDef *mapped = list->FindByName(QStringLiteral("Band"));
        ASSERT_NE(mapped, nullptr);
        prompter.Script({IDYES});
        Choose(QStringLiteral("Band"), CFldTblNew::colCategory, QStringLiteral("Money"));
        ASSERT_EQ(mapped->getSchema() & 0xFFFF, 0xA03);
        dialog->Button(ok ? 1 : 2)->click();
        QCoreApplication::processEvents();
        CMapsTo6 *map = mapped->getMapsTo();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetValSchema() & 0xFFFF, ok ? 0xA03 : 0x904);
        if (ok) {
            EXPECT_EQ(map->Count(), 2);
        }
        dialog.reset();
        TearDown();
    }
}

TEST_F(DefineFieldsMapTypes, AMappedFieldGivenAnotherTypeInItsListStaysMappedByItsKey)
{
    const struct
    {
        const char *type;
        std::int32_t schema;
    } rows[] = {{"Text", 0x10101}, {"Picture", 0x10C05}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        SetUp();
        CFieldDef *grade = MakeField(QStringLiteral("Grade"), 0x101);
        CFieldDef *band = MakeField(QStringLiteral("Band"), 0x904);
        ASSERT_TRUE(MakeValueMap(band, grade,
                                 {{QStringLiteral("A"), Number(10)}, {QStringLiteral("B"), Number(20)}}));
        Open();
        CCmnFieldDef *mapped = list->FindByName(QStringLiteral("Band"));
        ASSERT_NE(mapped, nullptr);
        prompter.Script({IDYES, IDYES});
        Choose(QStringLiteral("Band"), CFldTblNew::colType, QString::fromLatin1(row.type));
        EXPECT_TRUE(mapped->isMap());
        EXPECT_EQ(mapped->getSchema(), row.schema) << "its new type, computed by its map";
        EXPECT_EQ(mapped->getOwner(), CCmnFieldDef::kFormulaOwner);
        EXPECT_EQ(mapped->getMappedFD(), list->FindByName(QStringLiteral("Grade")));
        QString shown;
        dialog->Table()->GetInnerText(CFldTblNew::colType, RowOf(QStringLiteral("Band")), shown);
        EXPECT_EQ(shown, QString::fromLatin1(row.type));
        dialog.reset();
        TearDown();
    }
}

TEST_F(DefineFieldsMapTypes, AMappedFieldMadeADateBecomesAPlainDateField)
{
    CFieldDef *grade = MakeField(QStringLiteral("Grade"), 0x101);
    CFieldDef *band = MakeField(QStringLiteral("Band"), 0x904);
    ASSERT_TRUE(MakeValueMap(band, grade,
                             {{QStringLiteral("A"), Number(10)}, {QStringLiteral("B"), Number(20)}}));
    Open();
    CCmnFieldDef *mapped = list->FindByName(QStringLiteral("Band"));
    ASSERT_NE(mapped, nullptr);
    ASSERT_TRUE(mapped->isMap());
    // "may result in removal of ... the Mapping definitions", then the reports question.
    prompter.Script({IDYES, IDYES});
    ASSERT_TRUE(dialog->ChangeFieldType(mapped, CFldTblNew::ftDate));
    EXPECT_FALSE(mapped->isMap()) << "a date is no value a map gives";
    EXPECT_FALSE(mapped->isFormula());
    EXPECT_EQ(mapped->getSchema(), 0x0806) << "a plain date, computing nothing";
    EXPECT_EQ(mapped->getOwner(), CCmnFieldDef::kPlainOwner);
    EXPECT_NE(mapped->Props().Find(xpDateTimeStyle), nullptr) << "the formats of a date";
    EXPECT_EQ(mapped->getMappedFD(), nullptr);
    EXPECT_EQ(mapped->GetState(), EState::Changed);
    dialog->Table()->RefreshRows();
    const long row = RowOf(QStringLiteral("Band"));
    QString type;
    dialog->Table()->GetInnerText(CFldTblNew::colType, row, type);
    EXPECT_EQ(type, QStringLiteral("Date"));
    EXPECT_EQ(dialog->Table()->Model().data(dialog->Table()->Model().index(int(row),
                                                                           CFldTblNew::colIcon),
                                            CZTGridModel::IconIndexRole),
              6);
    // The key field keys nothing now: making it a picture asks about no mapped field.
    const std::size_t before = prompter.Prompts().size();
    prompter.Script({IDYES});
    ASSERT_TRUE(dialog->ChangeFieldType(list->FindByName(QStringLiteral("Grade")),
                                        CFldTblNew::ftPicture));
    EXPECT_EQ(prompter.Prompts().size(), before + 1) << "only the reports question";
    EXPECT_NE(mapped->GetState(), EState::Deleted);
}

} // namespace
} // namespace kvx::test
