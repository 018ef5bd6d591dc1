#include "Common/TestSupport/LocalHttpServer.h"
#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Common/UtilityLib/SystemProbes.h"
#include "Common/UtilityLib/SystemProbes_p.h"
#include "Platform/Paths/AppPaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStorageInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

using namespace zt;
using zt::test::makeTempFolder;
using zt::test::writeFile;

// ---------------------------------------------------------------------------------------
// Library loading

TEST(SystemProbes, LoadsFromTheSystemFolderOnly)
{
    platform::Library libc = LoadSystemLibrary(QStringLiteral("libc.so.6"));
    ASSERT_TRUE(libc.isLoaded());
    EXPECT_EQ(libc.path(), platform::systemLibraryFolder() + QStringLiteral("libc.so.6"));
    EXPECT_FALSE(LoadSystemLibrary(QStringLiteral("libztnosuch.so")).isLoaded());
    EXPECT_FALSE(LoadSystemLibrary(QStringLiteral("../libc.so.6")).isLoaded());
    EXPECT_FALSE(LoadSystemLibrary(QString()).isLoaded());
}

TEST(SystemProbes, LoadsFromTheModuleFolderOnly)
{
    // The utility library is linked into the test program, so its folder is the program's.
    EXPECT_FALSE(LoadModuleFolderLibrary(QStringLiteral("libc.so.6")).isLoaded())
        << "system libraries are not looked for";
    const QString name =
        QStringLiteral("libzt-probe-%1.so").arg(QCoreApplication::applicationPid());
    const QString copy = GetProgramFolder() + name;
    ASSERT_TRUE(QFile::copy(platform::systemLibraryFolder() + "libz.so.1", copy));
    const platform::Library library = LoadModuleFolderLibrary(name);
    QFile::remove(copy);
    ASSERT_TRUE(library.isLoaded());
    EXPECT_EQ(library.path(), copy);
    EXPECT_NE(library.resolve("zlibVersion"), nullptr);
}

TEST(SystemProbes, ProgramFolderIsTheExecutablesFolder)
{
    const QString folder = GetProgramFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFile::exists(folder + QCoreApplication::applicationFilePath().section('/', -1)));
}

namespace {
uint32_t g_sizeSeen = 0;
int32_t versionFiveDotTwo(void *info)
{
    auto *fields = static_cast<uint32_t *>(info);
    g_sizeSeen = fields[0];
    fields[1] = 5;
    fields[2] = 0x10002; // only the low 16 bits of the minor count
    fields[3] = 900;
    return 0;
}
int32_t versionFails(void *info)
{
    static_cast<uint32_t *>(info)[1] = 7;
    return int32_t(0x80004005); // E_FAIL
}
} // namespace

TEST(SystemProbes, DllVersion)
{
    EXPECT_EQ(CallDllGetVersion(&versionFiveDotTwo), 5u * 65536u + 2u);
    EXPECT_EQ(g_sizeSeen, 20u);
    EXPECT_EQ(CallDllGetVersion(&versionFails), 0u);
    EXPECT_EQ(CallDllGetVersion(nullptr), 0u);
    EXPECT_EQ(GetDllVersion(platform::systemLibraryFolder() + "libc.so.6"), 0u) << "no export";
    EXPECT_EQ(GetDllVersion(QStringLiteral("/nonexistent/libzt.so")), 0u);
    EXPECT_EQ(GetDllVersion(QStringLiteral("libc.so.6")), 0u) << "relative paths are not loaded";
}

TEST(SystemProbes, OciLibraryWithoutEveryEntryPointEndsUnloaded)
{
    // The C library exports none of the client's entry points.
    COciLibrary oci(platform::systemLibraryFolder() + "libc.so.6");
    EXPECT_FALSE(oci.IsLoaded());
    for (int i = 0; i < COciLibrary::EntryPointCount; ++i)
        EXPECT_EQ(oci.Entry(COciLibrary::EntryPoint(i)), nullptr)
            << COciLibrary::EntryName(COciLibrary::EntryPoint(i));
    EXPECT_FALSE(oci.Load(QStringLiteral("libc.so.6"))) << "relative paths are not loaded";

    // Whatever this machine has installed, the by-name loader keeps the invariant.
    COciLibrary installed;
    bool allSet = true;
    for (int i = 0; i < COciLibrary::EntryPointCount; ++i)
        allSet = allSet && installed.Entry(COciLibrary::EntryPoint(i)) != nullptr;
    EXPECT_EQ(installed.IsLoaded(), allSet);
    installed.Unload();
    EXPECT_FALSE(installed.IsLoaded());
    EXPECT_EQ(installed.Entry(COciLibrary::OCIEnvInit), nullptr);
}

