#include "Panovex/Resources/CommandIds.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

#include <iterator>

namespace kvx::nmCommand {
namespace {

#define ZT_COMMAND_ROW(name, id, text, key) SCommand{id, #name, text, key},
// A plain array: a deduced std::array of this many rows is past some compilers' limits.
constexpr SCommand commandRows[] = {ZT_COMMAND_TABLE(ZT_COMMAND_ROW)};
#undef ZT_COMMAND_ROW

constexpr bool commandIdsUnique()
{
    for (std::size_t i = 0; i < std::size(commandRows); ++i)
        for (std::size_t j = i + 1; j < std::size(commandRows); ++j)
            if (commandRows[i].id == commandRows[j].id)
                return false;
    return true;
}
static_assert(commandIdsUnique(), "two commands of the table share an id");

#define ZT_COMMAND_TEXT(name, id, text, key) {id, text},
/// The texts join the library's table as it loads, so that its menus find them by id (a text
/// another file gave one of these ids differently shows as a clash of the table).
const zt::platform::StringTableRegistration commandTexts("Panovex",
                                                         {ZT_COMMAND_TABLE(ZT_COMMAND_TEXT)});
#undef ZT_COMMAND_TEXT

} // namespace

std::span<const SCommand> allCommands()
{
    return commandRows;
}

const SCommand *findCommand(std::uint32_t id)
{
    for (const SCommand &row : commandRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

QString commandText(std::uint32_t id)
{
    return findCommand(id) ? panovexString(id) : QString();
}

QKeySequence commandKey(std::uint32_t id)
{
    const SCommand *row = findCommand(id);
    return row && *row->key
               ? QKeySequence(QString::fromLatin1(row->key), QKeySequence::PortableText)
               : QKeySequence();
}

} // namespace kvx::nmCommand
