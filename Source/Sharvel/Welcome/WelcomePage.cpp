#include "Sharvel/Welcome/WelcomePage.h"

#include "Common/UtilityLib/AppDataSettings.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Sharvel/Frame/RecentDocServer.h"
#include "Sharvel/Module/SharvelModule.h"
#include "Sharvel/Welcome/BufferReader.h"
#include "Sharvel/Welcome/WelcomeEscapes.h"
#include "Sharvel/Welcome/WelcomeStrings.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

namespace kvx {
namespace {

enum EStretchEnd : int { stretchPlain = 0, stretchExamples = 1, stretchRecent = 2 };

struct WelcomeLinkPlaceholder
{
    const char *name;
    int requestId;
};

// Tried in this order after a "%".
constexpr WelcomeLinkPlaceholder welcomeLinkPlaceholders[] = {
    {"ResourceCenter%", 1},     {"Tour%", 2},        {"Support%", 6},
    {"Tutorials%", 3},          {"WatchVideo%", 39}, {"VideoSampleCreate%", 40},
    {"VideoSampleImport%", 41}, {"VideoSamplePublish%", 48}, {"Brochures%", 16},
    {"CaseStudies%", 26},
};

// "file:///.../Welcome/<kind>/", escaped for an attribute.
QString welcomeBaseUrl(const QString &folder, const char *kind)
{
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    return welcome::HtmlSafe(url + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/'));
}

/// One pass over `body`: the file placeholders with `suffix` take `entry` (an empty entry
/// when null); inserted texts are never scanned again.
QString substituteWelcomeEntries(const QString &body, const CWelcomePage::Entry *first,
                                 const CWelcomePage::Entry *second, bool pairs)
{
    static const CWelcomePage::Entry none;
    struct Token
    {
        QString text;
        bool second;
        int kind; // 0 path, 1 title, 2 display title
    };
    static const std::vector<Token> tokens = [] {
        std::vector<Token> list;
        for (const bool isSecond : {false, true}) {
            const QString suffix = isSecond ? QStringLiteral("1%") : QStringLiteral("%");
            list.push_back({QStringLiteral("%Filepathname") + suffix, isSecond, 0});
            list.push_back({QStringLiteral("%Filepath") + suffix, isSecond, 0});
            list.push_back({QStringLiteral("%FileTitleName") + suffix, isSecond, 2});
            list.push_back({QStringLiteral("%FileTitle") + suffix, isSecond, 1});
        }
        return list;
    }();
    QString out;
    out.reserve(body.size() + 128);
    qsizetype i = 0;
    while (i < body.size()) {
        const qsizetype at = body.indexOf(QLatin1Char('%'), i);
        if (at < 0) {
            out += QStringView(body).mid(i);
            break;
        }
        out += QStringView(body).mid(i, at - i);
        const Token *found = nullptr;
        for (const Token &token : tokens)
            if ((pairs || !token.second) && QStringView(body).mid(at).startsWith(token.text)) {
                found = &token;
                break;
            }
        if (found == nullptr) {
            out += QLatin1Char('%');
            i = at + 1;
            continue;
        }
        const CWelcomePage::Entry *entry = found->second ? second : first;
        if (entry == nullptr)
            entry = &none;
        switch (found->kind) {
        case 0: out += welcome::ScriptEscaped(entry->first); break;
        case 1: out += welcome::ScriptEscaped(entry->second); break;
        default: out += welcome::DisplayEscaped(entry->second); break;
        }
        i = at + found->text.size();
    }
    return out;
}

} // namespace

CWelcomePage::CWelcomePage(QString welcomeFolder, QString examplesFolder,
                           IRecentDocServer *recent)
    : m_welcomeFolder(std::move(welcomeFolder))
    , m_examplesFolder(std::move(examplesFolder))
    , m_recent(recent)
{}

bool CWelcomePage::Build(const QString &name, QString &page, QString &error) const
{
    page.clear();
    error.clear();
    Utils::CBufferReader reader(m_welcomeFolder + QLatin1Char('/') + name, m_welcomeFolder);
    if (reader.Failed()) {
        error = reader.ErrorText();
        return false;
    }
    const QString images = welcomeBaseUrl(m_welcomeFolder, "images");
    const QString videos = welcomeBaseUrl(m_welcomeFolder, "videos");
    int previous = stretchPlain;
    while (!reader.IsEnd()) {
        QString stretch;
        const int answer = scanStretch(reader, stretch);
        stretch.replace(QLatin1String("images/"), images);
        stretch.replace(QLatin1String("videos/"), videos);
        if (previous == stretchExamples)
            page += expandExamples(stretch);
        else if (previous == stretchRecent)
            page += expandRecent(stretch);
        else
            page += stretch;
        previous = answer;
    }
    if (page.isEmpty())
        page = QStringLiteral("<html><head><title>Welcome Panel</title></head><body><pre>"
                              "This should not happen!</pre></body></html>");
    return true;
}

QString CWelcomePage::placeholderAt(Utils::CBufferReader &reader, bool &matched) const
{
    matched = true;
    if (reader.Match("WelcomeDir%"))
        return welcome::HtmlSafe(m_welcomeFolder);
    for (const WelcomeLinkPlaceholder &link : welcomeLinkPlaceholders)
        if (reader.Match(link.name))
            return welcome::HtmlSafe(zt::GetWebRequestLink(link.requestId, 0));
    matched = false;
    return {};
}

int CWelcomePage::scanStretch(Utils::CBufferReader &reader, QString &stretch) const
{
    // Template bytes are UTF-8: they are gathered and decoded before each inserted text.
    QByteArray bytes;
    const auto flush = [&] {
        stretch += QString::fromUtf8(bytes);
        bytes.clear();
    };
    while (!reader.IsEnd()) {
        const char byte = reader.GetChar();
        if (byte == '%') {
            bool matched = false;
            const QString value = placeholderAt(reader, matched);
            if (!matched) {
                bytes += '%';
                continue;
            }
            flush();
            stretch += value;
            continue;
        }
        if (byte == '<') {
            int answer = -1;
            if (reader.Match("EXAMPLE>"))
                answer = stretchExamples;
            else if (reader.Match("/EXAMPLE>"))
                answer = stretchPlain;
            else if (reader.Match("RECENT_LIST>"))
                answer = stretchRecent;
            else if (reader.Match("/RECENT_LIST>"))
                answer = stretchPlain;
            if (answer >= 0) {
                flush();
                return answer;
            }
        }
        bytes += byte;
    }
    flush();
    return stretchPlain;
}

std::vector<CWelcomePage::Entry> CWelcomePage::Examples() const
{
    std::vector<Entry> entries;
    if (m_examplesFolder.isEmpty())
        return entries;
    QDir folder(m_examplesFolder);
    folder.setNameFilters({QStringLiteral("*.ztx")});
    folder.setFilter(QDir::Files);
    folder.setSorting(QDir::Unsorted);
    for (const QString &name : folder.entryList()) {
        if (!name.endsWith(QLatin1String(".ztx"), Qt::CaseInsensitive))
            continue;
        const QString path = folder.absoluteFilePath(name);
        CProjectFileInfo info;
        if (XGetProjectFileInfo(&info, path.toStdWString().c_str(),
                                CProjectFileInfo::frSummaryTexts) != 0)
            continue;
        if (!info.texts[4].toLower().contains(QLatin1String("example10")))
            continue;
        entries.emplace_back(path, name.left(name.size() - 4));
    }
    return entries;
}

std::vector<CWelcomePage::Entry> CWelcomePage::RecentCharts() const
{
    std::vector<Entry> entries;
    if (m_recent == nullptr)
        return entries;
    const int count = m_recent->GetRecentDocCount();
    for (int i = 0; i < count; ++i) {
        const QString path = m_recent->GetRecentDocPath(i);
        if (!path.isEmpty())
            entries.emplace_back(path, QFileInfo(path).fileName());
    }
    return entries;
}

QString CWelcomePage::expandExamples(const QString &body) const
{
    const std::vector<Entry> entries = Examples();
    const bool pairs = body.contains(QLatin1String("%Filepath1%"));
    const std::size_t count = entries.size();
    QString out;
    for (std::size_t row = 0; row <= count / 2; ++row) {
        const std::size_t left = 2 * row;
        const std::size_t right = left + 1;
        const Entry *first = left < count ? &entries[left] : nullptr;
        const Entry *second = right < count ? &entries[right] : nullptr;
        out += substituteWelcomeEntries(body, first, second, pairs);
    }
    return out;
}

QString CWelcomePage::expandRecent(const QString &body) const
{
    if (m_recent == nullptr)
        return {};
    QString out;
    for (const Entry &entry : RecentCharts())
        out += substituteWelcomeEntries(body, &entry, nullptr, false);
    if (out.isEmpty())
        out = QStringLiteral("<LI>%1</LI>").arg(welcome::HtmlSafe(sharvelString(welcome::kNoRecentString)));
    return out;
}

} // namespace kvx
