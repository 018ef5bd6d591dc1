#pragma once
// CCommandLineInfo: the program's start request as the shell's standard command processing
// reads it (new, open, print, print to, DDE, register, unregister): the shell command, the file
// it works on, the printer, driver and port of a print-to, and whether the splash shows and
// whether the program runs embedded or automated. The command-line reader fills it; the shell
// acts on it.

#include <QtCore/QString>

namespace kvx {

class CCommandLineInfo
{
public:
    /// The shell commands; FileNothing asks for nothing.
    enum EShellCommand : int {
        FileNothing = -1,
        FileNew = 0,
        FileOpen = 1,
        FilePrint = 2,
        FilePrintTo = 3,
        FileDDE = 4,
        AppRegister = 5,
        AppUnregister = 6,
    };

    virtual ~CCommandLineInfo() = default;

    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bRegisterPerUser = false;
    int m_nShellCommand = FileNothing;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
};

} // namespace kvx
