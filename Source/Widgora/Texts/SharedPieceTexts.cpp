#include "Widgora/Texts/SharedPieceTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmSharedPieceText {
namespace {

const zt::platform::StringTableRegistration sharedPieceTexts(nmWidgoraText::kLibrary, {
    {kPwdDlgCaption, "Enter E-mail Password"},
    {kPwdDlgLabel, "Password:"},
    {kPwdDlgOk, "OK"},
});

} // namespace
} // namespace kvx::nmSharedPieceText
