#pragma once

// The records a chart's hit tests fill. CHitTestFilter narrows a test to some element kinds
// (the element type bits) and a level of detail; CHitTestInfo is the answer of a point test:
// the element found and, at level 2, the detail record it made (owned by the info);
// CHitTestGroupInfo collects every element of the asked kinds inside a rectangle (not owned).

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ZTElementLists.h"

namespace kvx {

class CElHitTestInfo;
class CViewInfo;
class CZTElement;

/// Element kinds a test looks at when nothing narrows it: everything up to the comments
/// (0x10000) and 0x20000, but not the fields inside boxes nor the book's pages.
inline constexpr int hitTestDefaultFlags = 0x2FFFF;
/// The level at which a point test asks the element for its detail record.
inline constexpr int hitTestDetailLevel = 2;

class CHitTestFilter
{
public:
    /// Every element kind but the fields inside boxes and the pages, with the detail.
    CHitTestFilter()
        : CHitTestFilter(hitTestDefaultFlags, hitTestDetailLevel)
    {}
    CHitTestFilter(int flags, int level)
        : m_level(level)
        , m_flags(flags)
    {}
    int m_level;
    int m_flags;
};

class CHitTestInfo
{
public:
    CHitTestInfo() = default;
    ~CHitTestInfo();
    CHitTestInfo(const CHitTestInfo &) = delete;
    CHitTestInfo &operator=(const CHitTestInfo &) = delete;

    /// Deletes the detail; element and detail become null (point, level and flags stay).
    void Clear();
    /// Takes over `detail` in place of the one held (which is deleted).
    void SetDetail(CElHitTestInfo *detail);
    CElHitTestInfo *GetDetail() const { return m_detail; }
    /// The hit type of the detail; 0 without one.
    int GetHitType() const;

    const CDPoint &GetPt() const { return m_point; }
    void SetPt(const CDPoint &point) { m_point = point; }
    int GetLevel() const { return m_level; }
    void SetLevels(int level) { m_level = level; }
    int GetElFlags() const { return m_flags; }
    void SetElFlags(int flags) { m_flags = flags; }
    CZTElement *GetHitElement() const { return m_element; }
    CElHitTestInfo *GetElHitTestInfo() const { return m_detail; }
    /// The element hit is a master-page free object of which only the link may run; kept by
    /// Clear, set anew by each point test.
    bool IsRunLinkOnly() const { return m_masterPageHit; }

    CDPoint m_point;
    int m_level = hitTestDetailLevel;
    int m_flags = hitTestDefaultFlags;
    CZTElement *m_element = nullptr;
    bool m_masterPageHit = false;

private:
    CElHitTestInfo *m_detail = nullptr;
};

class CHitTestGroupInfo
{
public:
    CHitTestGroupInfo() = default;
    CHitTestGroupInfo(const CHitTestGroupInfo &) = delete;
    CHitTestGroupInfo &operator=(const CHitTestGroupInfo &) = delete;

    void Clear() { m_elements.Clear(); }
    void AddElement(CZTElement *element) { m_elements.AddTail(element); }
    bool IsEmpty() const { return m_elements.IsEmpty(); }
    CZTElementList &GetElementList() { return m_elements; }
    const CDRect &GetRect() const { return m_rect; }
    void SetFlags(int flags) { m_flags = flags; }
    CViewInfo *GetViewInfo() const { return m_viewInfo; }

    CDRect m_rect;
    int m_flags = hitTestDefaultFlags;
    CViewInfo *m_viewInfo = nullptr;
    /// Not owning.
    CZTElementList m_elements;
};

} // namespace kvx
