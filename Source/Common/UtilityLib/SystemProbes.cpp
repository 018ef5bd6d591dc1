#include "Common/UtilityLib/SystemProbes.h"

#include "Common/UtilityLib/CurlGlobal.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Common/UtilityLib/StringUtils.h"
#include "Common/UtilityLib/SystemProbes_p.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/Registry/Registry.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <curl/curl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <mutex>

namespace zt {

using platform::HKEY_CLASSES_ROOT;
using platform::HKEY_LOCAL_MACHINE;

// ---------------------------------------------------------------------------------------
// Library loading

platform::Library LoadSystemLibrary(const QString &fileName)
{
    const QString folder = platform::systemLibraryFolder();
    if (folder.isEmpty())
        return {};
    return platform::Library::loadFromFolder(folder, fileName);
}

namespace {
const int moduleMarker = 0;
}

platform::Library LoadModuleFolderLibrary(const QString &fileName)
{
    static const QString folder = platform::moduleFolderOf(&moduleMarker);
    if (folder.isEmpty())
        return {};
    return platform::Library::loadFromFolder(folder, fileName);
}

QString GetProgramFolder()
{
    return platform::executableFolder();
}

uint32_t CallDllGetVersion(DllGetVersionProc proc)
{
    if (!proc)
        return 0;
    // size, major, minor, build, platform: five 32-bit fields, 20 bytes.
    uint32_t info[5] = {20, 0, 0, 0, 0};
    if (proc(info) < 0)
        return 0;
    return (info[1] << 16) + (info[2] & 0xFFFFu);
}

uint32_t GetDllVersion(const QString &path)
{
    const platform::Library library = platform::Library::loadFromPath(path);
    return CallDllGetVersion(reinterpret_cast<DllGetVersionProc>(library.resolve("DllGetVersion")));
}

// ---------------------------------------------------------------------------------------
// Oracle client library

COciLibrary::COciLibrary()
{
    Load();
}

COciLibrary::COciLibrary(const QString &libraryPath)
{
    Load(libraryPath);
}

COciLibrary::~COciLibrary()
{
    Unload();
}

const char *COciLibrary::EntryName(EntryPoint which)
{
    static const char *const names[EntryPointCount] = {
        "OCIEnvInit",   "OCIHandleAlloc", "OCIEnvCreate", "OCIInitialize",  "OCIHandleFree",
        "OCILogon",     "OCILogoff",      "OCIErrorGet",  "OCIStmtPrepare", "OCIStmtExecute",
        "OCIStmtFetch", "OCIAttrGet",     "OCIParamGet",  "OCIDefineByPos",
    };
    return which >= 0 && which < EntryPointCount ? names[which] : nullptr;
}

bool COciLibrary::Load()
{
    Unload();
    m_library = platform::Library::loadByName(QString::fromUtf16(DefaultLibraryName));
    return resolveAll();
}

bool COciLibrary::Load(const QString &libraryPath)
{
    Unload();
    m_library = platform::Library::loadFromPath(libraryPath);
    return resolveAll();
}

bool COciLibrary::resolveAll()
{
    if (!m_library.isLoaded())
        return false;
    for (int i = 0; i < EntryPointCount; ++i) {
        m_entries[i] = m_library.resolve(EntryName(static_cast<EntryPoint>(i)));
        if (!m_entries[i]) {
            Unload();
            return false;
        }
    }
    return true;
}

void COciLibrary::Unload()
{
    m_entries.fill(nullptr);
    m_library.unload();
}

void *COciLibrary::Entry(EntryPoint which) const
{
    return which >= 0 && which < EntryPointCount ? m_entries[which] : nullptr;
}

// ---------------------------------------------------------------------------------------
// Operating system, memory, disk, display, network adapter

namespace {
/// Leading decimal number of a text, 0 when none (as C's atoi).
int leadingNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && digits < 9 && trimmed[digits].isDigit() &&
           trimmed[digits].unicode() < 128)
        ++digits;
    return trimmed.left(digits).toInt();
}

} // namespace

