#pragma once
// CScratchDocument: a hidden chart document that holds only copied chart content, for the
// clipboard and for a drag: its chart model owns the copied project and one editable chart of
// the project's top sub-chart. It is never listed among the application's documents and goes
// without a word (no question about saving) when its owner lets it go. The clipboard form of
// a copy is the document's own serialisation, the chart file the model writes.
//
// The builders (CScratchDocuments) make one from a project, from positions, from a view's
// selection or from persons; each answers none when a step fails, and closes what it made.

#include "Sharvel/Document/ZentrelDocBase.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace zt::platform {
class Archive;
}

namespace kvx {

class CZTEditChart;
class XChSubChart;

class CScratchDocument final : public CZentrelDocBase
{
public:
    CScratchDocument();
    ~CScratchDocument() override;

    CZTModel &Model() { return m_model; }
    XProject *GetXProject() override { return m_model.GetProject(); }
    bool IsModelInPlaceSave() override { return false; }
    bool SetModelInPlaceSave(bool) override { return false; }
    /// The chart file of the project, written or read by the model.
    void Serialize(zt::platform::Archive &archive) override { m_model.Serialize(archive); }
    /// Never asks: a scratch document has nothing the user would save.
    bool SaveModified() override { return true; }

    /// The one editable chart; none before it is made.
    CZTEditChart *EditChart() const { return m_pChart; }
    void SetEditChart(CZTEditChart *chart) { m_pChart = chart; }

    /// The project's top sub-chart: that of the first chart of its first scenario; none.
    static XChSubChart *TopSubChart(XProject *project);

private:
    CZTModel m_model;
    CZTEditChart *m_pChart = nullptr; ///< kept by the model's list
};

} // namespace kvx
