#include "Corvalin/ObjectStream/RuleConversion.h"

#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

namespace QY5 {

namespace {

constexpr std::uint32_t ruleCriteriaText = 7045; // "Criteria"
constexpr std::uint32_t ruleGroupText = 7036;    // "Group1"

kvx::XObj *ruleObj(kvx::CDataUnknown *object)
{
    return static_cast<kvx::XObject *>(object);
}

QString ruleNameOf(kvx::CDataUnknown *object)
{
    if (!object->HasName())
        return QStringLiteral("--invalid name--");
    kvx::XVariant name;
    object->GetDisplayName(name);
    return name.GetText();
}

/// The stored form of a criteria's expression; empty without one.
QByteArray ruleExpressionBytes(kvx::CDataUnknown *criteria)
{
    kvx::XVariant value;
    if (!criteria || !criteria->GetValue(value))
        return {};
    auto *expression = dynamic_cast<CExpression *>(value.GetObject());
    if (!expression)
        return {};
    QByteArray bytes(qsizetype(expression->SizeEx()), 0);
    if (!bytes.isEmpty() && !expression->SaveEx(bytes.data(), long(bytes.size())))
        return {};
    return bytes;
}

/// Writes every property an object reports into another object.
class CRulePropertyCopier final : public kvx::XAction
{
public:
    explicit CRulePropertyCopier(kvx::CDataUnknown &target)
        : m_target(target)
    {}
    void OnReference(kvx::XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (tag != kvx::endOfAttributesTag)
            m_target.ExchAttr(tag, data, count);
    }
    void OnLazyValue(kvx::XOnDmnd *part) override
    {
        if (part)
            part->Deliver(*this);
    }
    void OnChild(kvx::XObj *) override {}
    const int *GetVersion() override { return nullptr; }

private:
    kvx::CDataUnknown &m_target;
};

} // namespace

CRuleConversion::CRuleConversion(kvx::CDataUnknown *project)
    : m_project(project)
{
    kvx::CProjectServices *services = kvx::ProjectOf(project);
    m_commands = services ? &services->Project() : nullptr;
}

CRuleConversion::~CRuleConversion() = default;

void CRuleConversion::rebuildByName()
{
    m_byName.clear();
    for (const kvx::XPtr<kvx::CDataUnknown> &criteria :
         kvx::ChildObjectsOf(m_project.Get(), kvx::ciCriteria))
        m_byName.emplace(ruleNameOf(criteria.Get()), criteria);
}

int CRuleConversion::Begin(kvx::CDataUnknown *holder, int classId, int id)
{
    if (!holder || !m_commands)
        return id;
    const int holderClass = holder->GetClassId();
    if (classId == kvx::ciClampingItem) {
        rebuildByName();
        kvx::XPtr<kvx::XChCriteria> made;
        m_commands->NewCriteria(&made, -1);
        kvx::CDataUnknown *criteria = made ? made->AsDataUnknown() : nullptr;
        m_ruleCriteria = kvx::XPtr<kvx::CDataUnknown>(criteria);
        if (!criteria)
            return id;
        if (kvx::HolderOfClass(holder, kvx::ciChart))
            m_ids[id] = criteria->GetId();
        return criteria->GetId();
    }
    if ((classId == kvx::ciRefGroup || classId == kvx::ciBoxDesign) &&
        holderClass == kvx::ciClampingItem)
        return holder->GetId();
    if (classId == kvx::ciRefGroup && holderClass == kvx::ciProject && id != 0) {
        kvx::XPtr<kvx::XObj> existing;
        if (!m_project->FindChild(kvx::ciCriteria, id, &existing) || !existing) {
            kvx::XPtr<kvx::XChCriteria> made;
            m_commands->NewCriteria(&made, id);
        }
    }
    return id;
}

kvx::XPtr<kvx::CDataUnknown> CRuleConversion::findMatch(kvx::CDataUnknown *criteria)
{
    const QString name = ruleNameOf(criteria);
    if (criteria->HasName() && !name.isEmpty()) {
        auto found = m_byName.find(name);
        if (found == m_byName.end())
            return {};
        if (found->second->GetId() != 0)
            return found->second;
    }
    const QByteArray expression = ruleExpressionBytes(criteria);
    for (const auto &[other, object] : m_byName) {
        if (object->GetId() != 0 && object.Get() != criteria &&
            ruleExpressionBytes(object.Get()) == expression)
            return object;
    }
    return {};
}

void CRuleConversion::rename(kvx::CDataUnknown *object, const QString &name)
{
    kvx::XVariant value;
    value.SetText(name);
    m_commands->ExecuteCommand(kvx::XCommand(ruleObj(object), value));
}

kvx::XPtr<kvx::CDataUnknown> CRuleConversion::End(kvx::CDataUnknown *closing,
                                                  kvx::CDataUnknown *holder)
{
    if (!closing || !holder || !m_commands)
        return {};
    const int classId = closing->GetClassId();
    const int holderClass = holder->GetClassId();
    if (classId == kvx::ciChart) {
        m_ids.clear();
        return {};
    }
    if (classId == kvx::ciClampingItem) {
        m_byName.clear();
        m_ruleCriteria.Release();
        return {};
    }
    if (classId != kvx::ciRefGroup)
        return {};
    if (holderClass == kvx::ciClampingItem && m_ruleCriteria) {
        kvx::XPtr<kvx::CDataUnknown> criteria = m_ruleCriteria;
        kvx::XPtr<kvx::CDataUnknown> match = findMatch(criteria.Get());
        if (!match) {
            QString base = ruleNameOf(criteria.Get());
            while (!base.isEmpty() && QStringLiteral("0123456789 ").contains(base.back()))
                base.chop(1);
            if (base.isEmpty() || !criteria->HasName())
                base = kvx::EngineString(ruleCriteriaText);
            for (int number = 1;; ++number) {
                const QString candidate = base + QString::number(number);
                if (!m_byName.count(candidate)) {
                    rename(criteria.Get(), candidate);
                    m_byName.emplace(candidate, criteria);
                    break;
                }
            }
            return {};
        }
        // The rule goes to the item of the matching criteria.
        kvx::CDataUnknown *rules = holder->GetHolder();
        kvx::XPtr<kvx::CDataUnknown> item;
        if (!kvx::FindChildObject(rules, kvx::ciClampingItem, match->GetId(), &item))
            kvx::CreateChildObject(rules, kvx::ciClampingItem, &item, match->GetId());
        if (!item)
            return {};
        CRulePropertyCopier copier(*item);
        holder->WriteFields(copier);
        kvx::XPtr<kvx::CDataUnknown> group;
        if (!kvx::FindChildObject(item.Get(), kvx::ciRefGroup, match->GetId(), &group))
            kvx::CreateChildObject(item.Get(), kvx::ciRefGroup, &group, match->GetId());
        // The read item and its criteria would name nothing now: both go. Deleting the
        // criteria through the project's command leaves the item to the step's end, which a
        // read inside a batch does not reach: the item is taken out of its rule set itself.
        m_commands->ExecuteCommand(kvx::XCommand(ruleObj(criteria.Get())));
        if (!holder->IsDeleted())
            kvx::CDataUnknown::Delete(holder);
        m_ruleCriteria.Release();
        return item;
    }
    if (holderClass == kvx::ciProject && closing->GetId() != 0) {
        QString name = ruleNameOf(closing);
        auto taken = [&](const QString &candidate) {
            for (const kvx::XPtr<kvx::CDataUnknown> &other :
                 kvx::ChildObjectsOf(m_project.Get(), kvx::ciRefGroup)) {
                if (other.Get() != closing && other->HasName() && ruleNameOf(other.Get()) == candidate)
                    return true;
            }
            return false;
        };
        const QString original = name;
        for (int number = 1; taken(name); ++number)
            name = kvx::EngineString(ruleGroupText) + QString::number(number);
        if (name != original)
            rename(closing, name);
        kvx::XPropAuto<kvx::CExpGroupStyleProp> style(kvx::CExpGroupStyle::mGroupFlag);
        style.m_groupFlag = 1;
        m_commands->ExecuteCommand(kvx::XCommand(ruleObj(closing), &style));
    }
    return {};
}

std::int32_t CRuleConversion::LegendCriteria(std::int32_t value)
{
    if (value == -1)
        return value;
    return m_ids[value];
}

} // namespace QY5