namespace detail {

QString linuxVersionText(const QByteArray &osRelease, const QString &kernelRelease)
{
    QString prettyName;
    QString name;
    for (const QByteArray &rawLine : osRelease.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || line.startsWith('#'))
            continue;
        QString value = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (value.size() >= 2 &&
            (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        value.remove(QLatin1Char('|')); // the field separator of the report
        const QByteArray key = line.left(equals).trimmed();
        if (key == "PRETTY_NAME")
            prettyName = value;
        else if (key == "NAME")
            name = value;
    }
    const QString distribution = prettyName.isEmpty() ? name : prettyName;

    // "6.1.0-13-amd64": major, minor and patch level are the leading numbers.
    int numbers[3] = {0, 0, 0};
    qsizetype at = 0;
    for (int &number : numbers) {
        qsizetype start = at;
        while (at < kernelRelease.size() && kernelRelease[at].isDigit())
            ++at;
        number = kernelRelease.mid(start, at - start).toInt();
        if (at < kernelRelease.size() && kernelRelease[at] == QLatin1Char('.'))
            ++at;
        else
            break;
    }
    QString release = kernelRelease;
    release.remove(QLatin1Char('|'));
    return QStringLiteral("Linux|%1|%2.%3|%4|%5|")
        .arg(distribution)
        .arg(numbers[0])
        .arg(numbers[1])
        .arg(release)
        .arg(numbers[2]);
}

QString macAddressTextFrom(const QString &netFolder)
{
    struct Adapter
    {
        int index;
        QByteArray address;
    };
    QList<Adapter> adapters;
    const QDir folder(netFolder);
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : names) {
        auto read = [&](const char *file) {
            QFile f(folder.filePath(name) + QLatin1Char('/') + QLatin1String(file));
            return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
        };
        constexpr unsigned LoopbackFlag = 0x8; // IFF_LOOPBACK
        bool ok = false;
        const unsigned flags = read("flags").toUInt(&ok, 0);
        if (name == QLatin1String("lo") || (ok && (flags & LoopbackFlag)))
            continue;
        const int index = read("ifindex").toInt(&ok);
        if (!ok || index < 0)
            continue;
        const QByteArray address = QByteArray::fromHex(read("address").replace(':', ""));
        if (address.size() != 6 || address.count('\0') == 6)
            continue;
        adapters.append({index, address});
    }
    if (adapters.isEmpty())
        return {};
    const Adapter &first =
        *std::min_element(adapters.cbegin(), adapters.cend(),
                          [](const Adapter &a, const Adapter &b) { return a.index < b.index; });
    return QStringLiteral("%1%2|")
        .arg(first.index, 2, 16, QLatin1Char('0'))
        .arg(QString::fromLatin1(first.address.toHex()));
}

int officeVersionFromCurVer(const QString &curVer)
{
    const qsizetype dot = curVer.lastIndexOf(QLatin1Char('.'));
    return leadingNumber(dot >= 0 ? curVer.mid(dot + 1) : curVer);
}

} // namespace detail

QString WindowsVersionText()
{
    QByteArray osRelease;
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            osRelease = file.readAll();
            break;
        }
    }
    utsname names{};
    const QString release = uname(&names) == 0 ? QString::fromLocal8Bit(names.release) : QString();
    return detail::linuxVersionText(osRelease, release);
}

QString MemoryText()
{
    constexpr uint64_t MB = 1048576;
    struct sysinfo info
    {};
    const uint64_t physical = sysinfo(&info) == 0 ? uint64_t(info.totalram) * info.mem_unit : 0;
    // Without a limit, the process may use the whole user half of the address space.
    uint64_t addressSpace = sizeof(void *) == 8 ? (uint64_t(1) << 47) : (uint64_t(3) << 30);
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        addressSpace = std::min<uint64_t>(addressSpace, limit.rlim_cur);
    return QStringLiteral("%1|%2|").arg(physical / MB).arg(addressSpace / MB);
}