namespace {

/// Builds a shared library from C source with the system's C compiler; empty when
/// there is no compiler on this machine.
QString buildLibrary(const QString &name, const QByteArray &source)
{
    const QString folder = makeTempFolder(QStringLiteral("so"));
    const QString sourcePath = folder + QStringLiteral("/lib.c");
    const QString libraryPath = folder + QLatin1Char('/') + name;
    if (!writeFile(sourcePath, source))
        return {};
    QProcess compiler;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ASAN_OPTIONS"));
    compiler.setProcessEnvironment(environment);
    compiler.start(QStringLiteral("cc"), {QStringLiteral("-shared"), QStringLiteral("-fPIC"),
                                          QStringLiteral("-o"), libraryPath, sourcePath});
    if (!compiler.waitForFinished(60000) || compiler.exitStatus() != QProcess::NormalExit ||
        compiler.exitCode() != 0)
        return {};
    return libraryPath;
}

QByteArray ociSource(bool withDefineByPos)
{
    QByteArray source;
    for (int i = 0; i < COciLibrary::EntryPointCount; ++i) {
        const auto which = COciLibrary::EntryPoint(i);
        if (which == COciLibrary::OCIDefineByPos && !withDefineByPos)
            continue;
        source += QByteArray("int ") + COciLibrary::EntryName(which) + "(void) { return " +
                  QByteArray::number(i) + "; }\n";
    }
    return source;
}

} // namespace

TEST(SystemProbes, OciLibraryResolvesEveryEntryPoint)
{
    const QString complete = buildLibrary(QStringLiteral("libclntsh.so"), ociSource(true));
    const QString partial = buildLibrary(QStringLiteral("libclntsh.so"), ociSource(false));
    if (complete.isEmpty() || partial.isEmpty())
        GTEST_SKIP() << "no C compiler to build a stand-in client library";

    COciLibrary oci(complete);
    ASSERT_TRUE(oci.IsLoaded());
    for (int i = 0; i < COciLibrary::EntryPointCount; ++i) {
        const auto entry = oci.EntryAs<int (*)()>(COciLibrary::EntryPoint(i));
        ASSERT_NE(entry, nullptr) << COciLibrary::EntryName(COciLibrary::EntryPoint(i));
        EXPECT_EQ(entry(), i) << "each name resolves to its own function";
    }

    // Reloading from a library that lacks the last entry point drops everything.
    EXPECT_FALSE(oci.Load(partial));
    EXPECT_FALSE(oci.IsLoaded());
    for (int i = 0; i < COciLibrary::EntryPointCount; ++i)
        EXPECT_EQ(oci.Entry(COciLibrary::EntryPoint(i)), nullptr);

    ASSERT_TRUE(oci.Load(complete));
    oci.Unload();
    EXPECT_FALSE(oci.IsLoaded());
    EXPECT_EQ(oci.Entry(COciLibrary::OCIEnvInit), nullptr);
}

TEST(SystemProbes, DllVersionOfALibrary)
{
    const QString path = buildLibrary(QStringLiteral("libversioned.so"),
                                      "int DllGetVersion(unsigned *info) {\n"
                                      "  if (info[0] != 20) return -1;\n"
                                      "  info[1] = 11; info[2] = 242; info[3] = 7; return 0; }\n");
    if (path.isEmpty())
        GTEST_SKIP() << "no C compiler to build a versioned library";
    EXPECT_EQ(GetDllVersion(path), 11u * 65536u + 242u);
}

