#include "ZentrelClient/Model/CFListItem.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Model/CFItemFormats.h"
#include "ZentrelClient/Model/CondCatcher.h"
#include "ZentrelClient/Model/ExpressionGroupOf.h"
#include "ZentrelClient/Model/ResultCode.h"

namespace kvx {

namespace {

bool isBoxKind(int kind)
{
    return kind == xpBoxStyle || kind == xpBoxShadow || kind == xpPosLayout ||
           kind == xpL6PosStyle;
}

bool isConnectorKind(int kind)
{
    return kind == xpLineStyle || kind == xpLineShadow;
}

} // namespace

CCFListItem::CCFListItem(ICondCatcher &catcher, CClampingItem &rule)
    : m_catcher(catcher)
    , m_rule(&rule)
    , m_enabled(rule.IsOn())
    , m_formats(CCFItemFormats::FromRule(rule, catcher.GetFieldDefs()))
    , m_conditionId(rule.GetId())
{}

CCFListItem::CCFListItem(ICondCatcher &catcher, const QString &name, int conditionId)
    : m_catcher(catcher)
    , m_formats(CCFItemFormats::NewFormats(name, catcher.GetFieldDefs()))
    , m_conditionId(conditionId)
{}

CCFListItem::~CCFListItem() = default;

bool CCFListItem::IsNew() const
{
    return !m_rule && m_conditionId == -1;
}

std::unique_ptr<CCFListItem> CCFListItem::Clone() const
{
    std::unique_ptr<CCFListItem> clone(new CCFListItem(m_catcher, QString(), m_conditionId));
    clone->m_rule = m_rule;
    clone->m_removed = m_removed;
    clone->m_enabled = m_enabled;
    clone->m_changedParts = m_changedParts;
    clone->m_formats = m_formats ? m_formats->Copy() : nullptr;
    return clone;
}

QString CCFListItem::GetName() const
{
    return m_formats ? m_formats->Group().Name() : QString();
}

bool CCFListItem::Save()
{
    XProject *project = m_catcher.GetProject();
    CClamping *rules = m_catcher.GetRuleList(0);
    if (!project || !rules || !m_formats)
        return false;
    if (m_removed) {
        if (!m_rule)
            return true; // made and removed in one run: nothing reached the model
        // A rule stands for its condition in every rule set: the condition goes with it.
        XPtr<XObj> condition = expressionGroupOf(*project, modelObjectId(m_rule.Get()));
        const bool ok =
            condition && IsCommandDone(project->ExecuteCommand(XCommand::ForObject(condition.Get())));
        if (ok)
            m_rule = nullptr;
        return ok;
    }
    XGroup &group = m_formats->Group();
    if (!m_rule) {
        XPtr<CClampingItem> found;
        if (m_conditionId >= 0 && rules->GetItem(m_conditionId, &found) && found) {
            m_rule = found; // the owner's rule of that condition, not a second one
        } else {
            // A new condition first, which gives every rule set its rule.
            if (group.Save(project) != XGroup::ESaveResult::Written || !group.getOriginal())
                return false;
            if (!rules->GetItem(modelObjectId(group.getOriginal()), &found) || !found)
                return false;
            m_rule = found;
        }
        m_conditionId = m_rule->GetId();
    }
    if (group.getOriginal()) {
        const XGroup::ESaveResult saved = group.Save(project);
        if (saved != XGroup::ESaveResult::Written && saved != XGroup::ESaveResult::Unchanged)
            return false;
    }
    if (!m_formats->ApplyTo(*project, *m_rule))
        return false;
    if (m_rule->IsOn() == m_enabled)
        return true;
    XVariant on;
    on.SetBool(m_enabled);
    return IsCommandDone(project->ExecuteCommand(
        XCommand::ForVariant(static_cast<XObject *>(m_rule.Get()), on)));
}

bool CCFListItem::HasFormat() const
{
    return m_formats && m_formats->HasFormat();
}

bool CCFListItem::ClearFormat(int parts)
{
    if (!m_formats)
        return false;
    for (const auto &[level, list] : m_formats->Levels(0))
        CCFItemFormats::ForEach(*list, [&, level = level](XProperty &property) {
            const int kind = property.GetPropId();
            const bool clear = level == CCFItemFormats::kBoxLevel
                                   ? ((parts & kBoxPart) && isBoxKind(kind)) ||
                                         ((parts & kConnectorPart) && isConnectorKind(kind))
                                   : (parts & kFieldPart) != 0;
            if (clear)
                property.SetMembers(0);
        });
    m_changedParts = 0;
    return true;
}

bool CCFListItem::CopyFormatsFrom(const CCFListItem &other, bool withCondition)
{
    if (!m_formats || !other.m_formats)
        return false;
    if (withCondition) {
        XGroup &group = m_formats->Group();
        const QString name = group.Name();
        group = other.m_formats->Group(); // the condition as an expression of its own
        group.ReleaseGroup();
        group.SetName(name);
        group.SetModified();
    }
    for (int layer = 0; layer < 2; ++layer)
        for (const auto &[level, source] : other.m_formats->Levels(layer)) {
            CStdPropList *target = m_formats->GetList(level, layer);
            if (!target)
                continue;
            CCFItemFormats::ForEach(*source, [target](XProperty &property) {
                if (XProperty *own = target->Find(property.GetPropId())) {
                    own->CopyFrom(property);
                    return;
                }
                target->StoreDuplicateOf(&property);
            });
        }
    return true;
}

} // namespace kvx
