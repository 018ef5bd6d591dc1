#pragma once

// CCacheFmtAction: merges equal shared text formats, fonts, money formats and amount formats
// after a load and before a save, so that every object refers to one format object per
// distinct value. Files older than version 7.242 stored a few members that later versions
// no longer tell apart (any word-wrap setting is "on", any leading-digits setting is
// "default"); for such versions the formats are compared, and merged, by those normalised
// values.

#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XRecache.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace kvx {

class CDataUnknown;

class CCacheFmtAction final : public XDataAction, public XRecache
{
public:
    /// The first version whose formats are compared as stored.
    static constexpr std::int32_t normalisedBelow = fileVersion7;

    /// `version`: the file version the formats are merged for.
    explicit CCacheFmtAction(std::int32_t version);
    ~CCacheFmtAction();
    CCacheFmtAction(const CCacheFmtAction &) = delete;
    CCacheFmtAction &operator=(const CCacheFmtAction &) = delete;

    void Apply(CDataUnknown *object) override;
    /// A text format, font, money or amount format becomes the one kept for its value;
    /// every other object is answered unchanged.
    XDataUnknown *Recache(XDataUnknown *cached) override;

    /// The distinct objects kept for a class so far.
    std::size_t UniqueCount(int classId) const;

private:
    CDataUnknown *merge(CDataUnknown &format);

    std::int32_t m_version;
    std::map<int, std::vector<XPtr<CDataUnknown>>> m_unique;
    std::unordered_map<XDataUnknown *, XPtr<CDataUnknown>> m_met;
    /// The objects met, held so that no address is reused while the maps know it.
    std::vector<XPtr<CDataUnknown>> m_held;
};

} // namespace kvx
