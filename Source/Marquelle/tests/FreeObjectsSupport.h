#pragma once
// What the free-object tests share: a generated organisation in a project whose host builds
// rich text (the texts of labels go through it), drawings made on its chart as the drawing
// tools make them, and what a drawing is, in terms that a project and its document read back
// share (the place of an anchoring box in a walk of the chart, not its id).

#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/tests/support/HolderDoubles.h"
#include "Corvalin/tests/support/PlainRichText.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <memory>
#include <string>
#include <vector>

namespace ZTML::test::free_objects {

using kvx::test::COrgGenerator;

/// A host whose rich-text builder keeps a text as it is given.
struct TextHost
{
    TextHost() { holder.richText = &richText; }
    kvx::test::HolderDouble holder;
    kvx::test::plain_rich_text::PlainRichText richText;
};

/// A project with such a host, attached.
struct HostedProject
{
    TextHost host;
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject(&host.holder);
    HostedProject() { project->Attach(); }
    ~HostedProject()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
};

/// A generated organisation whose document shows its first chart (the second deleted, as the
/// user deletes it), in a hosted project.
struct DrawnChart
{
    HostedProject hosted;
    kvx::CProject &project = *hosted.project;
    std::unique_ptr<COrgGenerator> generator;
    bool built = false;

    explicit DrawnChart(int boxes = 40)
    {
        generator = std::make_unique<COrgGenerator>(project, boxes);
        generator->SetShape(COrgGenerator::EShape::Organisation);
        generator->SetWithPersons(false);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        kvx::CPosition *root = COrgGenerator::RootOf(generator->Charts().front());
        kvx::XPtr<kvx::XObj> holder;
        if (!root || !root->GetSubChart(&holder) || !holder)
            return;
        project.ExchAttr(-68, holder->AsDataUnknown(), kvx::ciSubChart);
        ZTX::DownLevelDelete(project, {kvx::XPtr<kvx::XObj>(static_cast<kvx::XObj *>(
                                          static_cast<kvx::XDataUnknown *>(generator->Charts().back())))});
        project.ClearHistory(true, true);
        built = true;
    }
    ~DrawnChart()
    {
        generator.reset();
        project.ClearHistory(true, true);
    }
};

inline kvx::CSubChart *SubChartOf(kvx::CProject &project)
{
    return ZTX::DownLevelSubChartOf(&project);
}

inline kvx::CChart *ChartOf(kvx::CProject &project)
{
    kvx::CSubChart *subChart = SubChartOf(project);
    kvx::XPtr<kvx::XChart> chart;
    if (subChart)
        subChart->GetChart(&chart);
    return dynamic_cast<kvx::CChart *>(chart.Get());
}

/// The boxes of the document's sub-chart, depth first from its top, children in order.
inline std::vector<kvx::CPosition *> BoxesOf(kvx::CProject &project)
{
    std::vector<kvx::CPosition *> boxes;
    kvx::CSubChart *subChart = SubChartOf(project);
    std::vector<kvx::CPosition *> waiting;
    if (subChart && subChart->GetLayoutRoot())
        waiting.push_back(subChart->GetLayoutRoot());
    while (!waiting.empty()) {
        kvx::CPosition *box = waiting.back();
        waiting.pop_back();
        boxes.push_back(box);
        const auto &children = box->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            waiting.push_back(child->Get());
    }
    return boxes;
}

inline kvx::XObj *ObjectOf(kvx::CDrawing *drawing)
{
    return static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(drawing));
}

