// A generated organisation saved as a picture and as an enhanced metafile by the chart library
// shows its reporting lines: every box below another is joined to the node above it by
// segments the layout placed, each showing a connector of the box, and the picture has the
// line's colour all along them. The boxes get their connectors from the edits that made them:
// nothing here adds a line piece.

#include "BoxSizingSupport.h"
#include "ChartTestSupport.h"
#include "Common/Emf/EmfPlayer.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Outputs/EnhMetaFileHandle.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kvx::test::ReportingLinesPictureTest {

constexpr int pngFile = 264;
constexpr double pictureDpi = 96.0;

/// One line piece the layout placed, as the picture must show it.
struct CPlacedLine
{
    CDPoint start;
    CDPoint end;
    QRgb color;
    std::string what;
};

/// Whether a pixel within `reach` of (x, y) is drawn in `color` over at least about half of
/// it (a line's edge pixels are mixed with the white page).
bool ColourNear(const QImage &picture, double x, double y, int reach, QRgb color)
{
    const int cx = int(std::lround(x)), cy = int(std::lround(y));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int px = cx + dx, py = cy + dy;
            if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height())
                continue;
            const QRgb at = picture.pixel(px, py);
            const auto near = [](int drawn, int line) {
                return std::abs(drawn - line) <= std::max(24, (255 - line) / 2);
            };
            if (near(qRed(at), qRed(color)) && near(qGreen(at), qGreen(color)) &&
                near(qBlue(at), qBlue(color)))
                return true;
        }
    }
    return false;
}

