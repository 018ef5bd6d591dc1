#pragma once

// CAuxFmt: the two ends of an auxiliary line, held by the chart's hierarchy under the line's
// id: the box (a record of the hierarchy) each end is attached to or none, the edge of that box
// and the route kind.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;

class CDataFactory;

class CAuxFmt final : public CDataHolded
{
public:
    friend class TClassCreator<CAuxFmt>;

    enum ETag : int {
        tagEdge1 = 32,
        tagEdge2 = 48,
        tagBox1 = 74,
        tagBox2 = 90,
        tagRoute = 96,
        tagEdgeHigh = 112,
    };
    /// File versions at which the records changed form.
    static constexpr std::int32_t versionSixEdges = fileVersion6;
    static constexpr std::int32_t versionRoutes = fileVersion8Beta;

    /// The full 7-bit edge of end 0 or 1.
    int Edge(int end) const;
    /// The box of end 0 or 1; null when the end is free.
    CDataUnknown *Box(int end) const { return (end == 0 ? m_box1 : m_box2).Get(); }
    std::uint8_t Route() const { return m_route; }
    /// The lines of the charts that draw these ends; a line joins on its attach and leaves on
    /// its detach.
    const std::vector<CDataUnknown *> &Lines() const { return m_lines; }
    void AddLine(CDataUnknown *line);
    void RemoveLine(CDataUnknown *line);

    // Persistent base
    int GetClassId() override;
    CAuxFmt *AsAuxFmt() override { return this; }
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;
    void WriteOwnFields(XAction &action) override;
    using CDataUnknown::GetProp;

private:
    friend struct CAuxFmtFields;
    CAuxFmt(CDataUnknown *holder, int id);
    ~CAuxFmt() override;

    CDataFactory *recorder();
    void report();
    int applyByte(int tag, std::uint8_t &field, std::uint8_t value);
    int applyBox(int tag, XPtr<CDataUnknown> &field, std::int32_t id);
    void rejoinLines();

    std::uint8_t m_edge1 = 0;
    std::uint8_t m_edge2 = 0;
    XPtr<CDataUnknown> m_box1;
    XPtr<CDataUnknown> m_box2;
    std::uint8_t m_route = 0;
    std::uint8_t m_edgeHigh = 0;
    std::vector<CDataUnknown *> m_lines; ///< not held: each line leaves before it goes
};

} // namespace kvx
