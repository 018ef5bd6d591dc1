#pragma once

// The handlers of a chart file's record groups. The reader (ChartFile/ChartReader.h) gives each
// group that has a handler to that handler: it receives the group's begin marker, every record
// and marker inside the group (nested groups without a handler of their own included) and the
// group's end marker, in each of the three passes. A marker comes with length 0 and no data.
//
// The readers of the older record layouts live in a folder above this one; each registers its
// group here while the library loads (a static CGroupHandlerRegistration in its own file), so
// that the reader finds it without including it. A read makes one handler object per
// registered group when it starts and drops them all when it ends: a handler keeps its state
// across the passes of one read and can be asked for by the others (CReader::GroupHandler).

#include <cstdint>
#include <memory>

namespace ZTX {

class CReader;

class IGroupHandler
{
public:
    virtual ~IGroupHandler();
    /// One record of the group (tag, length, the bytes after the length) or one of its markers
    /// (tag, 0, null). Fails the read by throwing CReader::CReadError (CReader::Fail).
    virtual void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                          const char *data) = 0;
};

using GroupHandlerMaker = std::unique_ptr<IGroupHandler> (*)();

/// Registers `make` as the maker of group `group`'s handler (the begin tag, 0x4000 and up)
/// for every read from now on; a later registration of the same group replaces it. Made as
/// a static object of the handler's own file.
class CGroupHandlerRegistration
{
public:
    CGroupHandlerRegistration(std::uint16_t group, GroupHandlerMaker make);
};

struct CGroupHandlerRow
{
    std::uint16_t group;
    GroupHandlerMaker make;
};

/// The registered groups, in registration order; `count` receives their number.
const CGroupHandlerRow *RegisteredGroupHandlers(int &count);

} // namespace ZTX
