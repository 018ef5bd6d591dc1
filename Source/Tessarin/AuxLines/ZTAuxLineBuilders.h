#pragma once

// The builders of aux-line routes: one routing attempt between two boxes, the edges it
// books in the chart's routing grid and the route it chooses. The around-box builder
// searches the grid for the cheapest middle segment; the under-box builder takes direct
// orthogonal shapes that may pass beneath other boxes. Builders live for one pass.

#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Routing/PathConstructInfo.h"

#include <limits>
#include <memory>

namespace kvx {

class CZTAuxLine::CBaseBuilder
{
public:
    /// What a route answers when it cannot be made (no box, chart or grid). It ranks after
    /// every real route.
    static constexpr int noRoute = std::numeric_limits<int>::min();
    static constexpr int fullEdgePrice = 2000;
    static constexpr int slotPrice = 25;

    /// Writes the chosen edge code into one record of the grid, or nowhere.
    class IEdgeOccupant
    {
    public:
        virtual ~IEdgeOccupant() = default;
        virtual void SetEdge(char code) = 0;
    };
    class CEdgeOccupant : public IEdgeOccupant
    {
    public:
        explicit CEdgeOccupant(char *code = nullptr)
            : m_code(code)
        {}
        void SetEdge(char code) override
        {
            if (m_code)
                *m_code = code;
        }

    private:
        char *m_code;
    };
    /// Over the records of one position: the owning line's own record (the last seen) and,
    /// per edge 1 to 4, the slots other lines took and how many took none.
    class CEdgeFinder : public Utils::Path::CPathConstructInfo::ISettledAuxEnumer
    {
    public:
        explicit CEdgeFinder(XObj *line)
            : m_line(line)
        {}
        bool Enum(XObj *line, char *code) override;
        char *m_own = nullptr;
        unsigned char m_marks[5] = {0, 0, 0, 0, 0};
        int m_counts[5] = {0, 0, 0, 0, 0};

    private:
        XObj *m_line;
    };
    /// Over the records of one edge of a position: full when lines without a slot and the
    /// slots taken add up to more than two.
    class CSideFinder : public Utils::Path::CPathConstructInfo::ISettledAuxEnumer
    {
    public:
        explicit CSideFinder(int edge)
            : m_edge(edge)
        {}
        bool Enum(XObj *line, char *code) override;
        bool IsFull() const;

    private:
        int m_edge;
        unsigned char m_marks = 0;
        int m_count = 0;
    };

    /// A builder for `line` (boxes, codes and chart from it, the width from its style).
    CBaseBuilder(CZTAuxLine &line, Utils::Path::lst_auxpoints *out);
    /// A builder without an owner, as the line tracker makes: width 0, the first box's chart.
    CBaseBuilder(CZTBox *first, char a, CZTBox *second, char b, Utils::Path::lst_auxpoints *out);
    CBaseBuilder(const CBaseBuilder &) = delete;
    CBaseBuilder &operator=(const CBaseBuilder &) = delete;

    /// The six points for codes `a` and `b` in `path` and their price; noRoute when none.
    virtual int Route(Utils::Path::lst_auxpoints &path, char a, char b) = 0;
    virtual ~CBaseBuilder() = default;
    /// Chooses the cheapest edges of both ends and books them; false without both boxes.
    virtual bool ReserveEdges();
    /// Chooses the attach slots on the booked edges and writes the cheapest route to the
    /// output path; false when no pair of codes routes.
    bool Build();

protected:
    Utils::Path::CPathConstructInfo *grid() const;
    bool hasLabel() const { return m_owner && m_owner->m_label; }
    /// The label's rectangle centred on the origin; empty without a label.
    CDRect labelRect() const;
    double stubLength() const { return hasLabel() ? 0.125 : GetDefStartOffset(); }
    /// The candidate codes and the occupant of one end at build.
    void buildCandidates(CZTBox *box, char code, char *out, int &count,
                         std::unique_ptr<IEdgeOccupant> &occupant);

    CZTAuxLine *m_owner = nullptr;
    CZTBox *m_first = nullptr;
    CZTBox *m_second = nullptr;
    char m_a = 0;
    char m_b = 0;
    double m_width = 0.0;
    IElementHost *m_chart = nullptr;
    Utils::Path::lst_auxpoints *m_out = nullptr;
};

class CZTAuxLine::CAroundBoxBuilder : public CZTAuxLine::CBaseBuilder
{
public:
    using CBaseBuilder::CBaseBuilder;
    int Route(Utils::Path::lst_auxpoints &path, char a, char b) override;

private:
    /// The cheapest middle segment of `path` swept in `direction` across `limitRect`.
    int searchMiddle(Utils::Path::lst_auxpoints &path, int direction, const CDRect &label,
                     const CDRect &limitRect);
    /// The price of the best place in the gap between `previous` and path[2]; `g` takes it.
    int scoreGap(Utils::Path::lst_auxpoints &path, bool alongX, double previous, double limit,
                 CDPoint &g, const CDRect &label);
};

class CZTAuxLine::CUnderBoxBuilder : public CZTAuxLine::CBaseBuilder
{
public:
    using CBaseBuilder::CBaseBuilder;
    int Route(Utils::Path::lst_auxpoints &path, char a, char b) override;
};

} // namespace kvx
