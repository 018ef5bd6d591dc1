#include "Panovex/Profile/HtmlProfileCtl.h"

#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/XChPosition.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Panovex/Profile/HtmlProfileText.h"
#include "Panovex/Profile/ProfileTexts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtWidgets/QScrollBar>

namespace kvx {
namespace {

/// A one-pixel transparent GIF picture.
constexpr unsigned char kBlankGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
    0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

/// How long a fetch of the web may take.
constexpr int kFetchTimeoutMs = 30000;

/// The local file a template names: a path, or a "file:" address of this machine; empty for
/// anything else.
QString htmlLocalTemplate(const QString &text, bool &isWeb)
{
    isWeb = false;
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        isWeb = true;
        return {};
    }
    if (scheme == QLatin1String("file"))
        return url.host().isEmpty() || url.host() == QLatin1String("localhost")
                   ? url.toLocalFile()
                   : QString();
    if (scheme.isEmpty())
        return trimmed;
    return {};
}

/// The bytes of a regular local file of at most `limit` bytes.
std::optional<QByteArray> htmlReadTemplate(const QString &path, qint64 limit)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > limit)
        return std::nullopt;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit)
        return std::nullopt;
    return bytes;
}

} // namespace

CHtmlProfileCtl::CHtmlProfileCtl(QWidget *parent)
    : ZtHtmlView(parent)
{
    setObjectName(QStringLiteral("HtmlProfile"));
    SetLinkRefusedSink([this](const QString &link) {
        if (m_sink)
            m_sink(profileString(nmProfileText::kLinkRefused).arg(link));
    });
}

CHtmlProfileCtl::~CHtmlProfileCtl()
{
    if (m_reply)
        m_reply->abort();
    // The bits first (their picture files go with them), then the blank picture.
    m_bits.clear();
    m_blank.reset();
}

CHtmlProfileCtl *CreateHtmlProfileCtl(QWidget *parent)
{
    auto *control = new CHtmlProfileCtl(parent);
    control->hide();
    return control;
}

bool CHtmlProfileCtl::IsHtmlProfile(XChProfile *profile)
{
    return profile && profile->GetProfileKind() == ptHtml;
}

QString CHtmlProfileCtl::TemplateOf(XChProfile *profile)
{
    if (!IsHtmlProfile(profile))
        return {};
    CProfileStyle style(CProfileStyle::mProfileType | CProfileStyle::mProfileData);
    if (!profile->GetStyle(style) || !(style.m_members & CProfileStyle::mProfileData) ||
        style.m_profileData.GetKind() != xvText)
        return {};
    return style.m_profileData.GetText();
}

void CHtmlProfileCtl::SetProfile(XChProfile *profile)
{
    m_profile = profile;
    LoadTemplate();
}

void CHtmlProfileCtl::SetPosition(XChPosition *position)
{
    m_position = position;
    m_values.clear();
    RenderProfile();
}

void CHtmlProfileCtl::Refresh()
{
    m_values.clear();
    // A template the profile names anew is read anew.
    if (!m_loading && TemplateOf(m_profile.Get()) != m_loadedTemplate) {
        LoadTemplate();
        return;
    }
    RenderProfile();
}

void CHtmlProfileCtl::LoadTemplate()
{
    const QString text = TemplateOf(m_profile.Get());
    // The template being read is not read again; another one replaces that reading (whose
    // completion is then dropped), so a page never shows one profile by another's template.
    if (m_loading && text == m_loadedTemplate)
        return;
    m_loading = false;
    m_bits.clear();
    m_loadedTemplate = text;
    if (text.isEmpty()) {
        m_page.clear();
        ShowPage(QString());
        return;
    }
    Navigate(text);
}

