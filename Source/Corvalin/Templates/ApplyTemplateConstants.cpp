// The constants of a template taken into the project a template is applied to.

#include "Corvalin/Templates/ApplyTemplateFile.h"

#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

namespace kvx {

bool CApplyTemplateFile::CopyConstants()
{
    m_copiedConstants = 0;
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    auto *source = dynamic_cast<XChProject *>(m_template.Get());
    if (!target || !source)
        return false;
    std::vector<XPtr<CConstant>> constants;
    XPtr<XIterator> list;
    source->GetConstants(&list);
    XPtr<XObj> each;
    while (list && list->Next(each)) {
        auto *constant = dynamic_cast<CConstant *>(each.Get());
        // The built-in "TODAY" every project has of its own.
        if (constant && constant->GetId() != CConstant::todayId)
            constants.emplace_back(constant);
    }
    // One step: the user takes every constant the template brought back with one undo.
    CDoingScope step(target);
    for (const XPtr<CConstant> &from : constants) {
        QString name;
        from->GetName(name);
        if (name.isEmpty())
            continue;
        XVariant present;
        XChConstant *found = nullptr;
        target->FindConstant(name, present, &found);
        XPtr<XChConstant> held;
        held.Attach(found);
        // A constant the project has of that name keeps its value unless duplicates are
        // overwritten.
        if (held && !m_overwrite)
            continue;
        XPtr<XChConstant> made;
        NewProjectConstant(target, &made, name);
        auto *to = dynamic_cast<CConstant *>(made.Get());
        CConstantStyle kind(CConstantStyle::maskKind);
        XPtr<XProperty> style;
        if (!to || !from->GetStyle(kind) || !XCreateProp(&style, xpConstantStyle) || !style)
            continue;
        auto *record = ExactCast<CConstantStyle>(style.Get());
        record->m_kindWord = kind.m_kindWord;
        style->SetMembers(CConstantStyle::maskKind);
        target->ExecuteCommand(XCommand(static_cast<XObj *>(to), style.Get()));
        XVariant value;
        if (from->GetValue(value) && value.GetKind() != xvEmpty)
            to->SetValue(value);
        ++m_copiedConstants;
    }
    return true;
}

} // namespace kvx
