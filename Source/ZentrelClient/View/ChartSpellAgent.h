#pragma once
// CChartSpellAgent: what a spelling checker reaches of the chart a main view shows. It hands
// the checker's sink the texts the options ask for: with the sub-chart's own texts, its
// titles (once in the project's page mode and once in the master page's, the mode put back
// after) and its drawings' texts (a drawing without a text of its own gives its line label's),
// then the checked fields of the positions (every position of the chart, or of the sub-chart;
// for a check of the selection only the selected ones, and no title or drawing unless a
// drawing or its label is selected). Each object goes out with one reference that the checker
// gives back. Each correction is one undo step "Replace text on spelling" of the document's
// chart model, written in the master page's mode for a master-page text; a field computed by
// a formula, or a chart that may not be changed, keeps its old text and no step is made.

#include "Tessarin/RichText/SpellCheckFaces.h"

namespace kvx {

class CZentrelView;
class CZTSelection;
class XChBox;
class XChPosition;
class XObj;

class CChartSpellAgent final : public ISpellAgent
{
public:
    explicit CChartSpellAgent(CZentrelView &view);

    void EnumTexts(ISpellSink *sink, ISpellInfo *options) override;
    bool ReplaceText(XObj *object, const QString &plainText, long extra,
                     const CSpellTextStyle *style) override;
    void ReleaseObject(XObj *object) override;

    /// The references handed out and not given back yet.
    long OutstandingObjects() const { return m_outstanding; }

private:
    struct SWalk;
    /// The titles of the sub-chart, in the page mode `page` (0: as the project is).
    void EnumTitles(SWalk &walk, int page);
    void EnumDrawings(SWalk &walk);
    void EnumPositions(SWalk &walk);
    static void VisitPosition(XChPosition *position, void *data);
    static void VisitBox(XChBox *box, void *data);
    /// The checked fields of one position.
    void EnumFields(SWalk &walk, XChPosition *position);
    /// Hands `object` to the sink with one reference.
    void Hand(SWalk &walk, XObj *object, const QString &text,
              std::unique_ptr<CSpellTextStyle> style, bool textObject);

    CZentrelView &m_view;
    long m_outstanding = 0;
};

} // namespace kvx
