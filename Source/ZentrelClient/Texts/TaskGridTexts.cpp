#include "ZentrelClient/Texts/TaskGridTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmTaskGridText;

const zt::platform::StringTableRegistration taskGridTextsRegistration(
    kClientStringTable, {
                            {kFileName, "File Name"},
                            {kFilePath, "File path"},
                            {kSourceFile, "Source File"},
                            {kPublishDate, "Publish date"},
                            {kLastUpdated, " Last Updated"},
                            {kBoxCount, "Box Count"},
                        });

} // namespace

QString taskGridString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
