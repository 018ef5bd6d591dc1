#pragma once
// COfficeAddins: the registration of the office add-in for the current user and the take-over
// of charts embedded by the organisation-chart applet, kept as the same keys and values in
// the registry store (Platform/Registry) that the office programs read on Windows. No office
// program on this system reads them: the switches keep their meaning for a profile that goes
// back to Windows, and the options page keeps them hidden as it does there.
//
// Add-in keys (HKEY_CURRENT_USER), for Word, Excel, PowerPoint (index 0 to 2):
//   "SOFTWARE\Microsoft\Office\<name>\Addins\ZentrelOfficeAddin.ZentrelAddin", and for
// Visio (3) "SOFTWARE\Microsoft\Visio\Addins\ZentrelOfficeAddin.ZentrelAddin", each with the
// values "LoadBehavior" 3, "CommandLineSafe" 0, "FriendlyName" and "Description"
// "Zentrel <name> Addin". A key counts as registered only when all four are exactly so (the
// texts compared with case).

#include <QtCore/QString>

namespace kvx {

class CZTOptions;

class COfficeAddins
{
public:
    static constexpr int kApps = 4;
    static constexpr const char *kOrgChartClass = "{E4C18D40-1CD5-101C-B325-00AA001F3168}";
    static constexpr const char *kConvertTarget = "{F1846B94-7D4B-4451-A35A-23800C29D2E0}";

    /// "Word", "Excel", "PowerPoint", "Visio"; empty for another index.
    static QString AppName(int index);
    /// The add-in key's path below HKEY_CURRENT_USER; empty for another index.
    static QString KeyPath(int index);
    /// The take-over key below HKEY_CURRENT_USER.
    static QString ConvertKeyPath();

    /// On: the key (made when missing) gets exactly its four values; false when it can be
    /// neither opened nor made. Off: the key is deleted with everything below it; false when
    /// the deletion fails (a missing key too).
    static bool RegisterOfficeAddin(int index, bool on);
    static bool IsOfficeAddinRegistered(int index);
    /// The four add-ins as the options say, then the take-over: on writes the user's key,
    /// off removes it from the user's classes and from the machine-wide classes view.
    static void ApplyOfficeAddinSettings(const CZTOptions &options);
    /// The options' four switches from the registration.
    static void ReadOfficeAddinSettings(CZTOptions &options);
    /// For a user the templates cache has not set up yet ("UsrProfiles" holds no value under
    /// the user's name): the four add-ins registered when the machine-wide "Default Office
    /// Integration" is not 0, else removed.
    static void ApplyOfficeIntegrationDefaults();
};

} // namespace kvx
