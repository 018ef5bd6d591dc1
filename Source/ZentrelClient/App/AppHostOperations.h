#pragma once
// CAppHostOperations: small answers of the main program to the libraries and to its own parts:
// its host identity, what a running command line gives a project, and the last system error
// shown to the user.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CParamParser;
class XProject;

class CAppHostOperations
{
public:
    /// The project parameter "open the result when done" (a yes/no value).
    static constexpr int kLaunchResultParam = 1101;
    /// The main program's identity as a host: four 16-bit parts, highest first: the host kind
    /// (`hostKind`), 17, 0, 2204.
    static std::uint64_t HostId(int hostKind);
    /// What the command line `running` gives `project`: false, nothing changed, without a
    /// running command line or a project. With one, true; when its no-launch value is not 0
    /// ("-c", "-NoLaunch", which set it to 1), the project's yes/no parameter 1101 becomes
    /// false.
    static bool ApplyCommandLineToProject(const CParamParser *running, XProject *project);
    /// The text the system gives for the error number `error` (errno); empty for 0.
    static QString SystemErrorText(int error);
    /// Shows the text of the thread's last system error (errno) in a plain message with an
    /// information icon and no title; nothing when there is no error.
    static void ShowLastSystemError();

private:
    CAppHostOperations() = delete;
};

} // namespace kvx
