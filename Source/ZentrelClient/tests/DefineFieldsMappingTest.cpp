// "Define Fields..." in the running program: on a chart file opened as a document, a mapped
// field is added, keyed on "Department", its rows imported from the chart's values, the mapped
// texts typed and one row made the default; OK in the Mapping dialog and in Define Fields
// writes it as one undoable step "Define Fields" (the new field put into every box, as the
// user agrees), every box then shows its department's mapped text, and Undo takes the field
// away.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Widgora/ValueMaps/MapChartImport.h"
#include "Widgora/ValueMaps/MapImport.h"
#include "Widgora/ValueMaps/MapTable.h"
#include "Widgora/ValueMaps/MappedFieldsDlg.h"
#include "Widgora/ValueMaps/MappingDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

namespace kvx::test::DefineFieldsMappingTest {

class DefineFieldsMapping : public CProgramFrameFixture
{
protected:
    using Step = std::function<void(QDialog &)>;

    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->SendCommand(command);
    }
    void Drive(std::vector<Step> steps)
    {
        m_steps.assign(steps.begin(), steps.end());
        prompter.OnModal([this](QDialog &dialog) {
            ASSERT_FALSE(m_steps.empty()) << dialog.objectName().toStdString();
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            step(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
    }
    static void Click(QWidget &dialog, const char *name)
    {
        auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static CFieldDef *FieldNamed(XProject *project, const QString &name)
    {
        auto *own = dynamic_cast<CProject *>(project);
        XPtr<XIterator> fields;
        static_cast<XChProject *>(own)->GetFieldDefs(&fields);
        XPtr<XObj> each;
        while (fields && fields->Next(each))
            if (auto *field = dynamic_cast<CFieldDef *>(each.Get()); field && field->NameText() == name)
                return field;
        return nullptr;
    }
    static std::vector<CPosition *> Boxes(XProject *project)
    {
        std::vector<CPosition *> boxes;
        dynamic_cast<CProject *>(project)->Walks().ForEachOwnPosition(
            [](CPosition &box, void *data) {
                if (box.IsRecordBox())
                    static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes);
        return boxes;
    }
    /// Whether the box's layout places the field `id`.
    static bool Shows(CPosition *box, long id)
    {
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        if (!box->AsDataUnknown()->GetProp(&style, false) || !style.m_boxLayout)
            return false;
        CL6Root *root = CL6Root::Of(style.m_boxLayout.Get());
        if (!root)
            return false;
        for (const auto &[key, cell] : root->Cells())
            for (int at = 0; at < cell->GetItemCount(); ++at) {
                XPtr<kvxl6::ILSItem> entry;
                if (cell->GetItem(at, &entry) && entry && entry->GetFieldDef(nullptr) == id)
                    return true;
            }
        return false;
    }
    static XVariant ValueIn(CPosition *box, CFieldDef *field)
    {
        CFieldVal *held = box_field_value::ValueOf(box, field);
        return held ? held->StoredValue() : XVariant();
    }

    std::deque<Step> m_steps;
};

TEST_F(DefineFieldsMapping, AMappedFieldKeyedOnDepartmentShowsTheMappedTextsInEveryBox)
{
    XProject *project = document->GetProject();
    EXPECT_EQ(main->CommandRoute().HandlingStep(nmCommand::kDefineFields),
              nmZTUI::Commands::CCommandRoute::stDocument);
    const std::size_t steps = undoNames(project).size();
    std::map<QString, QString> typed;
    QString defaultKey;
    Drive({
        [](QDialog &dialog) { // Define Fields
            Click(dialog, "5431"); // Add Mapped Field
            Click(dialog, "1");
        },
        [&](QDialog &dialog) { // Mapping
            auto &mapping = dynamic_cast<CMappingDlg &>(dialog);
            mapping.MapUsing()->setCurrentIndex(mapping.MapUsing()->findText("Department"));
            Click(dialog, "5422");
            CMapTable &grid = *mapping.Grid();
            ASSERT_GE(grid.GetRowCount(), 2);
            for (long row = 0; row < grid.GetRowCount(); ++row) {
                QString key;
                grid.GetInnerText(0, row, key);
                const QModelIndex at = grid.model()->index(int(row), 1);
                grid.setCurrentIndex(at);
                grid.edit(at);
                auto *line = qobject_cast<QLineEdit *>(grid.indexWidget(at));
                ASSERT_NE(line, nullptr);
                line->setText(QStringLiteral("Unit ") + key);
                QTest::keyClick(line, Qt::Key_Tab);
                typed[key] = QStringLiteral("Unit ") + key;
            }
            // The last department's row is the default row.
            grid.GetInnerText(0, grid.GetRowCount() - 1, defaultKey);
            grid.model()->setData(grid.model()->index(grid.GetRowCount() - 1, 2), Qt::Checked,
                                  Qt::CheckStateRole);
            Click(dialog, "1");
        },
        [](QDialog &dialog) { // Import: from the chart
            QTest::mouseClick(dialog.findChild<QRadioButton *>(QString::number(CMapImport::kFromChartId)),
                              Qt::LeftButton);
            Click(dialog, "1");
        },
        [](QDialog &dialog) { Click(dialog, "1"); }, // Import from chart
    });
    prompter.Script({zt::platform::IDYES}); // the new field into every box
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    EXPECT_TRUE(m_steps.empty());
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts().front().buttons, zt::platform::MB_YESNO);
    checkedPrompts = 1;
    ASSERT_EQ(undoNames(project).size(), steps + 1);
    EXPECT_EQ(undoNames(project).front(), QStringLiteral("Define Fields"));
    EXPECT_TRUE(document->IsModified());

    CFieldDef *mapped = FieldNamed(project, QStringLiteral("Mapped Field"));
    CFieldDef *department = FieldNamed(project, QStringLiteral("Department"));
    ASSERT_TRUE(mapped && department);
    EXPECT_EQ(mapped->FormulaFunction(), CFormula6::mapFunction);
    ASSERT_NE(mapped->ValueMap(), nullptr);
    EXPECT_EQ(mapped->ValueMap()->Count(), int(typed.size()));
    int shown = 0;
    for (CPosition *box : Boxes(project)) {
        const QString key = ValueIn(box, department).GetText();
        if (key.isEmpty())
            continue;
        ASSERT_TRUE(typed.count(key)) << key.toStdString();
        EXPECT_EQ(ValueIn(box, mapped).GetText(), typed[key]) << key.toStdString();
        shown += Shows(box, mapped->GetId()) ? 1 : 0;
    }
    EXPECT_GT(shown, 0);

    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(FieldNamed(project, QStringLiteral("Mapped Field")), nullptr);
}

} // namespace kvx::test::DefineFieldsMappingTest
