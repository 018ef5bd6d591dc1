// The chart of a view written out as a picture, or as a small HTML page showing one.

#include "Sharvel/Document/ZentrelDocBase.h"

#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Module/SharvelModule.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>

namespace kvx {

namespace {

constexpr std::uint32_t kUnableToSaveText = 6702;

const zt::platform::StringTableRegistration chartPictureExportTexts(
    kSharvelModuleName, {{kUnableToSaveText, "Error - unable to save file(s)"}});

/// The wait cursor for the time of an export.
class CExportWaitCursor
{
public:
    CExportWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CExportWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CExportWaitCursor(const CExportWaitCursor &) = delete;
    CExportWaitCursor &operator=(const CExportWaitCursor &) = delete;
};

/// The page showing `picture` (its file name alone): seven lines joined by CR LF, in UTF-8.
/// The name is a relative reference with every byte but the unreserved ones percent-encoded
/// (its UTF-8 bytes for letters beyond ASCII), so that "#", "?", "%" and ":" in a name stay
/// part of the file name for every reader, and no markup character reaches the attribute.
QByteArray exportPage(const QString &picture)
{
    return QByteArray("<html>\r\n"
                      "<head>\r\n"
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                      "<meta name=\"GENERATOR\" content=\"Veltrane Zentrel 2012\">\r\n"
                      "</head><body>\r\n"
                      "<p><img border=\"0\" src=\"") +
           QUrl::toPercentEncoding(picture) + QByteArray("\"></p>\r\n</body></html>");
}

} // namespace

bool CZentrelDocBase::SaveAsPicture(const wchar_t *path, CZTView *view, bool flag,
                                    EFileType type)
{
    (void)flag;
    if (!view || !path)
        return false;
    CTessarin *chart = view->GetTessarin();
    if (!chart)
        return false;
    XChSubChart *subChart = chart->GetXSubChart();
    const QString name = QString::fromWCharArray(path);
    switch (int(type)) {
    case 265: return chart->SaveAsWMF(name, true);
    case 266: return chart->SaveAsMetafile(name, true, false, nullptr, nullptr, nullptr);
    default:
        return CTessarin::CreatePicture(name, subChart, int(type), true, nullptr, nullptr,
                                        nullptr);
    }
}

bool CZentrelDocBase::SaveAsHTML(const wchar_t *path, CZTView *view, bool flag)
{
    if (!view || !path || !*path)
        return false;
    CTessarin *chart = view->GetTessarin();
    if (!chart || !chart->GetXSubChart() || !chart->GetXProject())
        return false;
    CExportWaitCursor wait;

    const QFileInfo page(QString::fromWCharArray(path));
    const QString folder = page.absolutePath() + u'/';
    const QString base = page.completeBaseName();
    QString name = base;
    QString picture = folder + name + QStringLiteral(".jpg");
    for (int n = 1; QFileInfo::exists(picture); ++n) {
        name = base + QString::number(n);
        picture = folder + name + QStringLiteral(".jpg");
    }
    const std::wstring pictureName = picture.toStdWString();
    bool ok = SaveAsPicture(pictureName.c_str(), view, flag, EFileType(260));
    if (ok) {
        // Written through a temporary file: a failed write leaves an old page as it was.
        QSaveFile file(page.filePath());
        ok = file.open(QIODevice::WriteOnly);
        if (ok) {
            const QByteArray bytes = exportPage(name + QStringLiteral(".jpg"));
            ok = file.write(bytes) == bytes.size() && file.commit();
        }
    }
    if (!ok)
        ShowMessage(sharvelString(kUnableToSaveText),
                    unsigned(zt::platform::MB_OK) | unsigned(zt::platform::MB_ICONNONE));
    return ok;
}

} // namespace kvx
