#pragma once
// What the tests of the in-place text editor's tool share: a designed organisation (every box
// showing its fields) made the project of a document's model, the main chart view shown on its
// first chart with the application's in-place editors installed, and the user's ways in: a
// letter typed on a selected box as the select tool hands it on, clicks on the view, the
// editor's window, and the model's values of a box's fields.

#include "ChartOpsTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Styles/TextStyle.h"
#include "EditingToolsSupport.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/XRichEdit.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test {


class TextEdit : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_factoryBefore = CZTEditorFactory::IsInstalled();
        CZTEditorFactory::Install();
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        ASSERT_TRUE(subChart);
        view = openToolView(org.Model(), subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
    }
    void TearDown() override
    {
        view.reset();
        if (!m_factoryBefore)
            CZTEditorFactory::Uninstall();
    }

    int Tool() const { return view->GetCurrentTool(); }
    CTextEditController *Controller() const
    {
        return dynamic_cast<CTextEditController *>(view->Viewport().GetController());
    }
    CXRichEdit *Control() const
    {
        CTextEditController *tool = Controller();
        CZTEditor *editor = tool ? tool->GetEditor() : nullptr;
        return editor ? dynamic_cast<CXRichEdit *>(editor->GetControl()) : nullptr;
    }
    QString Typed() const { return Control() ? Control()->toPlainText() : QString(); }
    /// The id of the generated field `index`.
    int FieldId(int index) const
    {
        return int(org.generator->Fields().Fields()[std::size_t(index)]->GetId());
    }
    /// The field being edited; none.
    CZTField *EditedField() const
    {
        CTextEditController *tool = Controller();
        return tool ? dynamic_cast<CZTField *>(tool->GetEditedElement()) : nullptr;
    }
    int EditedFieldId() const
    {
        CZTField *field = EditedField();
        return field && field->GetXField() ? field->GetXField()->GetId() : -1;
    }
    /// What the model holds for `box` in the generated field `index`.
    XVariant ValueOf(CPosition *box, int index) const
    {
        XPtr<XObj> found;
        XVariant value;
        if (box->FindField(FieldId(index), &found))
            CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(found.Get()), value);
        return value;
    }
    QString NameOf(CPosition *box) const
    {
        return ValueOf(box, COrgFields::designedNameField).GetText();
    }
    /// A box the view shows well inside its window, not yet used by the test.
    CPosition *FreshBox()
    {
        std::vector<CPosition *> boxes;
        for (CPosition *box : org.generator->Boxes())
            if (std::find(used.begin(), used.end(), box) == used.end())
                boxes.push_back(box);
        CPosition *box = visibleBox(*view, boxes);
        if (box)
            used.push_back(box);
        return box;
    }
    /// The box selected and a letter typed on it, as the select tool hands the letter on: the
    /// edit start with the character, the text-edit tool requested (posted).
    void TypeOnBox(CPosition *box, QChar letter)
    {
        CZTGroupBox *element = CControllerChart::FindBox(view.get(), box);
        ASSERT_NE(element, nullptr);
        view->SetActiveElement(element, true, true, true, true);
        view->Viewport().StartEditor(element, nullptr, letter.unicode(), 1, 0, false, true, 0);
        QApplication::processEvents();
    }
    /// The field element of generated field `index` in the box of `box`.
    CZTField *FieldElement(CPosition *box, int index) const
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), box);
        CZTBox *shown = node ? node->AsBox() : nullptr;
        if (!shown)
            return nullptr;
        CZTBoxFields fields(*shown);
        for (CZTLabel *label = fields.GetFirstField(); label;
             label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(label);
            if (field && field->GetXField() && field->GetXField()->GetId() == FieldId(index))
                return field;
        }
        return nullptr;
    }
    QPoint CentreOf(CZTElement *element) const
    {
        CDRect rect = element->GetDrawRect();
        view->ABStoDP(rect);
        return {int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)};
    }
    /// A point of the window over no element of the chart.
    QPoint EmptySpot() const
    {
        const QRect client = view->viewport()->rect();
        for (int y = 8; y < client.height(); y += 12)
            for (int x = 8; x < client.width(); x += 12) {
                CDPoint at(x, y);
                view->DPtoABS(at);
                CHitTestInfo hit;
                if (!CControllerChart::HitTest(view.get(), at, hit) || !hit.GetHitElement())
                    return {x, y};
            }
        return {-1, -1};
    }
    void Click(QPoint at)
    {
        sendMouse(*view, QEvent::MouseButtonPress, at);
        sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    QString NewestStep() const { return NewestUndoText(*org.project); }

    CModelTestApp app;
    CDesignedOrg org{app, 30};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
    std::vector<CPosition *> used;

private:
    bool m_factoryBefore = false;
};

} // namespace kvx::test
