#pragma once
// Probes that describe the machine for the system information report and for choices
// made at run time, the web address check, and safe loading of outside libraries.
//
// Report texts are fields separated by "|". Where a probe stood for something only
// Windows has, it answers what this machine truly is in the same form, or runs the
// same algorithm over our registry layer (so it answers empty or 0 where nothing
// registered the product it asks about).

#include "Platform/Library/Library.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>

namespace zt {

/// Loads a library from the system library folder (the C library's folder).
/// Not loaded when that folder cannot be found or the load fails. The caller owns it.
platform::Library LoadSystemLibrary(const QString &fileName);

/// Loads a library from the folder of the module that holds this library.
platform::Library LoadModuleFolderLibrary(const QString &fileName);

/// The folder of the process's executable, with a trailing "/".
QString GetProgramFolder();

/// The signature of an exported "DllGetVersion": a 20-byte record of five 32-bit
/// fields (size, major, minor, build, platform) in, a result code out (>= 0 success).
using DllGetVersionProc = int32_t (*)(void *versionInfo);

/// major * 65536 + (minor mod 65536) as answered by the function; 0 when it fails.
uint32_t CallDllGetVersion(DllGetVersionProc proc);

/// The version a library reports through its "DllGetVersion" export (see
/// CallDllGetVersion); 0 when the library or the export is missing. The library is
/// loaded by absolute path only and unloaded again.
uint32_t GetDllVersion(const QString &path);

/// The Oracle client library and its fourteen entry points, resolved by name. Either
/// every entry point is set and the library is held, or none is and nothing is held.
class COciLibrary
{
public:
    enum EntryPoint {
        OCIEnvInit,
        OCIHandleAlloc,
        OCIEnvCreate,
        OCIInitialize,
        OCIHandleFree,
        OCILogon,
        OCILogoff,
        OCIErrorGet,
        OCIStmtPrepare,
        OCIStmtExecute,
        OCIStmtFetch,
        OCIAttrGet,
        OCIParamGet,
        OCIDefineByPos,
        EntryPointCount
    };

    /// The client library's file name, found by the system's loader.
    static constexpr char16_t DefaultLibraryName[] = u"libclntsh.so";

    /// Loads the client library the system's loader finds by name.
    COciLibrary();
    /// Loads the client library at an absolute path.
    explicit COciLibrary(const QString &libraryPath);
    ~COciLibrary();
    COciLibrary(const COciLibrary &) = delete;
    COciLibrary &operator=(const COciLibrary &) = delete;

    /// Loads by name as the default constructor does (after unloading); true when
    /// every entry point was found.
    bool Load();
    /// Loads the library at an absolute path.
    bool Load(const QString &libraryPath);
    bool IsLoaded() const { return m_library.isLoaded(); }
    /// Clears every entry point and frees the library.
    void Unload();

    /// The entry point's address, null when not loaded.
    void *Entry(EntryPoint which) const;
    /// The entry point as a function pointer of the caller's type.
    template <typename Function> Function EntryAs(EntryPoint which) const
    {
        return reinterpret_cast<Function>(Entry(which));
    }
    /// The exported name of an entry point.
    static const char *EntryName(EntryPoint which);

private:
    bool resolveAll();

    platform::Library m_library;
    std::array<void *, EntryPointCount> m_entries{};
};

/// The running system: "Linux|<distribution>|<kernel major>.<kernel minor>|<kernel
/// release>|<kernel patch level>|", the distribution being PRETTY_NAME of os-release
/// (NAME when there is none), for example
/// "Linux|Debian GNU/Linux 12 (bookworm)|6.1|6.1.0-13-amd64|0|".
QString WindowsVersionText();

/// "NS|<major>.<minor>||" from the registered Netscape Navigator; empty when absent.
QString NetscapeVersionText();
/// The Netscape text followed by the Internet Explorer text; empty when Internet
/// Explorer's key is missing.
QString BrowserVersionText();
/// The text between "IE|" and the next "." of BrowserVersionText; empty when absent.
QString BrowserMajorVersion();

/// "<physical memory MB>|<address space of the process MB>|".
QString MemoryText();
/// "<total MB>|<free MB>|" of the file system that holds the executable; empty when
/// the query fails.
QString DiskSpaceText();
/// "<width>|<height>|<bits per pixel>" of the primary screen (no "|" at the end);
/// empty when there is no screen.
QString DisplayText();
/// The first network interface that is not a loopback and has a hardware address:
/// its interface index and the six address bytes, "%02x" each in lower case, then
/// "|". Empty when there is none.
QString MacAddressText();

/// "FullInstallVer" of the registered data-access components; empty when absent.
QString MdacVersionText();
/// The newest registered PDF reader version of "8.0", "7.0", "6.0", "5.0", "4.0",
/// "3.01", "3.0"; empty when none.
QString AcrobatReaderVersionText();

/// Office applications by number.
enum OfficeApp : int { OfficeWord = 0, OfficeExcel = 1, OfficePowerPoint = 2 };

/// The major version of a registered Office application (from its "CurVer" under
/// HKEY_CLASSES_ROOT); 0 when it is not registered or the number is unknown.
int GetOfficeAppVersion(int application);
/// "97", "2000", "XP", "2003", "2007", "2010", "Version <n>" for other numbers, or
/// empty when not registered.
QString OfficeVersionName(int application);
/// "Office " followed by the word processor's version name.
QString OfficeVersionText();

/// True when the address answers. Fast: a connection to the address's host and port
/// can be made. Otherwise: a GET of the address's path ("/" when it has none) over
/// the address's scheme (http when none; only http and https) and port answers 200.
bool CheckInternetConnection(const QString &address, bool fast);

} // namespace zt
