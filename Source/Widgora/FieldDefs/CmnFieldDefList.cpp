#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include "Corvalin/Boundary/PropIdLists.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <algorithm>
#include <limits>
#include <set>
#include <span>

namespace kvx {
namespace {

std::span<const int> schemaPropIds(std::int32_t schema)
{
    const int *ids = nullptr;
    const int count = XGetFieldDefPropIds(&ids, schema);
    return ids && count > 0 ? std::span<const int>(ids, std::size_t(count)) : std::span<const int>();
}

/// The number the name ends with; 0 when it ends with no digit or with more digits than a
/// number holds.
long trailingNumber(const QString &name)
{
    qsizetype start = name.size();
    while (start > 0 && name.at(start - 1).isDigit() && name.at(start - 1).unicode() < 128)
        --start;
    long value = 0;
    for (qsizetype at = start; at < name.size(); ++at) {
        const int digit = name.at(at).unicode() - u'0';
        if (value > (std::numeric_limits<int>::max() - digit) / 10)
            return 0; // past the integer range: no number
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

CCmnFieldDefList::CCmnFieldDefList(XProject *project)
{
    Init(project);
}

CCmnFieldDefList::~CCmnFieldDefList()
{
    releaseCopies();
}

void CCmnFieldDefList::releaseCopies()
{
    // A formula's arguments and criteria may name other copies: those names go before any
    // copy does.
    for (const auto &copy : m_copies) {
        CCmnPropFormulaFmt *formula = copy->FormulaProp();
        if (!formula)
            continue;
        for (CFormulaArg &argument : formula->m_arguments)
            if (argument.value.GetKind() == xvObject &&
                dynamic_cast<CCmnFieldDef *>(argument.value.GetObject()))
                argument.value.Clear();
        formula->m_expression = nullptr;
    }
    m_copies.clear();
}

void CCmnFieldDefList::Init(XProject *project)
{
    releaseCopies();
    m_project = project;
    m_nNextId = -1;
    XPtr<XIterator> fields;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&fields);
    if (!fields)
        return;
    std::vector<XChFieldDef *> defs;
    std::vector<XPtr<XObj>> held;
    fields->xiRestart();
    for (XObj *item = nullptr; fields->xiGetNext(&item);) {
        held.emplace_back().Attach(item);
        auto *object = dynamic_cast<XObject *>(item);
        if (object && object->IsDeleted())
            continue;
        if (XChFieldDef *def = item->AsFieldDef())
            defs.push_back(def);
    }
    const int count = int(defs.size());
    for (int k = 0; k < count; ++k) {
        auto copy = std::make_unique<CCmnFieldDef>(*this, defs[std::size_t(k)],
                                                   defs[std::size_t(k)]->TypeWord());
        copy->setListOrder(count - 1 - k);
        m_copies.push_back(std::move(copy));
    }
    // The key fields of the value maps.
    for (const auto &copy : m_copies)
        if (copy->getMappedId() != -1)
            if (CCmnFieldDef *key = getFieldDefByID(copy->getMappedId()))
                copy->resolveMappedFD(key);
}

CCmnFieldDef *CCmnFieldDefList::getFieldDefByID(long id) const
{
    const auto found = std::find_if(m_copies.begin(), m_copies.end(),
                                    [id](const auto &copy) { return copy->getID() == id; });
    return found == m_copies.end() ? nullptr : found->get();
}

CCmnFieldDef *CCmnFieldDefList::FindByName(const QString &name) const
{
    const auto found = std::find_if(m_copies.begin(), m_copies.end(), [&name](const auto &copy) {
        return copy->GetState() != CCmnFieldDef::EState::Deleted && copy->GetName() == name;
    });
    return found == m_copies.end() ? nullptr : found->get();
}

bool CCmnFieldDefList::HasNewFieldDefs() const
{
    return std::any_of(m_copies.begin(), m_copies.end(), [](const auto &copy) {
        return copy->GetState() == CCmnFieldDef::EState::New;
    });
}

void CCmnFieldDefList::restoreFirstOrder()
{
    std::stable_sort(m_copies.begin(), m_copies.end(), [](const auto &a, const auto &b) {
        return a->getListOrder() > b->getListOrder();
    });
}

CCmnFieldDef &CCmnFieldDefList::addNewField(std::int32_t schema, const QString &name,
                                            bool numbered, bool hyperlink)
{
    QString made = name;
    checkUnique(name.isEmpty() ? ECheckName::Unnamed : ECheckName::Typed, made, nullptr,
                numbered);
    auto copy = std::make_unique<CCmnFieldDef>(*this, nullptr, schema);
    copy->SetName(made);
    copy->SetState(CCmnFieldDef::EState::New);
    if (hyperlink)
        if (auto *style = dynamic_cast<CFieldDefStyleProp *>(copy->Props().Find(xpFieldDefStyle))) {
            style->m_flags |= 0x8;
            style->m_members |= CFieldDefStyle::mLink;
        }
    m_copies.push_back(std::move(copy));
    return *m_copies.back();
}

CCmnFieldDef &CCmnFieldDefList::AddNew(const QString &name, std::int32_t schema)
{
    auto copy = std::make_unique<CCmnFieldDef>(*this, nullptr, schema);
    copy->SetName(name);
    m_copies.push_back(std::move(copy));
    return *m_copies.back();
}

bool CCmnFieldDefList::checkUnique(ECheckName kind, QString &name, const CCmnFieldDef *skip,
                                   bool numbered) const
{
    if (kind == ECheckName::Unnamed)
        name = nmWidgoraText::widgoraString(nmWidgoraText::kUnnamedField);
    const bool substring = kind == ECheckName::Unnamed || numbered;
    auto counts = [skip](const auto &copy) {
        return copy.get() != skip && copy->GetState() != CCmnFieldDef::EState::Deleted;
    };
    if (!substring) {
        return std::none_of(m_copies.begin(), m_copies.end(), [&](const auto &copy) {
            return counts(copy) && copy->GetName() == name;
        });
    }
    std::set<long> taken;
    std::set<QString> held;
    for (const auto &copy : m_copies) {
        if (!counts(copy))
            continue;
        held.insert(copy->GetName());
        if (copy->GetName().contains(name))
            taken.insert(trailingNumber(copy->GetName()));
    }
    // The smallest number not taken; a name that ends in digits itself may still meet a
    // field's name with a number made this way, so the next free number is taken then.
    long suffix = 0;
    auto made = [&name](long number) {
        return number == 0 ? name : name + QString::number(number);
    };
    while (taken.count(suffix) || held.count(made(suffix)))
        ++suffix;
    name = made(suffix);
    return true;
}

XPtr<XProperty> CCmnFieldDefList::defaultProp(EXProperty id, std::int32_t schema) const
{
    XPtr<XProperty> made;
    if (!XCreateProp(&made, id) || !made)
        return {};
    SchemaDefaults(schema, *made);
    if (id != xpFormula6)
        return made;
    XPtr<XProperty> formula(new CCmnPropFormulaFmt);
    formula->CompleteFrom(*made, 0);
    return formula;
}

bool CCmnFieldDefList::SchemaDefaults(std::int32_t schema, XProperty &property) const
{
    CProjectServices *services = ProjectOf(static_cast<XObj *>(m_project.Get()));
    if (!services) {
        property.SetMembers(0);
        return false;
    }
    return services->Defaults().GetFieldCategoryDefault(schema, &property);
}

void CCmnFieldDefList::BuildPropList(std::int32_t schema, CStdPropList &list) const
{
    list.Clear();
    for (const int id : schemaPropIds(schema))
        if (XPtr<XProperty> made = defaultProp(EXProperty(id), schema))
            list.AddProperty(made.Get());
    // Every copy holds its field-definition style and its formula.
    for (const EXProperty id : {xpFieldDefStyle, xpFormula6})
        if (!list.Find(id))
            if (XPtr<XProperty> made = defaultProp(id, schema))
                list.AddProperty(made.Get());
}

void CCmnFieldDefList::BuildFormulaPropList(const CStdPropList *source, CStdPropList &target,
                                            std::int32_t schema) const
{
    if (source) {
        CStdPropList walk(*source);
        walk.Reset();
        for (XPtr<XObj> item; walk.Next(item);) {
            XProperty *property = item ? item->AsProperty() : nullptr;
            if (!property || property->GetPropId() == xpFormula6 ||
                property->GetPropId() == xpFieldDefStyle)
                continue;
            XPtr<XProperty> copy;
            if (property->Duplicate(&copy) && copy)
                target.StoreProperty(copy.Get());
        }
        return;
    }
    for (const int id : schemaPropIds(schema)) {
        if (id == xpFormula6 || id == xpFieldDefStyle)
            continue;
        if ((id == xpMoneyStyle || id == xpAmountStyle) && target.Find(EXProperty(id)))
            continue;
        if (XPtr<XProperty> made = defaultProp(EXProperty(id), schema))
            target.StoreProperty(made.Get());
    }
}

void CCmnFieldDefList::doChangeFormulaGtg(std::int32_t schema, CStdPropList &list) const
{
    const std::span<const int> ids = schemaPropIds(schema);
    std::vector<EXProperty> gone;
    CStdPropList walk(list);
    walk.Reset();
    for (XPtr<XObj> item; walk.Next(item);)
        if (XProperty *property = item ? item->AsProperty() : nullptr)
            if (std::find(ids.begin(), ids.end(), int(property->GetPropId())) == ids.end())
                gone.push_back(property->GetPropId());
    for (const EXProperty id : gone)
        list.RemoveProperty(id);
    for (const int id : ids)
        if (!list.Find(EXProperty(id)))
            if (XPtr<XProperty> made = defaultProp(EXProperty(id), schema))
                list.AddProperty(made.Get());
}

} // namespace kvx
