// The fields the criteria editor's rows choose among: the chart's field definitions, or the
// named items a host gives in their place (items standing in for fields being edited), found
// by id or by name and asked for their value kinds.

#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaTexts.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>

namespace kvx {
namespace {

using T = CriteriaTexts;

QString definitionName(XObj *object)
{
    auto *named = dynamic_cast<XObject *>(object);
    if (!named)
        return QString();
    XVariant name;
    named->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

QString itemName(expression::INamed *item)
{
    XVariant name;
    item->getName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

/// The project's field definitions in their order.
std::vector<XPtr<XObj>> fieldDefinitions(XProject *project)
{
    std::vector<XPtr<XObj>> out;
    XPtr<XIterator> fields;
    if (auto *chart = dynamic_cast<XChProject *>(project))
        chart->GetFieldDefs(&fields);
    if (!fields)
        return out;
    fields->Reset();
    XPtr<XObj> object;
    while (fields->Next(object))
        if (object && object->AsFieldDef())
            out.push_back(object);
    return out;
}

} // namespace

expression::INamed *CExpressionCtrl::DoFindField(const QString &name) const
{
    for (expression::INamed *item : m_named)
        if (itemName(item).compare(name, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

XObj *CExpressionCtrl::FindField(const QString &name)
{
    if (m_hasNamed) {
        expression::INamed *item = DoFindField(name);
        return item ? static_cast<XObj *>(item) : nullptr;
    }
    for (const XPtr<XObj> &object : fieldDefinitions(m_project.Get()))
        if (definitionName(object.Get()).compare(name, Qt::CaseInsensitive) == 0)
            return object.Get();
    return nullptr;
}

XObj *CExpressionCtrl::GetFieldDef(int id) const
{
    if (m_hasNamed) {
        for (expression::INamed *item : m_named)
            if (item->getId() == id)
                return static_cast<XObj *>(item);
        return nullptr;
    }
    for (const XPtr<XObj> &object : fieldDefinitions(m_project.Get()))
        if (object->AsFieldDef()->GetId() == id)
            return object.Get();
    return nullptr;
}

int CExpressionCtrl::GetId(XObj *field)
{
    if (!field)
        return 0;
    if (XChFieldDef *def = field->AsFieldDef())
        return int(def->GetId());
    if (auto *item = dynamic_cast<expression::INamed *>(field))
        return int(item->getId());
    return 0;
}

QString CExpressionCtrl::NameOf(XObj *field)
{
    if (!field)
        return QString();
    if (field->AsFieldDef())
        return definitionName(field);
    if (auto *item = dynamic_cast<expression::INamed *>(field))
        return itemName(item);
    return QString();
}

XObj *CExpressionCtrl::ChartFieldOf(int id) const
{
    XObj *field = GetFieldDef(id);
    if (!field || field->AsFieldDef())
        return field;
    // A named item's values are the chart's values of the field of its name, if any.
    const QString name = NameOf(field);
    for (const XPtr<XObj> &object : fieldDefinitions(m_project.Get()))
        if (definitionName(object.Get()) == name)
            return object.Get();
    return nullptr;
}

int CExpressionCtrl::ValueKindOfField(XObj *field)
{
    if (!field)
        return vkText;
    if (XChFieldDef *def = field->AsFieldDef()) {
        switch (def->FieldType()) {
        case 3:
            return vkMoney;
        case 4:
            return vkNumber;
        case 5:
            return vkPicture;
        case 6:
            return vkDate;
        default:
            return vkText;
        }
    }
    if (auto *item = dynamic_cast<expression::INamed *>(field)) {
        if (item->GetFieldType(nullptr) == 5)
            return vkPicture;
        switch (item->GetValueType()) {
        case vkMoney:
        case vkNumber:
        case vkDate:
            return item->GetValueType();
        default:
            return vkText;
        }
    }
    return vkText;
}

void CExpressionCtrl::FillLabelName(int row)
{
    CZTComboBox *box = m_rows[row].field;
    const QVariant selected = box->currentData();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(T::Text(T::kAnyField), -1);
    if (m_hasNamed) {
        for (expression::INamed *item : m_named)
            box->addItem(itemName(item), int(item->getId()));
    } else {
        std::vector<XObj *> used;
        if (m_criteria && (m_flags & flagGroup)) {
            XPtr<XIterator> referred;
            // The answer tells whether ANYFIELD occurs; the list is given either way.
            m_criteria->GetFieldDefs(&referred);
            if (referred) {
                referred->Reset();
                XPtr<XObj> object;
                while (referred->Next(object))
                    used.push_back(object.Get());
            }
        }
        for (const XPtr<XObj> &object : fieldDefinitions(m_project.Get())) {
            XChFieldDef *def = object->AsFieldDef();
            if (!(m_flags & flagSmartFields) && (def->TypeWord() & (1 << 18)))
                continue;
            if ((m_flags & flagGroup) && def->GetKind() == 3 &&
                !CExprParser::FieldPassesGroupTest(def)) {
                if (std::find(used.begin(), used.end(), object.Get()) != used.end())
                    m_refersToExcluded = true;
                continue;
            }
            box->addItem(definitionName(def), int(def->GetId()));
        }
    }
    const int again = selected.isValid() ? box->findData(selected) : -1;
    box->setCurrentIndex(again >= 0 ? again : 0);
}

} // namespace kvx
