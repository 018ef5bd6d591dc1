#include "ZentrelClient/Controllers/FieldFill.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Editors/FieldEditLayout.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/TextEditTexts.h"

#include <QtCore/QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace kvx {
namespace {

/// The fields (with their boxes) of the selection that show text.
std::vector<std::pair<CZTField *, CZTBox *>> fillTargets(CZTSelection *selection)
{
    std::vector<std::pair<CZTField *, CZTBox *>> out;
    if (!selection)
        return out;
    const auto add = [&out](CZTField *field, CZTBox *box) {
        if (field && box && !field->IsPicture() &&
            std::none_of(out.begin(), out.end(),
                         [field](const auto &held) { return held.first == field; }))
            out.emplace_back(field, box);
    };
    for (CZTElement *element : selection->GetSelectionList()) {
        if (auto *field = dynamic_cast<CZTField *>(element)) {
            add(field, field->GetZTBox());
            continue;
        }
        auto *node = dynamic_cast<CZTGroupBox *>(element);
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (!box)
            continue;
        CZTBoxFields fields(*box);
        std::vector<CZTLabel *> seen;
        for (CZTLabel *label = fields.GetFirstField();
             label && std::find(seen.begin(), seen.end(), label) == seen.end();
             label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
            seen.push_back(label);
            add(dynamic_cast<CZTField *>(label), box);
        }
    }
    return out;
}

/// Writes an edited layout copy through the chart model, inside the caller's step.
class CFillWriter final : public ITextObjectChangesController
{
public:
    explicit CFillWriter(CZTModel &model, void *origin)
        : m_model(model)
        , m_origin(origin)
    {}
    void NotifySelectionChanged() override {}
    bool ApplyProperty(XProperty *property, XObj *object) override
    {
        return m_model.ApplyObject(object, property, 0, m_origin);
    }
    bool ApplyValue(XVariant &, XObj *) override { return false; }
    void EditNextItem(bool) override {}
    void EditPreviousItem() override {}
    void ShowEditorMenu() override {}
    bool RunLinkDialog(QString &, QString &, bool) override { return false; }
    void ApplyLink(XChField *, const wchar_t *, const wchar_t *) override {}
    void CloseEditor(CZTEditor *) override {}
    void CopyText(const QString &) override {}
    bool GetClipboardText(QString &) override { return false; }

private:
    CZTModel &m_model;
    void *m_origin;
};

} // namespace

bool CFieldFill::CanFill(CZTController &controller)
{
    if (controller.IsReadOnly() || !controller.IsChartEditable() || !controller.GetModel())
        return false;
    if (auto *editor = dynamic_cast<CTextEditController *>(&controller))
        return editor->GetEditedFieldId() >= 0;
    if (controller.IsSelectionHidden())
        return false;
    for (const auto &[field, box] : fillTargets(controller.GetSelection())) {
        CFieldEditLayout layout;
        if (layout.Make(field, box))
            return true;
    }
    return false;
}

bool CFieldFill::SetFieldFillColor(CZTController &controller, std::uint32_t color)
{
    CBackground fill;
    fill.SetType(bkSimple);
    fill.m_color = color & 0xffffffu;
    if (auto *editor = dynamic_cast<CTextEditController *>(&controller)) {
        if (editor->GetEditedFieldId() < 0)
            return false;
        editor->SetFieldBackground(fill);
        return true;
    }
    CZTModel *model = controller.GetModel();
    if (!model || controller.IsReadOnly() || !controller.IsChartEditable() ||
        controller.IsSelectionHidden())
        return false;
    const auto targets = fillTargets(controller.GetSelection());
    if (targets.empty())
        return false;
    CFillWriter writer(*model, &controller);
    CZTViewUpdator updator(controller.GetView());
    CZTTransaction step(model, textEditString(nmTextEditText::kFieldFillStep));
    // One copy of each box's layout takes the fill of all its cells, then is written once.
    bool any = false;
    std::vector<CZTBox *> done;
    for (const auto &[field, box] : targets) {
        if (std::find(done.begin(), done.end(), box) != done.end())
            continue;
        done.push_back(box);
        CFieldEditLayout layout;
        if (!layout.Make(field, box) || !layout.SetBackground(fill))
            continue;
        for (const auto &[other, otherBox] : targets)
            if (otherBox == box && other != field)
                layout.SetBackgroundOf(other, fill);
        if (!layout.WriteLayout(&writer)) {
            step.Cancel();
            return false;
        }
        any = true;
    }
    if (!any)
        step.Cancel();
    return any;
}

} // namespace kvx
