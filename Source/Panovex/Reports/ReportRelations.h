#pragma once
// ReportControl::CReportRelations: the relationship texts of the report's pseudo-field -2:
// each object's place relative to the selected boxes or to the top of its chart ("Self",
// "Level 2 Manager", "Level 1 Subordinate", "Peers", "Top", "Selection", "No manager"), with
// the level distance that goes with it. Made for one fill over its reference list and display
// mode; every object's text, every box's level and every chart's top boxes are worked out
// once, since the chart does not change while a fill runs.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <unordered_map>
#include <vector>

namespace kvx {
class CXARObjList;
class XChPosition;
class XObj;
} // namespace kvx

namespace ReportControl {

class CReportRelations
{
public:
    /// Over `references` (may be null) in `displayMode` (the position-list modes).
    CReportRelations(kvx::CXARObjList *references, int displayMode, bool includePeers);

    /// The object's relationship text into `out` (empty for none); answers the distance.
    int Text(kvx::XObj *object, QString &out);

    /// The level of a box: 1 without a manager, one more than its manager's otherwise.
    int LevelOf(kvx::XChPosition *position);
    /// Whether the two boxes stand in one line of management (or are peers, at one level);
    /// `distance` receives level(a) - level(b).
    bool Related(kvx::XChPosition *a, kvx::XChPosition *b, int &distance);
    /// The text of `position` relative to the reference box: 2 "Self", 3 a subordinate, 4 a
    /// manager, 5 "Peers", 0 no text. `distance` receives level(reference) - level(position).
    int TextTo(kvx::XChPosition *reference, kvx::XChPosition *position, QString &out,
               int &distance);
    /// The top boxes of the position's chart, in the chart's order.
    const std::vector<kvx::XChPosition *> &TopsOf(kvx::XChPosition *position);

    /// The manager of a box as the relationships see it: a linked box takes the manager of
    /// the box it is linked to; null for none.
    static kvx::XChPosition *ManagerOf(kvx::XChPosition *position);

private:
    struct SText
    {
        QString text;
        int distance = 0;
    };
    SText compute(kvx::XObj *object);
    SText computeForPosition(kvx::XChPosition *position);

    kvx::XPtr<kvx::CXARObjList> m_references;
    int m_displayMode = 0;
    bool m_includePeers = false;
    std::vector<kvx::XChPosition *> m_referencePositions;
    std::unordered_map<kvx::XObj *, SText> m_texts;
    std::unordered_map<kvx::XChPosition *, int> m_levels;
    std::unordered_map<kvx::XChPosition *, std::vector<kvx::XChPosition *>> m_tops;
};

} // namespace ReportControl
