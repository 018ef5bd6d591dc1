// The project's operations that make new content through commands and the factory, each call
// one undo step: top-level objects, the document mode, new constants, scenarios, easy designs and
// expression groups.

#include "Corvalin/Project/ProjectCreation.h"

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XChSubChartLayout.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace {

XObj *creationAsObj(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

} // namespace

XPtr<CDataUnknown> CProjectCreation::MakeTopLevel(int classId, int id)
{
    if (id == -1)
        id = m_project.NextId(classId);
    if (id == -1)
        return {};
    return m_project.CreateObject(&m_project, classId, id, nullptr);
}

int CProjectCreation::CreateTopLevel(int classId, int id, XPtr<XObj> *out)
{
    XPtr<CDataUnknown> made;
    {
        CDoingScope step(&m_project);
        made = MakeTopLevel(classId, id);
    }
    // A step that failed as it closed took back what it made: that is nothing made.
    if (!made || made->IsDeleted())
        return -1;
    if (out)
        *out = XPtr<XObj>(creationAsObj(made.Get()));
    return made->GetId();
}

// ---- document mode ----

int CProjectCreation::SetDocumentMode(int mode)
{
    const int previous = m_impl.documentMode;
    if (mode == previous)
        return previous;
    if (mode == 3) {
        // Profiles, user indexes and reports have no place in this mode.
        CDoingScope step(&m_project);
        for (int classId : {int(ciProfile), int(ciIndex), int(ciReport)}) {
            XPtr<CStdListIterator> targets;
            targets.Assign(new CStdListIterator);
            XPtr<XIterator> children;
            m_project.GetChildren(classId, &children);
            XPtr<XObj> child;
            std::vector<XPtr<XObj>> kept; // the list iterator does not count its elements
            while (children && children->Next(child)) {
                CDataUnknown *data = child ? child->AsDataUnknown() : nullptr;
                if (!data || (classId == ciIndex && data->GetId() <= -1 && data->GetId() >= -3))
                    continue; // the built-in indexes stay
                kept.push_back(child);
                targets->append(child.Get());
            }
            if (kept.empty())
                continue;
            targets->xiRestart();
            m_project.ExecuteCommand(XCommand(static_cast<XIterator *>(targets.Get())));
        }
    }
    m_impl.documentMode = mode;
    auto *subChart =
        previous == 3 ? dynamic_cast<XChSubChart *>(m_impl.ownSubChart.Get()) : nullptr;
    if (subChart) {
        // The own sub-chart gets its box designs again for the mode it returns to.
        CDoingScope step(&m_project);
        kvxutils::SetBoxDesigns(subChart, nullptr, nullptr, false);
    }
    return previous;
}

// ---- constants, scenarios, expression groups ----

int NewProjectConstant(XProject *project, XPtr<XChConstant> *out, const QString &name)
{
    auto *own = dynamic_cast<CProject *>(project);
    return own ? own->Creation().NewConstant(out, name) : -1;
}

int CProjectCreation::NewConstant(XPtr<XChConstant> *out, const QString &name)
{
    XPtr<XChConstant> constant;
    if (!name.isEmpty()) {
        XVariant value;
        XChConstant *found = nullptr;
        if (m_project.FindConstant(name, value, &found) && found) {
            constant.Attach(found);
        } else if (!found) {
            CDoingScope step(&m_project);
            XPtr<CDataUnknown> made = MakeTopLevel(ciConstant, -1);
            XPtr<XProperty> style;
            if (made && XCreateProp(&style, xpConstantStyle) && style) {
                auto *record = ExactCast<CConstantStyle>(style.Get());
                record->m_name.SetText(name);
                record->m_kindWord = 0;
                style->SetMembers(CConstantStyle::maskName | CConstantStyle::maskKind);
                m_project.ExecuteCommand(XCommand(creationAsObj(made.Get()), style.Get()));
            }
            if (made)
                constant = XPtr<XChConstant>(creationAsObj(made.Get()));
        } else {
            constant.Attach(found); // a constant of that name without a value
        }
    }
    const int id = constant ? static_cast<int>(constant->GetId()) : -1;
    if (out)
        *out = std::move(constant);
    return id;
}

int CProjectCreation::NewScenario(XPtr<XChScenario> *out, XChScenario *source)
{
    if (out)
        out->Release();
    CDoingScope step(&m_project);
    XPtr<CDataUnknown> made = MakeTopLevel(ciScenario, -1);
    XPtr<XChScenario> scenario(made ? creationAsObj(made.Get()) : nullptr);
    if (!scenario)
        return -1;
    if (source) {
        // A full copy of the source, from this project or another one.
        CFullCopy copy(creationAsObj(made.Get()));
        copy.CopyFrom(source);
        if (CUndoHistory::IsFailure(m_project.GetResult()))
            return -1; // a part could not be made: the step takes the whole scenario back
    }
    const int id = made->GetId();
    if (out)
        *out = std::move(scenario);
    return id;
}

int CProjectCreation::NewScenarioWithChart(XPtr<XChScenario> *out, const QString *titleSource,
                                           bool arrange)
{
    if (out)
        out->Release();
    CDoingScope step(&m_project);
    XPtr<CDataUnknown> made = MakeTopLevel(ciScenario, -1);
    XPtr<XChScenario> scenario(made ? creationAsObj(made.Get()) : nullptr);
    XPtr<XChHierarchy> hierarchy;
    XPtr<XChart> chart;
    XPtr<XChSubChart> subChart;
    const bool complete = scenario && scenario->AddHierarchy(&hierarchy) != -1 && hierarchy &&
                          hierarchy->AddChart(&chart) != -1 && chart &&
                          chart->AddSubChart(&subChart) != -1;
    if (!complete) {
        // The step takes back what the chain made so far.
        m_project.SetResult(prCreationFailed, false);
        return -1;
    }
    if (titleSource)
        setFirstTitle(subChart.Get(), *titleSource);
    if (arrange) {
        XPtr<XChSubChartLayout> layout;
        if (subChart && subChart->GetLayoutObject(&layout) && layout)
            layout->SetLayoutOption(2, 0);
    }
    const int id = made->GetId();
    if (out)
        *out = std::move(scenario);
    return id;
}

void CProjectCreation::setFirstTitle(XChSubChart *subChart, const QString &text)
{
    XRichText *richText = m_impl.holder ? m_impl.holder->getRichText() : nullptr;
    XPtr<XObj> title;
    if (!richText || !subChart || !subChart->GetTitle(0, &title) || !title)
        return;
    CDataUnknown *object = title->AsDataUnknown();
    XPtr<XProperty> property;
    if (!object || !XCreateProp(&property, xpTextStyle) || !property)
        return;
    auto *style = ExactCast<CTextStyle>(property.Get());
    if (!style)
        return;
    object->GetProp(property.Get(), false);
    // The builder takes the title's style and the text and gives back both as it built them.
    richText->SetTextW(text, *style);
    QString built;
    richText->GetRichTextAndRelease(*style, built);
    m_project.ExecuteCommand(XCommand(title.Get(), property.Get()));
    XVariant value;
    value.SetText(built);
    m_project.ExecuteCommand(XCommand(title.Get(), value));
}

int CProjectCreation::NewEasyDesign(XPtr<CDataUnknown> *out, int propKind, int id)
{
    if (out)
        out->Release();
    XPtr<CDataUnknown> design;
    {
        CDoingScope step(&m_project);
        XPtr<XProperty> property;
        if (!XCreateProp(&property, static_cast<EXProperty>(propKind)) || !property)
            return -1; // a kind no property has: nothing is made
        XPtr<XObj> taken;
        if (id != -1 && m_project.FindChild(ciEasyDesign, id, &taken))
            return -1; // two designs never share an id
        design = MakeTopLevel(ciEasyDesign, id);
        if (!design)
            return -1;
        // The item holds a property of that kind and sets every member of it.
        XPropAuto<CDesignItemStyleProp> style(CDesignItemStyle::mPropKind |
                                              CDesignItemStyle::mMemberMask);
        style.m_propKind = propKind;
        style.m_memberMask = property->GetAllMembers();
        design->ReadNotified(&style);
    }
    // A step that failed as it closed took back what it made: that is nothing made.
    if (design->IsDeleted())
        return -1;
    const int madeId = design->GetId();
    if (out)
        *out = std::move(design);
    return madeId;
}

int CProjectCreation::NewExpGroup(XPtr<CDataUnknown> *out)
{
    if (out)
        out->Release();
    CDoingScope step(&m_project);
    // Criteria and expression groups share one id counter: the criteria's id is the group's.
    XPtr<CDataUnknown> criteria = MakeTopLevel(ciCriteria, -1);
    if (!criteria)
        return -1;
    const int id = criteria->GetId();
    XPtr<XObj> found;
    if (!m_project.FindChild(ciRefGroup, id, &found) || !found || !found->AsDataUnknown())
        return -1;
    XPtr<XProperty> style;
    if (XCreateProp(&style, xpExpGroupStyle) && style) {
        ExactCast<CExpGroupStyle>(style.Get())->m_groupFlag = 1;
        style->SetMembers(CExpGroupStyle::mGroupFlag);
        m_project.ExecuteCommand(XCommand(found.Get(), style.Get()));
    }
    if (out)
        *out = found->AsDataUnknown();
    return id;
}

} // namespace kvx
