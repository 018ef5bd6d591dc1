#include "goldens/CommentScenes.h"

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ViewInfo.h"

#include <vector>

namespace kvx::test::goldens {

namespace {

/// A comment drawing on `box`'s position as the user's edits make it: the chart's new
/// drawing, its type, size, author and text, each an undo step.
CDrawing *commentSceneDrawing(CGeneratedChart &org, CChart &page, CZTBox &box,
                              const QString &author, const QString &text, std::uint8_t align)
{
    XPtr<CDrawing> made;
    CChart::NewDrawing request;
    request.out = &made;
    request.binding = box.GetRecord();
    if (page.AddDrawing(request) < 0 || !made)
        return nullptr;
    CDoingScope step(org.project.Get());
    const std::int16_t type = CDrawing::typeComment;
    made->SetFieldValue(CDrawing::tagType, &type, 0);
    made->SetRect(CDRect(0, 0, 1.6, 1.3));
    made->SetCommentExtra(reinterpret_cast<const char16_t *>(author.utf16()));
    XPropAuto<CTextStyleProp> alignment(CTextStyle::mAlignment);
    alignment.m_alignment = align;
    made->SetProp(&alignment);
    CTextStyle style(0);
    made->GetTextStyle(style);
    QString rtf = text;
    CRichHelper::ConvertTextToRTF(rtf, style);
    XVariant value;
    value.SetText(rtf);
    made->SetValue(value);
    return made.Get();
}

} // namespace

void CommentBalloonsScene(zt::gfx::Canvas &canvas)
{
    CGeneratedChart org(6, COrgGenerator::EShape::Flat);
    auto *page = org.built ? dynamic_cast<CChart *>(org.generator->Charts().front()) : nullptr;
    if (!page)
        return;
    XPropAuto<CProjectStyleProp> options(CProjectStyle::mShowComments);
    options.m_showComments = 0;
    org.project->ExecuteCommand(XCommand(static_cast<XChProject *>(org.project.Get()), &options));

    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.Geometry().SetSize(CDSize(8.6, 3));
    std::vector<CZTBox *> boxes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->AsBox())
                static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
        },
        0, &boxes);
    if (boxes.size() < 5)
        return;
    const struct
    {
        const char *author;
        const char *text;
        std::uint8_t align;
    } notes[] = {
        {"Ann Lee", "Selected: drawn though comments are off", CTextStyle::alignTop},
        {"", "Forced shown, no author, text at the bottom", CTextStyle::alignBottom},
        {"Bo Ek", "Forced hidden: not drawn", CTextStyle::alignMiddle},
        {"Cy Do", "Neither: not drawn while comments are off", CTextStyle::alignTop},
    };
    std::vector<CDrawing *> drawings;
    for (int i = 0; i < 4; ++i)
        drawings.push_back(commentSceneDrawing(org, *page, *boxes[i + 1],
                                               QString::fromLatin1(notes[i].author),
                                               QString::fromLatin1(notes[i].text), notes[i].align));
    {
        // The chart hears that its drawings changed, as after the user's edits.
        CViewUpdateInfo update;
        update.m_initKind = ikDrawings;
        chart.Reconstruct(update);
    }
    for (int i = 0; i < 4; ++i) {
        boxes[i + 1]->SetPosition(0.2 + 2.1 * i, 0.9);
        boxes[i + 1]->SetAdjustedSize(1.5, 0.6);
    }
    for (int i = 0; i < 4; ++i) {
        CZTComment *comment = drawings[i] ? chart.Finder().FindComment(drawings[i]) : nullptr;
        if (!comment)
            return;
        comment->Layout();
        if (i == 0)
            comment->SetSelect(true);
        else if (i == 1)
            comment->ForceShowComment();
        else if (i == 2)
            comment->ForceHideComment();
    }
    chart.InitGraphics(canvas, nullptr, nullptr);
    CViewInfo view;
    chart.DrawComments(&canvas, &view);
}

} // namespace kvx::test::goldens
