#pragma once

// CElHitTestInfo: the part of an element that a point hit, made by the element's
// CreateElHitTestInfo and owned by whoever asked. The base carries only the hit-test type;
// boxes, legends and aux lines add their own details in derived records.

#include "Tessarin/Elements/ZTElement.h"

namespace kvx {

/// Hit-test types the records carry (the numbering of the selection's handles for 1 to 8).
inline constexpr EHitTestType htBody = EHitTestType(0);
inline constexpr EHitTestType htLineStart = EHitTestType(1); ///< also the top-left handle
inline constexpr EHitTestType htLineEnd = EHitTestType(5);   ///< also the bottom-right handle
inline constexpr EHitTestType htText = EHitTestType(9);
inline constexpr EHitTestType htLink = EHitTestType(11);

class CElHitTestInfo
{
public:
    explicit CElHitTestInfo(EHitTestType type = htBody)
        : m_type(type)
    {}
    CElHitTestInfo(const CElHitTestInfo &) = default;
    CElHitTestInfo &operator=(const CElHitTestInfo &) = default;
    virtual ~CElHitTestInfo() = default;

    EHitTestType GetType() const { return m_type; }
    void SetType(EHitTestType type) { m_type = type; }

    virtual int GetHotSpotID() const { return -1; }
    virtual int GetDotReportOrder() const { return 0; }
    virtual bool IsLink() const { return m_type == htLink; }

private:
    EHitTestType m_type;
};

/// The part record of an element hit by its rectangle alone; the element that makes it
/// stores the type afterwards.
class CRectHitTestInfo : public CElHitTestInfo
{
public:
    CRectHitTestInfo() = default;
};

} // namespace kvx