QString DiskSpaceText()
{
    const QString executable = platform::executablePath();
    struct statvfs fs
    {};
    if (executable.isEmpty() || statvfs(QFile::encodeName(executable).constData(), &fs) != 0)
        return {};
    constexpr uint64_t MB = 1048576;
    const uint64_t total = uint64_t(fs.f_blocks) * fs.f_frsize / MB;
    const uint64_t available = uint64_t(fs.f_bavail) * fs.f_frsize / MB;
    return QStringLiteral("%1|%2|").arg(total).arg(available);
}

QString DisplayText()
{
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    const QSize size = screen->geometry().size();
    return QStringLiteral("%1|%2|%3")
        .arg(qRound(size.width() * ratio))
        .arg(qRound(size.height() * ratio))
        .arg(screen->depth());
}

QString MacAddressText()
{
    return detail::macAddressTextFrom(QStringLiteral("/sys/class/net"));
}

// ---------------------------------------------------------------------------------------
// Registered products

namespace {

bool keyExists(platform::RegRoot root, const QString &subKey)
{
    platform::RegKey key;
    return key.open(root, subKey, platform::RegAccess::Read) == platform::ERROR_SUCCESS;
}

QString regString(platform::RegRoot root, const QString &subKey, const QString &valueName)
{
    QString value;
    return GetRegString(root, subKey, valueName, value) ? value : QString();
}

QString internetExplorerText()
{
    const QString key = QStringLiteral("Software\\Microsoft\\Internet Explorer");
    static const char *const entries[] = {
        "Unspecified", "IE|1.0|(Plus!)|", "IE|2.0|(Win95)|", "IE|2.0|(WinNT)|", "IE|3.0||",
        "IE|3.0||",    "IE|3.01||",       "IE|3.02||",       "IE|4.0||",        "IE|4.0||",
        "IE|4.0||",    "IE|4.01||",       "IE|4.01|SP1|",
    };
    int entry = 0;
    QString value;
    if (GetRegString(HKEY_LOCAL_MACHINE, key, QStringLiteral("Version"), value)) {
        const QStringList parts = value.split(QLatin1Char('.'));
        const QString majorText = parts.value(0);
        const QString minorText = parts.value(1);
        const int major = leadingNumber(majorText);
        const int minor = leadingNumber(minorText);
        const int build = leadingNumber(parts.value(2));
        if (major > 4)
            return QStringLiteral("IE|%1.%2||").arg(majorText, minorText);
        if (major == 4) {
            if (minor <= 70)
                entry = 0;
            else if (minor > 72)
                entry = 12;
            else if (minor == 72 && build > 2105)
                entry = 11;
            else if (build >= 1712)
                entry = 10;
            else if (build >= 1008)
                entry = 9;
            else if (build < 544)
                entry = 0;
            else
                entry = 8;
        }
    } else if (GetRegString(HKEY_LOCAL_MACHINE, key, QStringLiteral("Build"), value)) {
        const int build = leadingNumber(value);
        entry = build < 520     ? 0
                : build <= 1154 ? 2
                : build <= 1157 ? 4
                : build <= 1214 ? 5
                : build <= 1299 ? 6
                                : 7;
    } else if (GetRegString(HKEY_LOCAL_MACHINE, key, QStringLiteral("IVer"), value)) {
        switch (leadingNumber(value)) {
        case 100:
            entry = 1;
            break;
        case 101:
            entry = 3;
            break;
        case 102:
            entry = 2;
            break;
        default:
            entry = 0;
        }
    }
    return QString::fromLatin1(entries[entry]);
}

} // namespace

QString NetscapeVersionText()
{
    QString value;
    if (!GetRegString(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Netscape\\NetScape Navigator"),
                      QStringLiteral("CurrentVersion"), value))
        return {};
    const QStringList parts = value.split(QLatin1Char('.'));
    return QStringLiteral("NS|%1.%2||").arg(parts.value(0), parts.value(1));
}