TEST(SystemProbes, OciEntryPointNamesInResolveOrder)
{
    EXPECT_STREQ(COciLibrary::EntryName(COciLibrary::OCIEnvInit), "OCIEnvInit");
    EXPECT_STREQ(COciLibrary::EntryName(COciLibrary::OCIInitialize), "OCIInitialize");
    EXPECT_STREQ(COciLibrary::EntryName(COciLibrary::OCIStmtFetch), "OCIStmtFetch");
    EXPECT_STREQ(COciLibrary::EntryName(COciLibrary::OCIDefineByPos), "OCIDefineByPos");
    EXPECT_EQ(COciLibrary::EntryName(COciLibrary::EntryPointCount), nullptr);
    EXPECT_EQ(int(COciLibrary::EntryPointCount), 14);
}

// ---------------------------------------------------------------------------------------
// Operating system, memory, disk, display, adapter

TEST(SystemProbes, LinuxVersionTextForms)
{
    struct Case
    {
        QByteArray osRelease;
        QString kernel;
        QString expected;
    };
    const Case cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n",
         "6.1.0-13-amd64", "Linux|Debian GNU/Linux 12 (bookworm)|6.1|6.1.0-13-amd64|0|"},
        {"NAME=Fedora\n", "6.5.12-300.fc39.x86_64", "Linux|Fedora|6.5|6.5.12-300.fc39.x86_64|12|"},
        {"# comment\nPRETTY_NAME='A|B'\n", "5.15.133.1-microsoft",
         "Linux|AB|5.15|5.15.133.1-microsoft|133|"},
        {"", "", "Linux||0.0||0|"},
        {"", "4", "Linux||4.0|4|0|"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(detail::linuxVersionText(c.osRelease, c.kernel), c.expected)
            << qPrintable(c.kernel);
}

TEST(SystemProbes, WindowsVersionTextNamesTheRunningKernel)
{
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const QStringList fields = WindowsVersionText().split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[0], QStringLiteral("Linux"));
    EXPECT_EQ(fields[3], QString::fromLocal8Bit(names.release));
    EXPECT_TRUE(fields[3].startsWith(fields[2] + QLatin1Char('.')));
    EXPECT_TRUE(fields[5].isEmpty());
}

TEST(SystemProbes, MacAddressOfTheFirstRealAdapter)
{
    const QString net = makeTempFolder(QStringLiteral("net"));
    auto adapter = [&](const char *name, const char *index, const char *address,
                       const char *flags) {
        const QString folder = net + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('/');
        ASSERT_TRUE(writeFile(folder + "ifindex", QByteArray(index) + "\n"));
        ASSERT_TRUE(writeFile(folder + "address", QByteArray(address) + "\n"));
        ASSERT_TRUE(writeFile(folder + "flags", QByteArray(flags) + "\n"));
    };
    EXPECT_EQ(detail::macAddressTextFrom(net), QString()) << "no adapters";
    adapter("lo", "1", "00:00:00:00:00:00", "0x9");
    adapter("loop2", "0", "02:00:00:00:00:01", "0x8"); // a loopback by its flag
    adapter("tun0", "2", "", "0x1091");                // no hardware address
    adapter("dummy", "3", "00:00:00:00:00:00", "0x1003");
    EXPECT_EQ(detail::macAddressTextFrom(net), QString()) << "none with a hardware address";
    adapter("eth1", "7", "52:54:00:12:34:56", "0x1003");
    adapter("wlan0", "5", "AA:BB:CC:0D:0E:0F", "0x1003");
    EXPECT_EQ(detail::macAddressTextFrom(net), QStringLiteral("05aabbcc0d0e0f|"));
    EXPECT_EQ(detail::macAddressTextFrom(net + "/missing"), QString());

    // Whatever this machine has, the live text has the same form or is empty.
    const QString live = MacAddressText();
    if (!live.isEmpty()) {
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{2,}[0-9a-f]{12}\\|$").match(live).hasMatch())
            << qPrintable(live);
    }
}

TEST(SystemProbes, MemoryTextAgreesWithTheKernel)
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    ASSERT_TRUE(meminfo.open(QIODevice::ReadOnly));
    const QByteArray firstLine = meminfo.readLine(); // MemTotal:  16314880 kB
    const qint64 totalKb = firstLine.simplified().split(' ').value(1).toLongLong();
    ASSERT_GT(totalKb, 0);

    const QRegularExpressionMatch match =
        QRegularExpression("^(\\d+)\\|(\\d+)\\|$").match(MemoryText());
    ASSERT_TRUE(match.hasMatch()) << qPrintable(MemoryText());
    EXPECT_EQ(match.captured(1).toLongLong(), totalKb / 1024);
    EXPECT_GT(match.captured(2).toLongLong(), 0);
}

