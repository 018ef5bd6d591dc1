#include "Widgora/Texts/ProfileDlgTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmProfileDlgText {
namespace {

const zt::platform::StringTableRegistration profileDlgTexts(nmWidgoraText::kLibrary, {
    {kEnterName, "Please enter a profile name."},
    {kNameTaken, "A profile name \"%s\" already exists, please enter a unique profile name."},
    {kCaption, "Profile Settings"},
    {kNote, "Edit the standard profile select your own HTML profile or create a composite "
            "profile."},
    {kName, "Profile &Name:"},
    {kStandard, "&Standard"},
    {kHtml, "&HTML"},
    {kComposite, "&Composite"},
    {kType, "Profile Type"},
    {kAvailableFields, "A&vailable Fields:"},
    {kSelectedFields, "Selec&ted Fields:"},
    {kAdd, "&Add >>"},
    {kRemove, "<< &Remove"},
    {kAddAll, "Add A&ll >>"},
    {kRemoveAll, "<< R&emove All"},
    {kMoveUp, "Move &Up"},
    {kMoveDown, "Move Do&wn"},
    {kConditions, "C&onditions..."},
    {kAdvanced, "A&dvanced..."},
    {kTextRow, "Text"},
    {kLabelColumn, "Label"},
    {kFieldColumn, "Field"},
    {kMergeColumns, "&Merge Columns"},
    {kAvailableProfiles, "Avai&lable Profiles:"},
    {kSelectedProfiles, "Selected Prof&iles:"},
    {kSelectedTabs, "Selected Ta&bs:"},
    {kAddTab, "A&dd >>"},
    {kRemoveTab, "<< R&emove"},
    {kLayout, "La&yout..."},
    {kCompositeConditions, "&Conditions..."},
    {kCompositeFormat, "F&ormat..."},
    {kTemplate, "HTML &template:"},
    {kBrowse, "&Browse..."},
    {kSaveAs, "Sa&ve HTML profile as..."},
    {kHtmlFilter, "HTML files (*.htm;*.html)|*.htm;*.html||"},
    {kSaveAsTitle, "Save profile as"},
    {kCannotCreate, "Can't create file\n%s"},
    {kAnsi, "ANSI"},
    {kUnicode, "Unicode"},
    {kEncoding, "&Encoding:"},
    {kOpenTitle, "Open"},
    {kFieldsHeader, "Fields"},
    {kFillColor, "F&ill Color:"},
    {kOriginalLabel, "&Use Original Label"},
    {kEditLink, "&Edit Hyperlink..."},
    {kFormat, "&Format ..."},
});

} // namespace

QString profileDlgString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

QString profileDlgString(std::uint32_t id, const QString &name)
{
    return profileDlgString(id).replace(QLatin1String("%s"), name);
}

} // namespace kvx::nmProfileDlgText