QRgb RgbOf(std::uint32_t colorRef)
{
    return qRgb(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

TEST(ReportingLinesPicture, EveryBoxIsJoinedToItsManagerByALineThePicturesShow)
{
    // Boxes of a fixed size showing the person's fields, a light fill and a grey frame given
    // through the model's commands.
    boxsizing::CSizedOrganisation sized(18);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poFixedSize); }, CDSize(1.0, 0.5)));
    CGeneratedChart &org = sized.org;
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        look.m_shape = bsRectangle;
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = 0xF0F0F0;
        look.m_borderStyle = brSingle;
        look.m_borderColor = 0x808080;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &look)), 0);
        // Room between the boxes and between the levels, for the lines to run in.
        XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::mTop | CSpacingStyle::mBottom |
                                             CSpacingStyle::mHorizontal | CSpacingStyle::mVertical);
        spacing.m_top = spacing.m_bottom = 0.25;
        spacing.m_horizontal = spacing.m_vertical = 0.2;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &spacing)), 0);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();

    // The lines the layout placed: each node's segments join it to the nodes below it.
    std::vector<CZTGroupBox *> nodes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        0, &nodes);
    std::vector<CPlacedLine> lines;
    // Where boxes are drawn over the lines that end under them.
    std::vector<CDRect> boxes;
    for (CZTGroupBox *node : nodes)
        if (CZTBox *box = node->AsBox())
            boxes.push_back(box->GetRect(false));
    int joined = 0;
    for (CZTGroupBox *node : nodes) {
        XChPosition *position = node->GetRecord();
        if (!node->AsBox() || !position || node->GetParent() == chart.GetRootGroupBox())
            continue;
        // The line from the box to its manager shows one of the box's connectors: a segment
        // of the manager's, or of a group between them.
        bool toManager = false;
        for (CZTGroupBox *above = node->GetParent(); above && !toManager;
             above = above->AsBox() ? nullptr : above->GetParent()) {
            for (int i = 0; i < above->SegmentCount(); ++i) {
                XChConnector *connector = above->SegmentAt(i)->GetConnector();
                XPtr<XChPosition> owner;
                if (connector)
                    connector->GetPosition(&owner);
                toManager = toManager || owner.Get() == position;
            }
        }
        EXPECT_TRUE(toManager) << "box " << position->GetID() << " has no line to its manager";
        joined += toManager;
    }
    for (CZTGroupBox *node : nodes) {
        for (int i = 0; i < node->SegmentCount(); ++i) {
            const CZTConnectorSegment *segment = node->SegmentAt(i);
            const std::string what =
                "segment " + std::to_string(i) + " below node " +
                std::to_string(node->GetRecord() ? node->GetRecord()->GetID() : -1);
            EXPECT_NE(segment->GetConnector(), nullptr) << what << " shows no connector";
            if (!segment->GetConnector() || segment->IsHidden())
                continue;
            CLineStyle style(0);
            segment->GetLineStyle(style);
            if (style.m_pattern == lineStyleNoLine)
                continue;
            const QRgb color = RgbOf(style.m_color);
            EXPECT_LT(qRed(color) + qGreen(color) + qBlue(color), 3 * 200)
                << what << ": a line the white page would hide";
            lines.push_back({segment->GetStart(), segment->GetEnd(), color, what});
        }
    }
    ASSERT_GE(joined, 15) << "the boxes below the top one";
    ASSERT_GE(lines.size(), std::size_t(joined));

    // The picture of the whole chart, 96 dots per inch (scaled down to 2048 pixels at most),
    // and the enhanced metafile played onto a picture of the same size.
    const QString png = zt::test::makeTempFolder() + QStringLiteral("/lines.png");
    ASSERT_TRUE(CTessarin::CreatePicture(png, org.subChart.Get(), pngFile, true, nullptr, nullptr,
                                         nullptr));
    const QImage picture = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());
    chart.Geometry().RemoveViewMargins();
    const CDSize drawn = chart.Geometry().GetSizeWithMargins();
    // Small enough to be drawn at full size: every line at least a pixel wide.
    ASSERT_LE(pictureDpi * std::max(drawn.cx, drawn.cy), 2048.0);
    const double scale = pictureDpi;
    const CEnhMetaFileHandle metafile =
        chart.RenderToMetaFile(true, EEmfType::EmfOnly, false, false);
    chart.Geometry().RestoreViewMargins();
    ASSERT_FALSE(metafile.IsNull());
    QImage played(picture.size(), QImage::Format_ARGB32);
    played.fill(Qt::white);
    {
        QPainter painter(&played);
        ASSERT_TRUE(zt::emf::EmfPlayer::play(metafile.Bytes(), painter,
                                             QRectF(QPointF(0, 0), QSizeF(picture.size())))
                        .ok());
    }
    if (qEnvironmentVariableIsSet("ZT_DUMP_LINES")) {
        picture.save(QStringLiteral("/tmp/reporting-lines.png"));
        played.save(QStringLiteral("/tmp/reporting-lines-emf.png"));
    }

    // Along every line, away from its ends (which meet the boxes' frames), the line's colour.
    struct Output
    {
        const char *name;
        const QImage &image;
    };
    for (const Output &output : {Output{"the picture", picture}, Output{"the metafile", played}}) {
        SCOPED_TRACE(output.name);
        int sampled = 0, missing = 0;
        for (const CPlacedLine &line : lines) {
            const double length =
                std::hypot(line.end.x - line.start.x, line.end.y - line.start.y) * scale;
            if (length < 8)
                continue;
            for (double t : {0.25, 0.5, 0.75}) {
                const double x = (line.start.x + (line.end.x - line.start.x) * t) * scale;
                const double y = (line.start.y + (line.end.y - line.start.y) * t) * scale;
                const CDPoint at(x / scale, y / scale);
                const double margin = 2 / scale;
                if (std::any_of(boxes.begin(), boxes.end(), [&](const CDRect &box) {
                        return at.x > box.left - margin && at.x < box.right + margin &&
                               at.y > box.top - margin && at.y < box.bottom + margin;
                    }))
                    continue;
                ++sampled;
                if (!ColourNear(output.image, x, y, 1, line.color)) {
                    ++missing;
                    ADD_FAILURE() << line.what << ": no line at (" << x << ", " << y << ")";
                    if (missing > 10)
                        return;
                }
            }
        }
        EXPECT_GT(sampled, 3 * joined / 2);
        EXPECT_EQ(missing, 0);
    }
}

} // namespace kvx::test::ReportingLinesPictureTest
