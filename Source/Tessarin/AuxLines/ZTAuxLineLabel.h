#pragma once

// CZTAuxLineLabel: the label that rides on an aux line, owned by the line. It sits on the last
// straight run of the routed line near its end.

#include "Tessarin/FreeObjects/ZTLineLabel.h"

namespace kvx {

class CZTAuxLine;

class CZTAuxLineLabel : public CZTLineLabel
{
public:
    CZTAuxLineLabel(XChDrawing *drawing, IElementHost *chart, CZTAuxLine *line = nullptr)
        : CZTLineLabel(drawing, chart)
        , m_auxLine(line)
    {}
    /// The label's place on the last straight run of the routed line, near its end; (0, 0)
    /// with fewer than two route points.
    CDPoint GetObjOffset(IElementHost *chart) override;
    CZTElement *GetPrevObject() override;
    CZTElement *GetNextObject() override;
    CZTElement *GetOwnerLine() override;
    CZTAuxLine *GetAuxLine() const { return m_auxLine; }
    void SetAuxLine(CZTAuxLine *line) { m_auxLine = line; }

private:
    CZTAuxLine *m_auxLine; ///< not owned: the line owns the label
};

} // namespace kvx
