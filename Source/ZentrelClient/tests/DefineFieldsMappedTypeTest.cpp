// A mapped field retyped in "Define Fields" in the program's own window: the user adds a
// mapped field keyed on "Department" and presses OK; opens the dialog again, picks "Number" in
// the mapped field's Type list, answers the question and presses OK: the chart's field is a
// number computed by its value map, still keyed on "Department", and one Undo gives the text
// back.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/ValueMaps/MappingDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::DefineFieldsMappedTypeTest {

using zt::platform::IDNO;
using zt::platform::IDYES;

class DefineFieldsMappedType : public CProgramFrameFixture
{
protected:
    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->SendCommand(command);
    }
    CFieldDef *Field(const QString &name)
    {
        auto *project = dynamic_cast<XChProject *>(document->GetProject());
        XPtr<XIterator> fields;
        if (project)
            project->GetFieldDefs(&fields);
        XPtr<XObj> each;
        while (fields && fields->Next(each))
            if (auto *field = dynamic_cast<CFieldDef *>(each.Get());
                field && field->NameText() == name)
                return field;
        return nullptr;
    }
    static long RowOf(CFldTblNew &table, const QString &name)
    {
        for (long row = 0; row < table.GetRowCount(); ++row)
            if (CCmnFieldDef *field = table.GetRowFieldDef(row); field && field->GetName() == name)
                return row;
        return -1;
    }
    static void Choose(CFldTblNew &table, long row, long column, const QString &entry)
    {
        const QModelIndex at = table.Model().index(int(row), int(column));
        table.setCurrentIndex(at);
        table.edit(at);
        QComboBox *box = nullptr;
        const QPoint centre = table.visualRect(at).center();
        for (QComboBox *each : table.findChildren<QComboBox *>())
            if (each->isVisible() && each->geometry().contains(centre))
                box = each;
        ASSERT_NE(box, nullptr);
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(DefineFieldsMappedType, AMappedFieldMadeANumberStaysMappedInTheChartAndUndoGivesTheTextBack)
{
    // Add Mapped Field, keyed on Department; OK; not into the boxes.
    QString name;
    prompter.OnModal([&](QDialog &shown) {
        if (auto *mapping = dynamic_cast<CMappingDlg *>(&shown)) {
            mapping->MapUsing()->setCurrentIndex(mapping->MapUsing()->findText("Department"));
            mapping->findChild<QPushButton *>(QStringLiteral("1"))->click();
            return;
        }
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        dialog.Button(CGridDefineLabels::kAddMappedId)->click();
        name = dialog.getCmnFieldDefList().Items().back()->GetName();
        prompter.Script({IDNO});
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    CFieldDef *mapped = Field(name);
    ASSERT_NE(mapped, nullptr) << name.toStdString();
    CFieldDef *department = Field(QStringLiteral("Department"));
    ASSERT_NE(department, nullptr);
    ASSERT_EQ(mapped->FormulaFunction(), CFormula6::mapFunction);
    ASSERT_EQ(mapped->TypeWord() & 0xFFFF, 0x101);
    const std::size_t stepsBefore = undoNames(document->GetProject()).size();

    // Its Type list: Number; Yes to the question; OK.
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        prompter.Script({IDYES, IDYES});
        Choose(table, RowOf(table, name), CFldTblNew::colType, QStringLiteral("Number"));
        QString shownType;
        table.GetInnerText(CFldTblNew::colType, RowOf(table, name), shownType);
        EXPECT_EQ(shownType, QStringLiteral("Number"));
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    prompter.OnModal({});
    EXPECT_EQ(mapped->TypeWord() & 0xFFFF, 0x904) << "a number";
    EXPECT_NE(mapped->TypeWord() & 0x10000, 0) << "computed";
    EXPECT_EQ(mapped->FormulaFunction(), CFormula6::mapFunction) << "by its value map";
    ASSERT_NE(mapped->ValueMap(), nullptr);
    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_EQ(steps.size(), stepsBefore + 1) << "one step";
    EXPECT_EQ(steps.front(), QStringLiteral("Define Fields"));
    checkedPrompts = prompter.Prompts().size();

    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    EXPECT_EQ(mapped->TypeWord() & 0xFFFF, 0x101);
    EXPECT_EQ(mapped->FormulaFunction(), CFormula6::mapFunction);
}

} // namespace kvx::test::DefineFieldsMappedTypeTest
