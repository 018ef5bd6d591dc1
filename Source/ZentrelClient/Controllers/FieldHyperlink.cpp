#include "ZentrelClient/Controllers/FieldHyperlink.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Services/FieldLink.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "Widgora/Links/LinkPropsDlg.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <algorithm>
#include <vector>

namespace kvx {
namespace {

/// The person whose values the box of `field` shows; none.
XPtr<XChPerson> hyperlinkPersonOf(XChField *field)
{
    XPtr<XChPerson> person;
    XPtr<XChPosition> box;
    if (!field || !field->GetPosition(&box) || !box)
        return person;
    auto *position = CPosition::Of(box.Get());
    if (position && position->Record())
        position->Record()->GetPerson(&person);
    return person;
}

} // namespace

CZTField *CFieldHyperlink::LinkFieldOf(CZTElement *element)
{
    if (auto *field = dynamic_cast<CZTField *>(element))
        return field->IsLinkField() ? field : nullptr;
    auto *node = dynamic_cast<CZTGroupBox *>(element);
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (!box)
        return nullptr;
    CZTBoxFields fields(*box);
    std::vector<CZTLabel *> seen;
    for (CZTLabel *label = fields.GetFirstField();
         label && std::find(seen.begin(), seen.end(), label) == seen.end();
         label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
        seen.push_back(label);
        if (auto *field = dynamic_cast<CZTField *>(label); field && field->IsLinkField())
            return field;
    }
    return nullptr;
}

CFieldHyperlink::EResult CFieldHyperlink::EditActive(CZTController &controller)
{
    CZTField *field = LinkFieldOf(controller.GetActiveElement());
    if (!field || !field->GetXField())
        return EResult::NoLinkField;
    const bool textFixed = (field->GetXField()->GetSchema() & CZTField::smartFieldBit) != 0;
    return Edit(controller, field->GetXField(), textFixed, controller.GetView());
}

CFieldHyperlink::EResult CFieldHyperlink::Edit(CZTController &controller, XChField *field,
                                               bool textFixed, QWidget *parent)
{
    CZTModel *model = controller.GetModel();
    XPtr<XChFieldVal> value;
    if (!model || !field || !IsLinkField(field) || controller.IsReadOnly() ||
        !controller.IsChartEditable() || !field->GetFieldVal(&value) || !value)
        return EResult::NoLinkField;
    XVariant shown;
    CZTEditFieldValidator::FieldValueOf(field, shown);
    const QString oldText = shown.GetText();
    QString oldAddress;
    GetFieldLink(field, oldAddress);
    QString text = oldText;
    QString address = oldAddress;
    if (!ShowLinkPropsDlg(address, text, textFixed, parent))
        return EResult::Cancelled;
    // An address of spaces is no address.
    address = address.trimmed();
    const bool addressChanged = address != oldAddress;
    const bool textChanged = !textFixed && text != oldText;
    if (!addressChanged && !textChanged)
        return EResult::Unchanged;
    XPtr<XChField> keep(field);
    CZTViewUpdator updator(controller.GetView());
    CZTTransaction step(model, formatString(nmFormatText::kEditHyperlinkStep));
    bool applied = true;
    if (addressChanged) {
        XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
        link.m_link.SetText(address);
        applied = model->ApplyObject(value.Get(), &link, 0, &controller);
    }
    if (applied && textChanged) {
        XVariant newText;
        newText.SetText(text);
        if (XPtr<XChPerson> person = hyperlinkPersonOf(field))
            applied = model->ChangePerson(person.Get(), field->GetId(), newText);
        else
            applied = model->ChangeContents(newText, value.Get(), 0, &controller);
    }
    if (!applied) {
        step.Cancel();
        return EResult::Failed;
    }
    return EResult::Changed;
}

} // namespace kvx
