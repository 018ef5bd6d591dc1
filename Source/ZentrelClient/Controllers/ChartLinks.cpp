#include "ZentrelClient/Controllers/ChartLinks.h"

#include "Panovex/ChartView/NavigateInfo.h"
#include "Platform/KeptFile/KeptFile.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Smorvale/Model/XChChart.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Controllers/SelectControllerLinks.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

namespace kvx {
namespace {

const QLatin1String kSystemScheme("Zentrel:");
const QLatin1String kChartExtension(".ztx");

/// Selects the position a link names in the view that shows its chart.
class CChartLinkNavigator final : public nmNavigate::INavigatePosition
{
public:
    explicit CChartLinkNavigator(CZTView *view)
        : m_view(view)
    {}
    bool NavigatePosition(XChPosition *position, XChart *chart) override
    {
        if (!m_view || !position || (chart && m_view->GetXChart() != chart))
            return false;
        m_view->DoSelectPosition(position, false, false);
        return true;
    }

private:
    CZTView *m_view;
};

void chartLinkRefused(QWidget *parent)
{
    zt::platform::prompter().Message(parent, formatString(nmFormatText::kUnableToOpenLink),
                                     QApplication::applicationDisplayName(), zt::platform::MB_OK,
                                     zt::platform::MB_ICONERROR);
}

/// The path a chart-file link names: relative ones lie beside the document.
QString chartLinkPath(QString link, const CZentrelDocBase *document)
{
    link.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (link.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        link = link.mid(7);
    const QString own = document ? document->GetPathName() : QString();
    if (QDir::isAbsolutePath(link) || own.isEmpty())
        return link;
    return QFileInfo(own).absoluteDir().filePath(link);
}

} // namespace

bool CChartLinks::IsSystemLink(const QString &link)
{
    return link.trimmed().startsWith(kSystemScheme, Qt::CaseInsensitive);
}

bool CChartLinks::IsChartFile(const QString &link)
{
    const QString text = link.trimmed();
    return !IsSystemLink(text) && text.endsWith(kChartExtension, Qt::CaseInsensitive);
}

CChartLinks::EResult CChartLinks::Open(CZentrelDocBase *document, CZTView *view, QWidget *parent,
                                       const QString &link, ILinkLauncher *launcher)
{
    const QString text = link.trimmed();
    if (!IsSystemLink(text) && !IsChartFile(text)) {
        CSelectControllerLinks::Open(parent, text, launcher);
        return EResult::Other;
    }
    CChartLinkNavigator navigator(view);
    QString target = text;
    if (IsChartFile(text)) {
        // The file must be there and open for reading and writing, no other program or document
        // holding it, before it becomes a document (the check lets go of it at once).
        const QString path = chartLinkPath(text, document);
        bool readOnly = false;
        if (!QFileInfo(path).isFile() ||
            !zt::platform::KeptFile::open(path, false, readOnly) || readOnly) {
            chartLinkRefused(parent);
            return EResult::NotOpened;
        }
        target = kSystemScheme + path;
    }
    if (!document || !document->OpenLinkToObject(target, &navigator)) {
        chartLinkRefused(parent);
        return EResult::NotOpened;
    }
    return EResult::Navigated;
}

} // namespace kvx