void CHtmlProfileCtl::Navigate(const QString &templateText)
{
    m_bits.clear();
    m_loading = true;
    m_references = 0;
    ++m_readings;
    const unsigned navigation = ++m_navigation;
    PrepareBlankImage();
    bool isWeb = false;
    const QString path = htmlLocalTemplate(templateText, isWeb);
    if (isWeb) {
        SetPageFolder(QString());
        if (!m_network)
            m_network = new QNetworkAccessManager(this);
        QNetworkRequest request{QUrl(templateText.trimmed())};
        request.setTransferTimeout(kFetchTimeoutMs);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        if (m_reply)
            m_reply->abort();
        m_reply = m_network->get(request);
        QNetworkReply *reply = m_reply;
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > kMaxTemplateBytes)
                reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply, navigation] {
            reply->deleteLater();
            if (navigation == m_navigation)
                finishFetch(reply);
        });
        return;
    }
    std::optional<QByteArray> bytes;
    if (!path.isEmpty()) {
        bytes = htmlReadTemplate(path, kMaxTemplateBytes);
        // The page's own pictures and style sheets lie beside it.
        SetPageFolder(QFileInfo(path).absolutePath());
    }
    QMetaObject::invokeMethod(
        this,
        [this, navigation, text = bytes ? std::optional<QString>(DecodeHtmlTemplate(*bytes))
                                        : std::nullopt] {
            if (navigation == m_navigation)
                completeLater(text);
        },
        Qt::QueuedConnection);
}

void CHtmlProfileCtl::finishFetch(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        completeLater(std::nullopt);
        return;
    }
    const QByteArray bytes = reply->readAll();
    if (bytes.size() > kMaxTemplateBytes) {
        completeLater(std::nullopt);
        return;
    }
    // The charset the server names for the page counts as the page's own.
    QString charset;
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const qsizetype at = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at >= 0)
        charset = type.mid(at + 8).section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('"'));
    completeLater(DecodeHtmlTemplate(bytes, charset));
}

void CHtmlProfileCtl::completeLater(std::optional<QString> text)
{
    if (text)
        OnNavigateComplete(*text);
    else
        OnNavigateError();
}

void CHtmlProfileCtl::OnNavigateComplete(const QString &text)
{
    if (!m_loading)
        return;
    m_loading = false;
    m_names.clear();
    m_references = 0;
    if (text.isEmpty() || !m_project)
        return;
    ParseTemplate(text);
    RenderProfile();
}

void CHtmlProfileCtl::ParseTemplate(const QString &text)
{
    m_names = HtmlFieldNames(m_project.Get());
    ParseHtmlTemplate(text, m_names, m_bits, m_references);
}

void CHtmlProfileCtl::OnNavigateError()
{
    m_loading = false;
    m_names.clear();
    m_references = 0;
    m_bits.clear();
    m_page.clear();
    ShowPage(QString());
}

void CHtmlProfileCtl::RenderProfile()
{
    if (m_bits.empty())
        LoadTemplate();
    if (!IsHtmlProfile(m_profile.Get()) || m_bits.empty())
        return;
    WritePage();
}

void CHtmlProfileCtl::WritePage()
{
    ClearAllowedFiles();
    if (!m_blankPath.isEmpty())
        AllowFile(m_blankPath);
    m_page = ComposeHtmlPage(m_bits, this);
    ShowPage(m_page);
}

const CHtmlFieldValue *CHtmlProfileCtl::FindFieldValue(int id)
{
    XChPosition *position = ValuePosition();
    if (!position || !m_project)
        return nullptr;
    auto known = m_values.find(id);
    if (known == m_values.end()) {
        std::optional<CHtmlFieldValue> read;
        XPtr<XChFieldDef> definition;
        if (m_project->GetFieldDef(id, &definition) && definition) {
            bool found = false;
            CHtmlFieldValue value = CHtmlFieldValue::Read(position, *definition, found);
            if (found)
                read = std::move(value);
        }
        known = m_values.emplace(id, std::move(read)).first;
    }
    return known->second ? &*known->second : nullptr;
}

void CHtmlProfileCtl::PrepareBlankImage()
{
    if (m_blank && QFileInfo::exists(m_blankPath))
        return;
    m_blank.reset();
    m_blankPath.clear();
    m_blankAddress.clear();
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                 QStringLiteral("/~ZtBlankXXXXXX.gif"));
    if (!file->open())
        return;
    file->write(reinterpret_cast<const char *>(kBlankGif), sizeof kBlankGif);
    file->flush();
    m_blankPath = file->fileName();
    m_blankAddress = QUrl::fromLocalFile(m_blankPath).toString();
    m_blank = std::move(file);
}

int CHtmlProfileCtl::GetBrowserHeight() const
{
    return GetIEHeight();
}

int CHtmlProfileCtl::GetBrowserWidth() const
{
    return GetIEWidth();
}

} // namespace kvx