TEST(SystemProbes, DiskSpaceOfTheExecutablesFileSystem)
{
    const QStorageInfo storage(platform::executablePath());
    const QRegularExpressionMatch match =
        QRegularExpression("^(\\d+)\\|(\\d+)\\|$").match(DiskSpaceText());
    ASSERT_TRUE(match.hasMatch()) << qPrintable(DiskSpaceText());
    EXPECT_EQ(match.captured(1).toLongLong(), storage.bytesTotal() / 1048576);
    EXPECT_LE(match.captured(2).toLongLong(), match.captured(1).toLongLong());
}

TEST(SystemProbes, DisplayTextEndsWithoutSeparator)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QString expected =
        QStringLiteral("%1|%2|%3")
            .arg(qRound(screen->geometry().width() * screen->devicePixelRatio()))
            .arg(qRound(screen->geometry().height() * screen->devicePixelRatio()))
            .arg(screen->depth());
    EXPECT_EQ(DisplayText(), expected);
    EXPECT_FALSE(DisplayText().endsWith(QLatin1Char('|')));
}

// ---------------------------------------------------------------------------------------
// Registered products, over our registry

namespace {

class Registered : public ::testing::Test
{
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        for (const char *key : {"Software\\Microsoft", "Software\\Netscape", "Software\\Adobe"})
            CRegKeyPath(platform::HKEY_LOCAL_MACHINE, QString::fromLatin1(key)).Delete();
        for (const char *key : {"Word.Application", "Excel.Application", "PowerPoint.Application"})
            CRegKeyPath(platform::HKEY_CLASSES_ROOT, QString::fromLatin1(key)).Delete();
    }
    static void machine(const QString &key, const QString &value, const QString &text)
    {
        ASSERT_TRUE(SetRegString(platform::HKEY_LOCAL_MACHINE, key, value, text));
    }
    static void office(const QString &programId, const QString &curVer, bool withClassId = true)
    {
        if (withClassId) {
            ASSERT_TRUE(SetRegString(platform::HKEY_CLASSES_ROOT, programId + "\\CLSID", QString(),
                                     "{000209FF-0000-0000-C000-000000000046}"));
        }
        ASSERT_TRUE(
            SetRegString(platform::HKEY_CLASSES_ROOT, programId + "\\CurVer", QString(), curVer));
    }
};

const QString ieKey = QStringLiteral("Software\\Microsoft\\Internet Explorer");

} // namespace

TEST_F(Registered, NothingRegisteredAnswersEmpty)
{
    EXPECT_EQ(NetscapeVersionText(), QString());
    EXPECT_EQ(BrowserVersionText(), QString());
    EXPECT_EQ(BrowserMajorVersion(), QString());
    EXPECT_EQ(MdacVersionText(), QString());
    EXPECT_EQ(AcrobatReaderVersionText(), QString());
    EXPECT_EQ(GetOfficeAppVersion(OfficeWord), 0);
    EXPECT_EQ(OfficeVersionName(OfficeExcel), QString());
    EXPECT_EQ(OfficeVersionText(), QStringLiteral("Office "));
}

