// CZTModel: the chart's stored mapping of the fields' roles, one undo step.
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/FieldMappingTexts.h"

#include <QtCore/QByteArray>

namespace kvx {
namespace {

constexpr int kFieldMappingHint = 8; // a project setting: nothing to redraw

} // namespace

bool CZTModel::StoreFieldMapping(const QByteArray &pairs)
{
    XChProject *project = StepProject();
    if (!project || !m_pProject || pairs.isEmpty() || !IsChangeable(m_pProject))
        return false;
    CZTTransaction step(
        this, nmFieldMappingText::fieldMappingString(nmFieldMappingText::kFieldMappingStep));
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mIdentifyingFields);
    style.m_identifyingFields.SetBytes(std::uint32_t(pairs.size()), pairs.constData());
    ExecuteCommand(CZTCommand(static_cast<XObj *>(&style), static_cast<XObj *>(m_pProject),
                              nullptr, kFieldMappingHint));
    if (IsFailureCode(project->GetResult())) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
