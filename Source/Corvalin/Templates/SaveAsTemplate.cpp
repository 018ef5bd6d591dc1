#include "Corvalin/Templates/SaveAsTemplate.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Templates/BoxDsnTemplateBuilder.h"
#include "Corvalin/Templates/BranchTemplateBuilder.h"
#include "Corvalin/Templates/DesignTemplateBuild.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QFileInfo>
#include <QString>

namespace kvx {

namespace {

/// The project-style members a template takes from the project it was made from.
constexpr std::int32_t templateProjectStyleMask = 0xF80;

int buildTemplateOf(XChPosition *subject, XChartApp *app, int templateType, XPtr<XProject> *out)
{
    if (templateType == 1)
        return CBoxDsnTemplateBuilder(app).Build(out, subject, true);
    if (templateType == 2)
        return CBranchTemplateBuilder(app).Build(out, subject);
    XPtr<XChPosition> root = templates::RootOf(templates::SubChartOf(subject).Get());
    if (!root)
        return -2;
    int result = templates::BuildDesignTemplate(root.Get(), out);
    if (templateType != 3)
        return result;
    if (*out)
        templates::StampTemplate(out->Get(), 3);
    XPtr<XProject> dropped;
    result = CBoxDsnTemplateBuilder(*out).Build(&dropped, subject, false);
    return result;
}

int saveProjectAsTemplate(XObj *subject, const wchar_t *path, XProject **out)
{
    if (out)
        *out = nullptr;
    auto *position = dynamic_cast<XChPosition *>(subject);
    XProject *source = subject ? XGetProject(subject) : nullptr;
    CProject *project = ProjectObject(source);
    if (!position || !project)
        return -2;
    XIFHolder *holder = project->GetHolder();
    XChartApp *app = holder ? holder->getApp() : nullptr;
    const int templateType = XGetTemplateType(holder ? holder->getBacking() : nullptr, path);
    XPtr<XProject> made;
    int result = buildTemplateOf(position, app, templateType, &made);
    if (IsResultSuccess(result) && made) {
        XPropAuto<CProjectStyleProp> style(templateProjectStyleMask);
        // A template of boxes or branches starts without a project style to take the texts.
        if (project->GetProjectStyle(style) && style.m_members != 0 &&
            templates::EnsureProjectStyle(made.Get()))
            templates::ExecuteProperty(made.Get(), static_cast<XObj *>(made.Get()), &style);
        const QString file = path ? QString::fromWCharArray(path) : QString();
        if (!QFileInfo(file).fileName().isEmpty()) {
            result = XSaveProjectFile(static_cast<XChProject *>(ProjectObject(made.Get())), path,
                                      ftCurrentTemplate, true);
            if (!IsResultSuccess(result))
                made.Release();
        }
    }
    if (out && made)
        *out = made.Detach();
    return result;
}

} // namespace

} // namespace kvx

extern "C" {

int XSaveProjectAsTemplate(kvx::XObj *subject, const wchar_t *path, kvx::XProject **out)
{
    try {
        return kvx::saveProjectAsTemplate(subject, path, out);
    } catch (...) {
        if (out)
            *out = nullptr;
        return kvx::prFailed;
    }
}

} // extern "C"
