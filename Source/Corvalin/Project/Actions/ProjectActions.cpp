#include "Corvalin/Project/Actions/ProjectActions.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Actions/CacheFmtAction.h"
#include "Corvalin/Project/Actions/EmbedPictureAction.h"
#include "Corvalin/Project/Actions/FontReplaceAction.h"
#include "Corvalin/Project/Actions/FontReplacer.h"
#include "Corvalin/Project/Actions/UnmarkData.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx {

void UnmarkAll(CProject &project)
{
    CUnmarkData unmark;
    project.forAllData(unmark);
}

EEmbedResult EmbedAllPictures(CProject &project, const CEmbedSettings &settings)
{
    CEmbedPictureAction embed(settings);
    embed.WaitForDownloads(project.GetImageMgr());
    project.forAllData(embed);
    return embed.Result();
}

void ReplaceToWebFonts(CProject &project, IFontReplacer *replacer)
{
    if (!replacer)
        return;
    CDoingScope step(&project);
    CFontReplaceAction replace(*replacer);
    project.forAllData(replace);
}

void CacheAllFmt(CProject &project, std::int32_t version)
{
    CCacheFmtAction merge(version);
    project.forAllData(merge);
}

void DeleteDrawingsOfType7(CProject &project)
{
    XPtr<CStdListIterator> comments;
    comments.Assign(new CStdListIterator);
    project.Walks().ForEachChart(
        [](XChart *chart, void *data) {
            CDataUnknown *holder = chart ? chart->AsDataUnknown() : nullptr;
            XPtr<XIterator> drawings;
            if (holder)
                holder->GetChildren(ciDrawing, &drawings);
            if (drawings)
                drawings->xiRestart();
            XPtr<XObj> each;
            while (drawings && drawings->Next(each)) {
                CDrawing *drawing = CDrawing::Of(each.Get());
                if (drawing && drawing->Type() == CDrawing::typeComment)
                    static_cast<CStdListIterator *>(data)->append(drawing);
            }
        },
        comments.Get());
    if (comments->xiGetSize() == 0)
        return;
    comments->xiRestart();
    project.ExecuteCommand(XCommand(static_cast<XObj *>(static_cast<XIterator *>(comments.Get()))));
}

} // namespace kvx

namespace kvxutils {

void ReplaceFontsToWebSafe(kvx::CProject *project, kvx::IFontReplacer *replacer)
{
    if (project)
        kvx::ReplaceToWebFonts(*project, replacer);
}

} // namespace kvxutils
