// The values of section "Options" that the application keeps for the shared libraries: each
// goes to the profile at once and is read from it each time; they are not options of
// CZTOptions and SaveOptions does not write them.

#include "Platform/Registry/AppProfile.h"
#include "ZentrelClient/App/ZentrelApp.h"

namespace kvx {
namespace {

QString appProfileSection()
{
    return QString::fromLatin1(CZTOptions::kSection);
}

int appProfileInt(const char *name, int defaultValue)
{
    return zt::platform::getProfileInt(appProfileSection(), QString::fromLatin1(name),
                                       defaultValue);
}

void appProfileWriteInt(const char *name, int value)
{
    zt::platform::writeProfileInt(appProfileSection(), QString::fromLatin1(name), value);
}

} // namespace

QString CZentrelApp::GetDefaultTemplate(int &kind)
{
    QString name;
    CZTOptions::GetDefaultTemplate(name, kind);
    return name;
}

int CZentrelApp::GetSaveSettingsFlags()
{
    return appProfileInt("SaveSettings", -1);
}

void CZentrelApp::SetSaveSettingsFlags(int flags)
{
    appProfileWriteInt("SaveSettings", flags);
}

bool CZentrelApp::GetImportOnStart()
{
    return appProfileInt("ImportOnStart", 1) == 1;
}

void CZentrelApp::SetImportOnStart(bool on)
{
    appProfileWriteInt("ImportOnStart", on ? 1 : 0);
}

bool CZentrelApp::GetSplashPageOnStart()
{
    return appProfileInt("SplashPageOnStart", 1) == 1;
}

void CZentrelApp::SetSplashPageOnStart(bool on)
{
    appProfileWriteInt("SplashPageOnStart", on ? 1 : 0);
}

int CZentrelApp::GetApplyTemplateOptions()
{
    return appProfileInt("ApplyTemplateOptions", 3);
}

void CZentrelApp::SetApplyTemplateOptions(int options)
{
    appProfileWriteInt("ApplyTemplateOptions", options);
}

void CZentrelApp::WritePublishOptionToRegistry(const QString &name, const QString &value)
{
    if (!name.isEmpty())
        zt::platform::writeProfileString(appProfileSection(), name, value);
}

QString CZentrelApp::ReadPublishOptionFromRegistry(const QString &name)
{
    return name.isEmpty() ? QString()
                          : zt::platform::getProfileString(appProfileSection(), name);
}

} // namespace kvx