TEST_F(Registered, InternetExplorerTable)
{
    struct Case
    {
        const char *value;
        const char *data;
        const char *expected;
    };
    const Case cases[] = {
        {"Version", "9.11.19041.0", "IE|9.11||"},
        {"Version", "4.70.1155", "Unspecified"},
        {"Version", "4.73.0", "IE|4.01|SP1|"},
        {"Version", "4.72.2106.8", "IE|4.01||"},
        {"Version", "4.72.2105", "IE|4.0||"},
        {"Version", "4.71.1712", "IE|4.0||"},
        {"Version", "4.71.1008", "IE|4.0||"},
        {"Version", "4.71.544", "IE|4.0||"},
        {"Version", "4.71.543", "Unspecified"},
        {"Version", "3.0.1300", "Unspecified"},
        {"Build", "519", "Unspecified"},
        {"Build", "520", "IE|2.0|(Win95)|"},
        {"Build", "1155", "IE|3.0||"},
        {"Build", "1158", "IE|3.0||"},
        {"Build", "1215", "IE|3.01||"},
        {"Build", "1300", "IE|3.02||"},
        {"IVer", "100", "IE|1.0|(Plus!)|"},
        {"IVer", "101", "IE|2.0|(WinNT)|"},
        {"IVer", "102", "IE|2.0|(Win95)|"},
        {"IVer", "103", "Unspecified"},
    };
    for (const Case &c : cases) {
        clear();
        machine(ieKey, c.value, c.data);
        EXPECT_EQ(BrowserVersionText(), QString::fromLatin1(c.expected))
            << c.value << "=" << c.data;
    }
    clear();
    ASSERT_TRUE(SetRegString(platform::HKEY_LOCAL_MACHINE, ieKey, QStringLiteral("Other"), "x"));
    EXPECT_EQ(BrowserVersionText(), QStringLiteral("Unspecified")) << "key without a version";
}

TEST_F(Registered, BrowserTextStartsWithNetscape)
{
    machine(QStringLiteral("Software\\Netscape\\NetScape Navigator"), "CurrentVersion",
            "4.79 (en)");
    EXPECT_EQ(NetscapeVersionText(), QStringLiteral("NS|4.79 (en)||"));
    EXPECT_EQ(BrowserVersionText(), QString()) << "no Internet Explorer key, no text";
    machine(ieKey, "Version", "6.0.2900.2180");
    EXPECT_EQ(BrowserVersionText(), QStringLiteral("NS|4.79 (en)||IE|6.0||"));
    EXPECT_EQ(BrowserMajorVersion(), QStringLiteral("6"));

    clear();
    machine(ieKey, "Build", "1300");
    EXPECT_EQ(BrowserMajorVersion(), QStringLiteral("3"));
    clear();
    machine(ieKey, "IVer", "7");
    EXPECT_EQ(BrowserMajorVersion(), QString()) << "Unspecified has no IE field";
}

TEST_F(Registered, DataAccessAndPdfReader)
{
    machine(QStringLiteral("SOFTWARE\\Microsoft\\DataAccess"), "FullInstallVer", "2.81.1132.0");
    EXPECT_EQ(MdacVersionText(), QStringLiteral("2.81.1132.0"));

    machine(QStringLiteral("Software\\Adobe\\Acrobat Reader\\5.0\\InstallPath"), QString(),
            "/opt/r5");
    EXPECT_EQ(AcrobatReaderVersionText(), QStringLiteral("5.0"));
    machine(QStringLiteral("Software\\Adobe\\Acrobat Reader\\7.0\\InstallPath"), QString(),
            "/opt/r7");
    EXPECT_EQ(AcrobatReaderVersionText(), QStringLiteral("7.0"));
    machine(QStringLiteral("Software\\Adobe\\Acrobat Reader\\9.0\\InstallPath"), QString(),
            "/opt/r9");
    EXPECT_EQ(AcrobatReaderVersionText(), QStringLiteral("7.0"))
        << "unknown versions are not asked";
}

TEST_F(Registered, OfficeVersions)
{
    struct Case
    {
        const char *curVer;
        int version;
        const char *name;
    };
    const Case cases[] = {
        {"Word.Application.14", 14, "2010"}, {"Word.Application.13", 13, "Version 13"},
        {"Word.Application.8", 8, "97"},     {"Word.Application.9", 9, "2000"},
        {"Word.Application.10", 10, "XP"},   {"Word.Application.11", 11, "2003"},
        {"Word.Application.12", 12, "2007"}, {"16", 16, "Version 16"},
        {"Word.Application", 0, ""},         {"Word.Application.x", 0, ""},
    };
    for (const Case &c : cases) {
        clear();
        office(QStringLiteral("Word.Application"), QString::fromLatin1(c.curVer));
        EXPECT_EQ(GetOfficeAppVersion(OfficeWord), c.version) << c.curVer;
        EXPECT_EQ(OfficeVersionName(OfficeWord), QString::fromLatin1(c.name)) << c.curVer;
        EXPECT_EQ(OfficeVersionText(), QStringLiteral("Office ") + QString::fromLatin1(c.name));
    }
}

