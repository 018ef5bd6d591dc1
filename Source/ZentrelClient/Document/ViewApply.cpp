#include "ZentrelClient/Document/ViewApply.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProped.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Document/ChartTemplateApply.h"
#include "ZentrelClient/Document/ViewTemplateApply.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/CondGroupCatcher.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ViewTemplateTexts.h"
#include "ZentrelClient/View/ViewFormatSheets.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace kvx {
namespace {

using Parts = CChartTemplateApply;

/// What a view takes into the chart besides its design: everything but the master page and
/// the branch formats, the chart's elements of the same names overwritten, the fields paired
/// without a question.
constexpr std::uint32_t kViewParts =
    Parts::kBoxLayouts | Parts::kIndexes | Parts::kReports | Parts::kExpressionGroups |
    Parts::kProfiles | Parts::kConditionalFormats | Parts::kChartRules | Parts::kConstants |
    Parts::kSearchSettings | Parts::kOverwriteDuplicates | Parts::kNoFieldMatching;
/// The template option that gives the view's box design to the chart.
constexpr int kOptionDesign = 1;
/// The template option that first removes what the previously applied template left.
constexpr int kOptionClearPrevious = 2;

/// A folder of the program's own below the temporary folder, readable by its user alone
/// (none when it cannot be made so): scratch files never lie where another user can reach
/// them or under a fixed name anyone could take first.
std::unique_ptr<QTemporaryDir> privateFolder()
{
    auto folder =
        std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("zentrel-XXXXXX")));
    if (!folder->isValid() ||
        !QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return nullptr;
    return folder;
}

/// The layout `chart` stored before a view was first applied to it; empty for none.
QByteArray storedLayout(XChart *chart)
{
    auto *proped = dynamic_cast<XProped *>(chart);
    XPropAuto<CChartStyleProp> style(CChartStyle::mChartValue);
    if (!proped || !proped->GetProp(false, &style) ||
        !(style.m_members & CChartStyle::mChartValue) ||
        style.m_chartValue.GetKind() != xvBytes || style.m_chartValue.GetBytesLength() == 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(style.m_chartValue.GetBytes()),
                      int(style.m_chartValue.GetBytesLength()));
}

/// Stores `bytes` (none: empties it) as the chart's layout before its first view, in the step
/// open.
bool storeLayout(CZTModel &model, XChart *chart, const QByteArray &bytes)
{
    XPropAuto<CChartStyleProp> style(CChartStyle::mChartValue);
    style.m_chartValue.SetBytes(std::uint32_t(bytes.size()), bytes.isEmpty() ? nullptr : bytes.constData());
    return model.ApplyObject(chart, &style, 0, nullptr);
}

} // namespace

CViewApply::CViewApply(std::function<int()> options)
    : m_options(std::move(options))
{}

CViewApply::~CViewApply() = default;

QString CViewApply::OriginalLayoutPath()
{
    if (!m_folder)
        m_folder = privateFolder();
    return m_folder ? m_folder->filePath(QStringLiteral("userLayoutTempl.ztxt")) : QString();
}

bool CViewApply::WriteOriginalLayout(CZentrelView &view, QString &path)
{
    const QByteArray bytes = storedLayout(view.GetXChart());
    const QString target = bytes.isEmpty() ? QString() : OriginalLayoutPath();
    if (target.isEmpty())
        return false;
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    path = file.fileName();
    return true;
}

bool CViewApply::CanApplyView(CZentrelView *view) const
{
    return CViewTemplateApply::CanApply(view);
}

bool CViewApply::ApplyView(CZentrelView &view, const QString &path)
{
    if (!CanApplyView(&view) || path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    CZTModel *model = view.GetModel();
    XChart *chart = view.GetXChart();
    CApplyTemplateFile applier(model->GetProject());
    if (!applier.LoadTemplate(path, false))
        return false;
    const int type = applier.GetTemplateType();
    const int options = m_options ? m_options() : 3;
    const bool contents = type == CApplyTemplateFile::eChartTemplate ||
                          type == CApplyTemplateFile::eViewTemplate;
    // The chart's own layout is kept before its first view, so that "Original Layout" can
    // bring it back; that layout applied empties it again.
    const bool original = m_folder && path == OriginalLayoutPath();
    // The written-out layout has served once this apply ends, whichever way it ends.
    struct SRemoveAfter
    {
        QString path;
        ~SRemoveAfter()
        {
            if (!path.isEmpty())
                QFile::remove(path);
        }
    } removeAfter{original ? path : QString()};
    QByteArray backup;
    if (contents && !original && storedLayout(chart).isEmpty()) {
        auto *document = dynamic_cast<CZentrelDoc *>(model->GetDocument());
        const std::unique_ptr<QTemporaryDir> scratchFolder = privateFolder();
        const QString scratchPath =
            scratchFolder ? scratchFolder->filePath(QStringLiteral("userApplyLayoutTempl.ztxt")) : QString();
        const std::wstring scratch = scratchPath.toStdWString();
        if (document && !scratchPath.isEmpty() && document->DoSave(scratch.c_str(), false)) {
            QFile file(scratchPath);
            if (file.open(QIODevice::ReadOnly))
                backup = file.readAll();
        }
    }
    CZTViewUpdator updator(&view);
    CZTTransaction step(model, viewTemplateString(nmViewTemplateText::kApplyStep));
    bool applied = false;
    if (type == CApplyTemplateFile::eBoxTemplate || type == CApplyTemplateFile::eBranchTemplate) {
        // A design or a branch template gives the whole chart its look.
        applier.EnableCopySubTitles(false);
        applier.EnableCopyBoxLayout(false);
        applier.EnableCopyBoxDesign(type == CApplyTemplateFile::eBoxTemplate);
        applier.EnableCopyBranchFmt(type == CApplyTemplateFile::eBranchTemplate);
        applier.PrepareCopying(chart);
        applied = applier.ApplyToChart(chart);
    } else if (contents) {
        // The contents end the tracking of changes: the user is warned first.
        if (!view.ConfirmTrackChangesReset(model->GetProject())) {
            step.Cancel();
            return false;
        }
        if (!backup.isEmpty())
            storeLayout(*model, chart, backup);
        else if (original)
            storeLayout(*model, chart, {});
        // What the previous template brought gives way to this one's, in the same step.
        if (options & kOptionClearPrevious)
            applier.ClearPreviousTemplate();
        // The chart's own conditional formats give way to the template's: every one is
        // switched off in the same step (those the template brings come on with it).
        CCondGroupCatcher::SwitchOffAll(CViewFormatSheets::CurrentPositionOf(view),
                                        model->GetProject(), chart);
        std::uint32_t parts = kViewParts;
        if (options & kOptionDesign)
            parts |= Parts::kBoxDesigns;
        CChartTemplateApply apply(view.myAfxGetMainWnd());
        apply.SetModel(model);
        apply.SetTemplateName(path);
        applied = apply.ApplyTemplateToChart(chart, applier, parts);
    }
    if (!applied) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

bool CViewApply::SaveChartAsView(CZentrelView &view, const QString &path)
{
    CZTModel *model = view.GetModel();
    auto *document = model ? dynamic_cast<CZentrelDoc *>(model->GetDocument()) : nullptr;
    if (!document || path.isEmpty())
        return false;
    const std::wstring target = path.toStdWString();
    return document->DoSave(target.c_str(), false) && QFileInfo(path).isFile();
}

} // namespace kvx
