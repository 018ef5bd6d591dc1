#pragma once
// IAppMiscCallback: the application's sink of numbered commands, such as the links of the
// welcome page ask for (open a chart, a new chart, the import, the help, the sample charts).

namespace kvx {

class IAppMiscCallback
{
public:
    /// The commands of the welcome page's links.
    enum ECommand : int {
        cmdOpenFile = 1,
        cmdNew = 2,
        cmdOpen = 3,
        cmdImportFile = 6,
        cmdHelpImportFile = 7,
        cmdImportDatabase = 8,
        cmdImportSample = 9,
        cmdSamples = 10,
        cmdHelpImportDatabase = 11,
        cmdLink = 12,
    };

    virtual ~IAppMiscCallback() = default;
    /// Carries out `command`; `argument` is the chart's path for cmdOpenFile, else empty.
    virtual void OnAppCommand(int command, const wchar_t *argument) = 0;
    /// A temporary modal window of the application starts (true) or ends.
    virtual void SetModalState(bool on) = 0;
};

} // namespace kvx
