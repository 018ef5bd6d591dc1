#include "ZentrelClient/Controllers/FieldBorders.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Editors/FieldEditLayout.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/TextEditTexts.h"

#include <QtCore/QString>

namespace kvx {
namespace {

/// Whether the selected element stands for cells a border can go to: a box whose layout is
/// its own to change, or a field beside the others (not above or below the box).
bool takesBorder(CZTElement *element)
{
    if (auto *field = dynamic_cast<CZTField *>(element)) {
        if (field->IsAboveOrBelow())
            return false;
        CFieldEditLayout layout;
        return layout.Make(field, field->GetZTBox());
    }
    auto *node = dynamic_cast<CZTGroupBox *>(element);
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (!box || node->IsMultiRecord())
        return false;
    CZTBoxFields fields(*box);
    for (CZTLabel *label = fields.GetFirstField(); label;
         label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
        CFieldEditLayout layout;
        if (layout.Make(label, box))
            return true;
    }
    return false;
}

} // namespace

bool CFieldBorders::CanBorder(CZTController &controller)
{
    if (controller.IsReadOnly() || !controller.IsChartEditable() || !controller.GetModel())
        return false;
    if (auto *editor = dynamic_cast<CTextEditController *>(&controller))
        return editor->GetEditedFieldId() >= 0;
    CZTSelection *selection = controller.GetSelection();
    if (controller.IsSelectionHidden() || !selection)
        return false;
    for (CZTElement *element : selection->GetSelectionList())
        if (takesBorder(element))
            return true;
    return false;
}

bool CFieldBorders::SetFieldBorders(CZTController &controller, int choice)
{
    if (choice < 0 || choice >= kChoices)
        return false;
    if (auto *editor = dynamic_cast<CTextEditController *>(&controller)) {
        if (editor->GetEditedFieldId() < 0)
            return false;
        editor->SetFieldBorderSides(choice);
        return true;
    }
    CZTModel *model = controller.GetModel();
    CZTSelection *selection = controller.GetSelection();
    if (!model || !selection || !CanBorder(controller))
        return false;
    CZTElementList elements;
    for (CZTElement *element : selection->GetSelectionList())
        if (takesBorder(element))
            elements.AddTail(element);
    // The border the cells take: a single line, a thick one for the thick outside borders,
    // none for No Border.
    CBoxStyle style(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor | CBoxStyle::mBorderPattern);
    style.m_borderStyle = choice == 0 ? 0 : (choice == 8 ? 3 : 2);
    style.m_borderColor = 0;
    style.m_borderPattern = 0x12000;
    CZTViewUpdator updator(controller.GetView());
    CZTTransaction step(model, textEditString(nmTextEditText::kFieldBorderStep), &controller);
    if (!model->ApplyFieldBorders(elements, style, choice)) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