TEST_F(Registered, OfficeApplicationsAndClassIds)
{
    office(QStringLiteral("Excel.Application"), "Excel.Application.12");
    office(QStringLiteral("PowerPoint.Application"), "PowerPoint.Application.11", false);
    EXPECT_EQ(GetOfficeAppVersion(OfficeExcel), 12);
    EXPECT_EQ(GetOfficeAppVersion(OfficeWord), 0);
    EXPECT_EQ(GetOfficeAppVersion(OfficePowerPoint), 0) << "no class id";
    EXPECT_EQ(GetOfficeAppVersion(3), 0);
    EXPECT_EQ(GetOfficeAppVersion(-1), 0);
    EXPECT_EQ(detail::officeVersionFromCurVer(QStringLiteral("X.14abc")), 14);
    EXPECT_EQ(detail::officeVersionFromCurVer(QString()), 0);
}

// ---------------------------------------------------------------------------------------
// Connection check against a server on this machine

namespace {

/// A port on 127.0.0.1 where nothing listens.
int closedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr *>(&address), length);
    getsockname(s, reinterpret_cast<sockaddr *>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

class Connection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A proxy of the environment would otherwise be asked for 127.0.0.1.
        qputenv("no_proxy", "*");
        ASSERT_TRUE(server.isListening());
        server.setRoute(QStringLiteral("/"), {200, QByteArray("ok"), false});
    }
    QString at(const char *rest) const
    {
        return QStringLiteral("127.0.0.1:%1").arg(server.port()) + QLatin1String(rest);
    }
    zt::test::LocalHttpServer server;
};

} // namespace

TEST_F(Connection, AddressWithoutPathRequestsRoot)
{
    EXPECT_TRUE(CheckInternetConnection("http://" + at(""), false));
    ASSERT_EQ(server.requestLines().size(), 1);
    EXPECT_TRUE(server.requestLines().first().startsWith("GET / HTTP/1.1"))
        << qPrintable(server.requestLines().first());
}

TEST_F(Connection, OnlyStatus200Answers)
{
    struct Case
    {
        QString address;
        bool expected;
        QString requestLine;
    };
    const Case cases[] = {
        {"http://" + at("/"), true, "GET / HTTP/1.1"},
        {at(""), true, "GET / HTTP/1.1"},
        {"HTTP://" + at(""), true, "GET / HTTP/1.1"},
        {"http://" + at("/missing/page.html"), false, "GET /missing/page.html HTTP/1.1"},
        {"http://" + at("/with blank"), false, "GET /with%20blank HTTP/1.1"},
    };
    for (const Case &c : cases) {
        const qsizetype before = server.requestLines().size();
        EXPECT_EQ(CheckInternetConnection(c.address, false), c.expected) << qPrintable(c.address);
        ASSERT_EQ(server.requestLines().size(), before + 1) << qPrintable(c.address);
        EXPECT_EQ(server.requestLines().last(), c.requestLine);
    }
}

TEST_F(Connection, SchemeAndPortAreHonoured)
{
    const int closed = closedPort();
    EXPECT_FALSE(
        CheckInternetConnection(QStringLiteral("http://127.0.0.1:%1/").arg(closed), false));
    EXPECT_FALSE(CheckInternetConnection(QStringLiteral("http://127.0.0.1:%1/").arg(closed), true));
    // The server speaks plain HTTP: an https address must not be answered by it.
    EXPECT_FALSE(CheckInternetConnection("https://" + at("/"), false));
    EXPECT_FALSE(CheckInternetConnection("ftp://" + at("/"), false));
    EXPECT_FALSE(CheckInternetConnection(QString(), false));
    EXPECT_FALSE(CheckInternetConnection(QStringLiteral("http:///path"), false));
    EXPECT_FALSE(CheckInternetConnection(QStringLiteral("http://bad host/"), false));
    EXPECT_TRUE(server.requestLines().isEmpty());
}

TEST_F(Connection, FastModeOnlyConnects)
{
    EXPECT_TRUE(CheckInternetConnection("http://" + at("/missing"), true));
    // The connection is made but no request is sent.
    for (int i = 0; i < 100 && server.requestCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(server.requestLines().isEmpty());
}