/// A small picture with a pattern of colours, as a BMP file's bytes.
inline QByteArray BmpPicture()
{
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(30 * x, 40 * y, (x * y * 17) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

/// What the drawing tools and the format commands make of one drawing.
struct Drawn
{
    explicit Drawn(std::int32_t drawingKind, kvx::CDRect place = {1.0, 1.0, 2.0, 1.5},
                   kvx::XObj *anchoredTo = nullptr)
        : kind(drawingKind)
        , rect(place)
        , anchor(anchoredTo)
    {}
    /// A line's direction, and its width and pattern (width 0: the look it was made with).
    Drawn &Line(std::int32_t lineDirection, double lineWidth = 0.0,
                std::int32_t linePattern = kvx::lsSolid)
    {
        direction = lineDirection;
        width = lineWidth;
        pattern = linePattern;
        return *this;
    }
    Drawn &Colour(std::uint32_t value)
    {
        colour = value;
        return *this;
    }
    Drawn &Text(const QString &value)
    {
        text = value;
        return *this;
    }
    Drawn &Picture()
    {
        picture = true;
        return *this;
    }
    Drawn &Part(std::int16_t value)
    {
        part = value;
        return *this;
    }

    std::int32_t kind;
    kvx::CDRect rect;
    /// What the drawing is anchored to: a box, a sub-chart or (null) the page.
    kvx::XObj *anchor;
    std::int32_t direction = 1; ///< lines
    double width = 0.0;         ///< lines; 0: the look the drawing was made with
    std::int32_t pattern = kvx::lsSolid;
    std::uint32_t colour = 0x336699; ///< a line's colour, a box's fill, a text's colour
    QString text;                    ///< texts
    bool picture = false;            ///< pictures: a BMP picture of their own
    std::int16_t part = kvx::CDrawing::childNone;
};

/// Makes `drawn` on the chart of `project` by the engine's own operations: the chart's new
/// drawing (anchored as asked) and the project's commands for its place and looks.
inline kvx::CDrawing *Draw(kvx::CProject &project, const Drawn &drawn)
{
    kvx::CChart *chart = ChartOf(project);
    kvx::XPtr<kvx::CDrawing> drawing;
    if (!chart || chart->AddDrawing({&drawing, drawn.anchor, drawn.part}) == -1 || !drawing)
        return nullptr;
    kvx::XPropAuto<kvx::CDrawingStyleProp> style(kvx::CDrawingStyle::mKind | kvx::CDrawingStyle::mTop |
                                                 kvx::CDrawingStyle::mLeft | kvx::CDrawingStyle::mRight |
                                                 kvx::CDrawingStyle::mBottom);
    style.m_kind = drawn.kind;
    style.m_rect = drawn.rect;
    project.ExecuteCommand(kvx::XCommand::ForValue(ObjectOf(drawing.Get()), &style));
    if (drawn.kind == kvx::dkLine) {
        kvx::XPropAuto<kvx::CLineStyleProp> look(kvx::CLineStyle::mDirection | kvx::CLineStyle::mColor);
        look.m_direction = drawn.direction;
        look.m_color = drawn.colour;
        if (drawn.width > 0.0) {
            look.m_members |= kvx::CLineStyle::mWidth | kvx::CLineStyle::mPattern;
            look.m_width = drawn.width;
            look.m_pattern = drawn.pattern;
        }
        project.ExecuteCommand(kvx::XCommand::ForValue(ObjectOf(drawing.Get()), &look));
        return drawing.Get();
    }
    if (drawn.kind == kvx::dkBox) {
        kvx::XPropAuto<kvx::CBoxStyleProp> look(kvx::CBoxStyle::AllMembers);
        drawing->GetProp(&look, true);
        look.m_members = kvx::CBoxStyle::AllMembers;
        look.m_shape = kvx::bsRoundRect;
        look.m_background.SetType(kvx::bkSimple);
        look.m_background.m_color = drawn.colour;
        project.ExecuteCommand(kvx::XCommand::ForValue(ObjectOf(drawing.Get()), &look));
    }
    if (kvx::CDrawing::IsTextKind(drawn.kind)) {
        kvx::XPropAuto<kvx::CTextStyleProp> look(kvx::CTextStyle::mColor);
        look.m_color = drawn.colour;
        project.ExecuteCommand(kvx::XCommand::ForValue(ObjectOf(drawing.Get()), &look));
        if (!drawn.text.isEmpty())
            project.ExecuteCommand(kvx::XCommand::ForText(ObjectOf(drawing.Get()), drawn.text));
    }
    if (drawn.kind == kvx::dkPicture && drawn.picture) {
        const QByteArray bytes = BmpPicture();
        kvx::XPtr<kvxpu::IPUPicture> picture;
        if (!project.Pictures().GetPictureForData(&picture, 1, std::uint32_t(bytes.size()),
                                                  bytes.constData(), QString()))
            return nullptr;
        kvx::XVariant value;
        value.SetObject(static_cast<kvx::XObj *>(picture.Get()));
        project.ExecuteCommand(kvx::XCommand::ForVariant(ObjectOf(drawing.Get()), value));
    }
    return drawing.Get();
}

/// One drawing as a project and the project its document reads back as both tell it.
struct DrawingSeen
{
    std::int32_t kind = -1;
    kvx::CDRect rect;
    int anchor = -1; ///< the place of the anchoring box in BoxesOf; -1 none, -2 a sub-chart
    std::int32_t direction = 0;
    double width = 0.0;
    std::int32_t pattern = 0;
    std::uint32_t colour = 0;
    std::int32_t shape = 0;
    QString text;
    bool picture = false;

    std::string Text() const
    {
        return "kind " + std::to_string(kind) + " rect " + std::to_string(rect.left) + "," +
               std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
               std::to_string(rect.bottom) + " anchor " + std::to_string(anchor) + " direction " +
               std::to_string(direction) + " width " + std::to_string(width) + " pattern " +
               std::to_string(pattern) + " colour " + std::to_string(colour) + " shape " +
               std::to_string(shape) + " text '" + text.toStdString() + "' picture " +
               std::to_string(picture);
    }
};

inline DrawingSeen SeenOf(kvx::CProject &project, kvx::CDrawing &drawing)
{
    const std::vector<kvx::CPosition *> boxes = BoxesOf(project);
    DrawingSeen seen;
    kvx::CDrawingStyle style(kvx::CDrawingStyle::AllMembers);
    drawing.GetDrawingStyle(style);
    seen.kind = style.m_kind;
    seen.rect = style.m_rect;
    if (style.m_anchorMode == kvx::drawingAnchoredToPosition) {
        kvx::CPosition *box = kvx::CPosition::Of(style.m_anchor.Get());
        for (std::size_t at = 0; at < boxes.size(); ++at)
            if (boxes[at] == box)
                seen.anchor = int(at);
    } else if (style.m_anchorMode == kvx::CDrawing::bindSubChart) {
        seen.anchor = -2;
    }
    if (seen.kind == kvx::dkLine) {
        kvx::CLineStyle line(kvx::CLineStyle::AllMembers);
        drawing.GetLineStyle(line);
        seen.direction = line.m_direction;
        seen.width = line.m_width;
        seen.pattern = line.m_pattern;
        seen.colour = line.m_color;
        return seen;
    }
    kvx::CBoxStyle box(kvx::CBoxStyle::AllMembers);
    drawing.GetBoxStyle(box);
    seen.shape = box.m_shape;
    if (seen.kind == kvx::dkBox)
        seen.colour = box.m_background.m_color;
    if (kvx::CDrawing::IsTextKind(seen.kind)) {
        kvx::CTextStyle text(kvx::CTextStyle::AllMembers);
        drawing.GetTextStyle(text);
        seen.colour = text.m_color;
        kvx::XVariant value;
        drawing.GetValue(value);
        seen.text = value.GetKind() == kvx::xvText ? value.GetText() : QString();
    }
    if (seen.kind == kvx::dkPicture) {
        kvx::XPtr<kvxpu::IPUPicture> picture;
        seen.picture = drawing.GetPicture(picture) && picture && picture->GetImage();
    }
    return seen;
}

/// The drawings of the chart of `project` in their lists' order: the page's, then the
/// anchored ones.
inline std::vector<DrawingSeen> DrawingsOf(kvx::CProject &project, bool page = true,
                                           bool anchored = true)
{
    std::vector<DrawingSeen> out;
    kvx::CChart *chart = ChartOf(project);
    if (!chart)
        return out;
    if (page)
        for (kvx::CDataUnknown *drawing : chart->FreeDrawings())
            out.push_back(SeenOf(project, *drawing->AsDrawing()));
    if (anchored)
        for (kvx::CDataUnknown *drawing : chart->BoundDrawings())
            out.push_back(SeenOf(project, *drawing->AsDrawing()));
    return out;
}

/// The freeObjects section of a document.
inline QString FreeObjectsOf(const QByteArray &document)
{
    const QString all = QString::fromLatin1(document);
    const qsizetype start = all.indexOf(QStringLiteral("<ztml:freeObjects"));
    const qsizetype end = all.indexOf(QStringLiteral("</ztml:freeObjects>"));
    if (start < 0)
        return QString();
    if (end < 0)
        return all.mid(start, all.indexOf(QLatin1Char('>'), start) - start + 1);
    return all.mid(start, end - start);
}

} // namespace ZTML::test::free_objects
