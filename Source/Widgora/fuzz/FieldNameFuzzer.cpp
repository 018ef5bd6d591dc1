// Feeds arbitrary bytes, taken as UTF-8 lines, to the unique-name check of the field-definition
// list: the first byte chooses the kind of check and whether it numbers, the first line is the
// name checked, every later line the name of a field of the list (a line starting with "~" a
// deleted field). Checks what the define-fields grid relies on: a numbering check always
// succeeds and makes a name no field of the list (deleted ones aside) carries, with the name
// checked at its start; an exact check answers whether another field carries the name, and
// leaves it as it was. Names end in long runs of digits as often as the input likes.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using kvx::CCmnFieldDef;
    using kvx::CCmnFieldDefList;
    if (size == 0 || size > 4096)
        return 0;
    const std::uint8_t mode = data[0];
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))
            .split(QLatin1Char('\n'));
    CCmnFieldDefList list(nullptr);
    QStringList held;
    for (qsizetype at = 1; at < lines.size() && at <= 64; ++at) {
        const bool deleted = lines[at].startsWith(QLatin1Char('~'));
        CCmnFieldDef &copy = list.AddNew(deleted ? lines[at].mid(1) : lines[at], 0x101);
        if (deleted)
            copy.SetState(CCmnFieldDef::EState::Deleted);
        else
            held << copy.GetName();
    }
    const auto kind = (mode & 1) ? CCmnFieldDefList::ECheckName::Unnamed
                                 : CCmnFieldDefList::ECheckName::Typed;
    const bool numbered = (mode & 2) != 0;
    const QString asked = lines.value(0);
    QString name = asked;
    const bool unique = list.checkUnique(kind, name, nullptr, numbered);
    if (kind == CCmnFieldDefList::ECheckName::Typed && !numbered) {
        ZT_FUZZ_REQUIRE(name == asked);
        ZT_FUZZ_REQUIRE(unique == !held.contains(asked));
        return 0;
    }
    const QString base = kind == CCmnFieldDefList::ECheckName::Unnamed
                             ? QStringLiteral("UnnamedField")
                             : asked;
    ZT_FUZZ_REQUIRE(unique);
    ZT_FUZZ_REQUIRE(name.startsWith(base));
    ZT_FUZZ_REQUIRE(!held.contains(name));
    // The suffix is a plain decimal number (none at all for the name itself).
    const QString suffix = name.mid(base.size());
    ZT_FUZZ_REQUIRE(suffix.isEmpty() ||
                    (suffix.front() != QLatin1Char('0') &&
                     std::all_of(suffix.begin(), suffix.end(),
                                 [](QChar c) { return c >= u'0' && c <= u'9'; })));
    return 0;
}
