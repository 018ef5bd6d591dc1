#include "ZentrelClient/Texts/CommentEditTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration commentEditTextsRegistration(
    kClientStringTable, {{nmCommentEditText::kDeleteCommentStep, "Delete comment"}});

} // namespace

QString commentEditString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
