// The field editor on boxes whose position shows a version-6 layout of its own (a label over
// the surname, the surname's cell with a red left border): the editor edits a copy of the
// layout; a border set on the cell takes the colour the cell's borders already have, a
// label's new looks go into the copy, and the copy becomes the position's layout in the end
// step, taken back by undo.

#include "Tessarin/tests/BoxContentLayouts.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/Editors/ZTFieldRichEditor.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XRichEdit.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::FieldEditLayoutTest {

using boxcontent::CContentLayout;

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

/// An owner that writes every property as an undoable command and counts them.
class CLayoutOwner final : public ITextObjectChangesController
{
public:
    explicit CLayoutOwner(XProject &project)
        : m_project(project)
    {}
    void NotifySelectionChanged() override {}
    bool ApplyProperty(XProperty *property, XObj *object) override
    {
        ++properties;
        return m_project.ExecuteCommand(XCommand::ForValue(object, property)) == 0;
    }
    bool ApplyValue(XVariant &, XObj *) override
    {
        ++values;
        return true;
    }
    void EditNextItem(bool) override {}
    void EditPreviousItem() override {}
    void ShowEditorMenu() override {}
    bool RunLinkDialog(QString &, QString &, bool) override { return false; }
    void ApplyLink(XChField *, const wchar_t *, const wchar_t *) override {}
    void CloseEditor(CZTEditor *) override {}
    void CopyText(const QString &) override {}
    bool GetClipboardText(QString &) override { return false; }

    int properties = 0;
    int values = 0;

private:
    XProject &m_project;
};

class FieldEditLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CZTEditorFactory::Install();
        ASSERT_TRUE(org.built);
        layout = std::make_unique<CContentLayout>(org.project.Get());
        ASSERT_TRUE(layout->root);
        layout->SetGrid(2, 1);
        const int surname =
            static_cast<int>(org.generator->Fields().Fields()[COrgFields::surnameField]->GetId());
        ASSERT_NE(layout->Place(0, 0, QStringLiteral("Team")), nullptr);
        kvxl6::ILSItem *field = layout->PlaceField(1, 0, surname);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(CContentLayout::Border(field, 1, 1, kRed));
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout->root.Get());
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &shown)), 0);
        }
        view->resize(640, 480);
        view->show();
        view->OnInitialUpdate();
        view->Init(org.subChart.Get());
        CTessarin *chart = view->GetTessarin();
        ASSERT_NE(chart, nullptr);
        CZTBoxList boxes;
        chart->GetBoxList(&boxes, 0);
        ASSERT_FALSE(boxes.IsEmpty());
        box = boxes.GetHead();
        ASSERT_NE(box->GetBoxLayoutInfo(), nullptr);
        for (CZTBoxElement *element : box->GetBoxLayoutInfo()->GetElementList()) {
            if (element->GetType() == zteField)
                surnameElement = static_cast<CZTField *>(element);
            else if (element->GetType() == zteLabel)
                labelElement = static_cast<CZTLabel *>(element);
        }
        ASSERT_NE(surnameElement, nullptr);
        ASSERT_NE(labelElement, nullptr);
        position = dynamic_cast<CPosition *>(box->GetRecord());
        ASSERT_NE(position, nullptr);
    }
    void TearDown() override
    {
        editor.reset();
        view.reset();
        CZTEditorFactory::Uninstall();
    }

    CZTFieldRichEditor *start(CZTElement *element)
    {
        editor.reset(element->CreateEditor(view.get()));
        auto *field = dynamic_cast<CZTFieldRichEditor *>(editor.get());
        if (!field)
            return nullptr;
        field->SetChangesController(&owner);
        return field->CreateControlWindow(view.get(), true) ? field : nullptr;
    }
    bool finish()
    {
        return FinishEdit(editor, *view, *org.project);
    }
    /// The position's own layout now.
    kvxl6::ILSBoxLayout *shownLayout()
    {
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        return position->GetProp(&style, false) ? style.m_boxLayout.Get() : nullptr;
    }
    /// The first item of cell (row, 0) of `in`.
    static XPtr<kvxl6::ILSItem> itemAt(kvxl6::ILSBoxLayout *in, int row)
    {
        XPtr<kvxl6::ILSItem> out;
        kvxl6::ILSCell *cell = nullptr;
        if (!in || !in->GetCell(row, 0, &cell) || !cell)
            return out;
        XPtr<kvxl6::ILSCell> heldCell;
        heldCell.Attach(cell);
        kvxl6::ILSItem *item = nullptr;
        if (cell->GetItem(0, &item))
            out.Attach(item);
        return out;
    }

    CGeneratedChart org{6, COrgGenerator::EShape::Organisation, true,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    std::unique_ptr<CContentLayout> layout;
    std::unique_ptr<CZTView> view = std::make_unique<CZTView>();
    CZTBox *box = nullptr;
    CZTField *surnameElement = nullptr;
    CZTLabel *labelElement = nullptr;
    CPosition *position = nullptr;
    CLayoutOwner owner{*org.project};
    std::unique_ptr<CZTEditor> editor;
};

TEST_F(FieldEditLayout, ANewBorderTakesTheCellsColourAndBecomesThePositionsLayout)
{
    kvxl6::ILSBoxLayout *before = shownLayout();
    ASSERT_NE(before, nullptr);
    CZTFieldRichEditor *field = start(surnameElement);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->HasEditLayout());
    CBoxStyle border(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor | CBoxStyle::mBorderPattern);
    border.m_borderStyle = 1;
    border.m_borderColor = kGreen;
    border.m_borderPattern = lsSolid;
    ASSERT_TRUE(field->GetSetFieldBorder(border, 3, false));
    field->UpdateBoxArea(true);
    EXPECT_EQ(field->GetModifyFlags() & CZTFieldRichEditor::mfBorder,
              int(CZTFieldRichEditor::mfBorder));
    EXPECT_EQ(shownLayout(), before) << "the copy stays out of the model meanwhile";

    EXPECT_TRUE(finish());
    EXPECT_EQ(owner.values, 0);
    kvxl6::ILSBoxLayout *now = shownLayout();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, before);
    XPtr<kvxl6::ILSItem> item = itemAt(now, 1);
    ASSERT_TRUE(item);
    CBoxStyle right(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
    ASSERT_TRUE(item->GetBorder(3, right));
    EXPECT_EQ(right.m_borderStyle, 1);
    EXPECT_EQ(right.m_borderColor, kRed) << "the colour of the borders the cell already has";

    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_EQ(shownLayout(), before);
}

TEST_F(FieldEditLayout, ALabelsNewLooksGoIntoTheLayout)
{
    CZTFieldRichEditor *label = start(labelElement);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->HasEditLayout());
    CTextStyle bold(CTextStyle::mWeight);
    bold.m_font.lfWeight = 700;
    label->SetTextStyle(bold, false);
    EXPECT_TRUE(finish());
    EXPECT_EQ(owner.values, 0) << "a label's text is never written";
    XPtr<kvxl6::ILSItem> item = itemAt(shownLayout(), 0);
    ASSERT_TRUE(item);
    XPropAuto<CTextStyleProp> looks(CTextStyle::mWeight);
    ASSERT_TRUE(item->GetStyle(&looks));
    EXPECT_EQ(looks.m_font.lfWeight, 700);
}

} // namespace kvx::test::FieldEditLayoutTest
