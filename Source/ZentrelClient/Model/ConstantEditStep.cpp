#include "ZentrelClient/Model/ConstantEditStep.h"

#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

CConstantEditStep::CConstantEditStep(CZTModel &model, const QString &name)
    : m_step(&model, name)
{}

CConstantEditStep::~CConstantEditStep() = default;

bool CConstantEditStep::Apply(CZTModel &model, XChConstant *constant, const QString *name,
                              const XVariant &value, int type)
{
    XProject *project = model.GetProject();
    if (!project)
        return false;
    XPtr<XChConstant> made;
    if (!constant) {
        if (!name || name->isEmpty() || NewProjectConstant(project, &made, *name) == -1 || !made)
            return false;
        constant = made.Get();
        XPropAuto<CConstantStyleProp> kind(CConstantStyle::maskKind);
        kind.m_kindWord = type;
        if (!model.ApplyObject(constant, &kind, 0, nullptr))
            return false;
    } else if (!name || name->isEmpty()) {
        nmZTUI::View::CXObjList targets;
        targets.AddTail(constant);
        return model.DeleteObjects(&targets, nullptr, nullptr);
    } else {
        XPropAuto<CConstantStyleProp> style(CConstantStyle::maskName | CConstantStyle::maskKind);
        style.m_name.SetText(*name);
        style.m_kindWord = type;
        if (!model.ApplyObject(constant, &style, 0, nullptr))
            return false;
    }
    return value.IsEmpty() || model.ChangeContents(value, constant, 0, nullptr);
}

} // namespace kvx
