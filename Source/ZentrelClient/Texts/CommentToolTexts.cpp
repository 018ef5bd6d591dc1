#include "ZentrelClient/Texts/CommentToolTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration commentToolTexts(
    kClientStringTable,
    {
        {nmCommentToolText::kEditorMenuTitle, "Comment Editor Context"},
    });

} // namespace
} // namespace kvx
