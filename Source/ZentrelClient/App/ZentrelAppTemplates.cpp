// The application's templates of new charts: the current chart's template made before a new
// chart, and the template a new blank chart starts from.

#include "ZentrelClient/App/ZentrelApp.h"

#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Paths/AppPaths.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/Document/ViewTemplateScope.h"
#include "ZentrelClient/Texts/PanelCallbackTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace kvx {
namespace {

/// "ChartPropType": the current chart's template, the options' named template.
constexpr int kCurrentChartTemplate = 1;
constexpr int kNamedTemplate = 2;

/// The folders of the template kinds 1 and 2 below the templates folder; kind 3, the view
/// templates, is in the user interface's language.
constexpr const char *kTemplateKindFolders[] = {"Box", "Branch"};

} // namespace

bool CZentrelApp::GetUserTemplatesPath(int kind, QString &folder, bool create) const
{
    QString templates;
    if (create) {
        if (!GetMyTemplatesFolder(templates, true) && templates.isEmpty())
            return false;
    } else {
        // Asked, not made: no folder of the user's comes into being by the asking.
        templates = MyTemplatesFolderPath();
        if (templates.isEmpty())
            return false;
    }
    if (kind == 1 || kind == 2)
        templates = appendFolderLevel(templates, QString::fromLatin1(kTemplateKindFolders[kind - 1]));
    else if (kind == 3)
        templates = appendFolderLevel(
            templates, panelCallbackString(nmPanelCallbackText::kViewTemplatesFolder));
    if (create && !QFileInfo(templates).isDir())
        QDir().mkdir(templates);
    folder = templates.endsWith(QLatin1Char('/')) ? templates : templates + QLatin1Char('/');
    return QFileInfo(folder).isDir();
}

bool CZentrelApp::GetTemplatesPath(int templateType, QString &out) const
{
    if (templateType < 0 || templateType > 3)
        return false;
    QString folder;
    if (!GetUserTemplatesPath(templateType, folder, false))
        return false;
    out = folder;
    return true;
}

bool CZentrelApp::ApplyTemplateFileToActiveView(const QString &path, int applyMode)
{
    auto *view = dynamic_cast<CZentrelView *>(GetActiveZTView());
    return view && CViewTemplateScope(*view).Apply(path, applyMode);
}

void CZentrelApp::PrepareNewChartTemplate()
{
    SaveChartAsCurrentTemplate();
}

void CZentrelApp::SaveChartAsCurrentTemplate()
{
    if (GetChartPropType() == kCurrentChartTemplate)
        m_currentTemplate.Save(GetActiveZTView());
    else
        m_currentTemplate.Remove();
}

QString CZentrelApp::GetStartTemplatePath()
{
    switch (GetChartPropType()) {
    case kCurrentChartTemplate: {
        const QString path = m_currentTemplate.Folder().isEmpty() ? QString()
                                                                  : m_currentTemplate.Path();
        return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
    }
    case kNamedTemplate: {
        // A name, never a path: the template is one of the templates folder.
        const QString name = QFileInfo(GetTemplateName()).fileName();
        if (name.isEmpty())
            return {};
        // The user's templates folder when it holds the template, else the shipped starters.
        QString folder;
        XBacking *backing = getBacking();
        if (backing && backing->GetTemplatesPath(0, folder) && !folder.isEmpty() &&
            QFileInfo(QDir(folder).filePath(name)).isFile())
            return QDir(folder).filePath(name);
        folder = zt::platform::dataFolder() + QStringLiteral("templates/") +
                 templates::StarterFolderName(0);
        return QDir(folder).filePath(name);
    }
    default:
        return {};
    }
}

} // namespace kvx
