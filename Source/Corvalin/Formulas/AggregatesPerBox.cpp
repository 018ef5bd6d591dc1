#include "Corvalin/Formulas/AggregatesPerBox.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/XVariant.h"

#include <functional>

namespace kvxutils {

namespace aggregates_per_box {

using kvx::ThreeLetterCode;

/// The value a per-box function gives for one box, read through `context`.
class CPerBoxValue
{
public:
    CPerBoxValue(kvx::CProjectServices &project, kvx::CFieldDef &field, const kvx::CFormula6 &formula)
        : m_field(field)
        , m_formula(formula)
        , m_context(new CPosCountContext(&project.Project(), false))
    {}

    kvx::XVariant Of(kvx::CPosition &box)
    {
        kvx::XVariant out;
        if (!box.IsRecordBox() || m_formula.m_arguments.empty())
            return out;
        const kvx::XVariant &first = m_formula.m_arguments.front().value;
        kvx::XObj *read = first.GetKind() == kvx::xvObject ? first.GetObject() : nullptr;
        kvx::XVariant given = first;
        if (read && read->AsFieldDef()) {
            given.Clear();
            m_context->SetPosition(&box, nullptr)->GetFieldValue(read, given, false);
        }
        const std::int32_t function = m_formula.m_function;
        if (function == ThreeLetterCode("ref"))
            return given;
        if (function == kvx::CFormula6::mapFunction) {
            if (const kvx::CMapsTo6 *map = m_field.ValueMap())
                map->GetAt(given, out, true);
            return out;
        }
        if (given.GetKind() != kvx::xvText)
            return out;
        const QString text = given.GetText();
        if (function == ThreeLetterCode("upr"))
            out.SetText(text.toUpper());
        else if (function == ThreeLetterCode("lwr"))
            out.SetText(text.toLower());
        else if (function == ThreeLetterCode("trm"))
            out.SetText(text.trimmed());
        else if (function == ThreeLetterCode("len"))
            out.SetDouble(static_cast<double>(text.size()), kvx::xvAmount);
        return out;
    }

private:
    kvx::CFieldDef &m_field;
    const kvx::CFormula6 &m_formula;
    kvx::XPtr<CPosCountContext> m_context;
};

void ForEachBelow(kvx::CPosition &box, const std::function<void(kvx::CPosition &)> &fn)
{
    for (const kvx::XPtr<kvx::CPosition> &child : box.Children()) {
        fn(*child);
        ForEachBelow(*child, fn);
    }
}

} // namespace aggregates_per_box

void StoreFormulaValue(kvx::CProjectServices &project, kvx::CPosition &box, kvx::CFieldDef &field,
                       const kvx::XVariant &value)
{
    if (!box.IsRecordBox())
        return;
    int tag = kvx::CFieldVal::tagClear;
    const void *data = nullptr;
    int count = 0;
    QString text;
    std::int64_t money = 0;
    double number = 0;
    std::int32_t pictureId = -1;
    switch (value.GetKind()) {
    case kvx::xvText:
        text = value.GetText();
        if (!text.isEmpty()) {
            tag = kvx::CFieldVal::tagText;
            data = text.utf16();
            count = static_cast<int>(text.size());
        }
        break;
    case kvx::xvMoney:
        money = value.GetMoney();
        tag = kvx::CFieldVal::tagMoney;
        data = &money;
        break;
    case kvx::xvAmount:
    case kvx::xvDate:
        number = value.GetDouble();
        tag = kvx::CFieldVal::tagNumber;
        data = &number;
        break;
    case kvx::xvObject: {
        kvx::XObj *object = value.GetObject();
        kvx::CDataUnknown *picture = object ? object->AsDataUnknown() : nullptr;
        pictureId = picture ? picture->GetId() : -1;
        tag = kvx::CFieldVal::tagPicture;
        data = &pictureId;
        break;
    }
    default:
        break;
    }
    const int id = static_cast<int>(field.GetId());
    // A value the box keeps in its table is computed into the table, without an object.
    if (box.StoreOwnValueQuiet(id, tag, data, count))
        return;
    kvx::XPtr<kvx::CDataUnknown> held =
        project.Factory().GetChild(&box, kvx::ciFieldVal, id, !value.IsEmpty());
    if (held)
        project.Factory().SetFieldQuiet(held.Get(), tag, data, count);
}

bool IsPerBoxFunction(std::int32_t function)
{
    using kvx::ThreeLetterCode;
    return function == kvx::CFormula6::mapFunction || function == ThreeLetterCode("ref") ||
           function == ThreeLetterCode("upr") || function == ThreeLetterCode("lwr") ||
           function == ThreeLetterCode("trm") || function == ThreeLetterCode("len");
}

void RunPerBoxFormula(kvx::CProjectServices &project, kvx::CFieldDef &field, const kvx::CFormula6 &formula,
                      kvx::CPosition &top)
{
    namespace apb = aggregates_per_box;
    apb::CPerBoxValue values(project, field, formula);
    if (formula.m_scope != kvx::ThreeLetterCode("mgr")) {
        apb::ForEachBelow(top, [&](kvx::CPosition &box) {
            StoreFormulaValue(project, box, field, values.Of(box));
        });
        return;
    }
    // Each box shows its manager's value; the boxes under the top have no manager.
    apb::ForEachBelow(top, [&](kvx::CPosition &box) {
        kvx::CPosition *manager = box.ParentBoxSkippingGroup();
        StoreFormulaValue(project, box, field,
                          manager && manager->IsRecordBox() ? values.Of(*manager)
                                                            : kvx::XVariant());
    });
}

} // namespace kvxutils
