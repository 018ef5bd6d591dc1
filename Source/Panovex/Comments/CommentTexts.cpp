#include "Panovex/Comments/CommentTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

using namespace nmCommentText;

const zt::platform::StringTableRegistration commentTexts(
    "Panovex", {{kCaption, "Comments"},
                {kColumnSubChart, "Sub-chart"},
                {kColumnName, "Name"},
                {kColumnAuthor, "Author"},
                {kColumnComment, "Comment"},
                {kCannotOpenSpreadsheet, "Can't open Excel application"},
                {kFont, "&Font..."},
                {kCut, "Cu&t\tCtrl+X"},
                {kCopy, "&Copy\tCtrl+C"},
                {kPaste, "&Paste\tCtrl+V"},
                {kPrint, "Print\nPrint"},
                {kPrintPreview, "Print Preview\nPrint Preview"},
                {kCopyList, "Copy\nCopy"},
                {kSendToSpreadsheet, "Send To Excel\nSend To Excel"},
                {kInsertComment, "Insert Comment\nInsert Comment"},
                {kDeleteComment, "Delete Comment\nDelete Comment"},
                {kPreviousComment, "Previous Comment\nPrevious Comment"},
                {kNextComment, "Next Comment\nNext Comment"},
                {kPageSetup, "Page Setup\nPage Setup"}});

} // namespace

QString commentString(std::uint32_t id)
{
    return panovexString(id);
}

QString commentCommandTip(std::uint32_t id)
{
    return panovexString(id).section(QLatin1Char('\n'), 0, 0);
}

} // namespace kvx