QString BrowserVersionText()
{
    if (!keyExists(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft\\Internet Explorer")))
        return {};
    return NetscapeVersionText() + internetExplorerText();
}

QString BrowserMajorVersion()
{
    const QString text = BrowserVersionText();
    const qsizetype start = text.indexOf(QLatin1String("IE|"));
    if (start < 0)
        return {};
    const qsizetype dot = text.indexOf(QLatin1Char('.'), start + 3);
    if (dot < 0)
        return {};
    return text.mid(start + 3, dot - start - 3);
}

QString MdacVersionText()
{
    return regString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\DataAccess"),
                     QStringLiteral("FullInstallVer"));
}

QString AcrobatReaderVersionText()
{
    static const char *const versions[] = {"8.0", "7.0", "6.0", "5.0", "4.0", "3.01", "3.0"};
    for (const char *version : versions) {
        const QString key =
            FormatPlaceholders(QStringLiteral("Software\\Adobe\\Acrobat Reader\\%1\\InstallPath"),
                               {QString::fromLatin1(version)});
        if (keyExists(HKEY_LOCAL_MACHINE, key))
            return QString::fromLatin1(version);
    }
    return {};
}

int GetOfficeAppVersion(int application)
{
    static const char *const programIds[] = {"Word.Application", "Excel.Application",
                                             "PowerPoint.Application"};
    if (application < 0 || application > 2)
        return 0;
    const QString programId = QString::fromLatin1(programIds[application]);
    if (!keyExists(HKEY_CLASSES_ROOT, programId))
        return 0;
    // The identifier must name a class id, as the system's own lookup requires.
    const QString classId = regString(HKEY_CLASSES_ROOT, programId + QStringLiteral("\\CLSID"), {});
    if (QUuid::fromString(classId.trimmed()).isNull())
        return 0;
    QString curVer;
    if (!GetRegString(HKEY_CLASSES_ROOT, programId + QStringLiteral("\\CurVer"), QString(), curVer))
        return 0;
    // The value was read into 256 bytes: 127 characters and a terminator.
    return detail::officeVersionFromCurVer(curVer.left(127));
}

QString OfficeVersionName(int application)
{
    const int version = GetOfficeAppVersion(application);
    switch (version) {
    case 0:
        return {};
    case 8:
        return QStringLiteral("97");
    case 9:
        return QStringLiteral("2000");
    case 10:
        return QStringLiteral("XP");
    case 11:
        return QStringLiteral("2003");
    case 12:
        return QStringLiteral("2007");
    case 14:
        return QStringLiteral("2010");
    default:
        return QStringLiteral("Version ") + QString::number(version);
    }
}

QString OfficeVersionText()
{
    return QStringLiteral("Office ") + OfficeVersionName(OfficeWord);
}

// ---------------------------------------------------------------------------------------
// Connection check

namespace {

size_t discardBody(char *, size_t size, size_t count, void *)
{
    return size * count;
}

} // namespace

bool CheckInternetConnection(const QString &address, bool fast)
{
    try {
        QString rest = address.trimmed();
        QString scheme = QStringLiteral("http");
        const qsizetype schemeEnd = rest.indexOf(QLatin1String("://"));
        if (schemeEnd >= 0) {
            scheme = rest.left(schemeEnd).toLower();
            rest = rest.mid(schemeEnd + 3);
        }
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return false;
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const QString host = slash < 0 ? rest : rest.left(slash);
        const QString path = slash < 0 ? QStringLiteral("/") : rest.mid(slash);
        // Blanks or control characters cannot appear in a host; the path is escaped.
        if (host.isEmpty() ||
            std::any_of(host.cbegin(), host.cend(), [](QChar c) { return c.unicode() <= 0x20; }))
            return false;
        const QByteArray target = scheme.toLatin1() + "://" + host.toUtf8() +
                                  QUrl::toPercentEncoding(path, "!#$&'()*+,/:;=?@[]~%");

        curlGlobalInit();
        CURL *curl = curl_easy_init();
        if (!curl)
            return false;
        curl_easy_setopt(curl, CURLOPT_URL, target.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        if (fast) {
            curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discardBody);
        }
        const CURLcode result = curl_easy_perform(curl);
        long status = 0;
        if (result == CURLE_OK && !fast)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        return result == CURLE_OK && (fast || status == 200);
    } catch (...) {
        return false;
    }
}

} // namespace zt
