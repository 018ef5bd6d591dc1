// The project's actions over every object it holds: clearing marks before a copy of marked
// objects, embedding pictures and deleting comment drawings before a save, replacing font
// faces for publishing, and merging equal formats after a load and before a save.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Actions/CacheFmtAction.h"
#include "Corvalin/Project/Actions/EmbedPictureAction.h"
#include "Corvalin/Project/Actions/FontReplaceAction.h"
#include "Corvalin/Project/Actions/FontReplacer.h"
#include "Corvalin/Project/Actions/UnmarkData.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx {

void CProject::UnmarkAll()
{
    CUnmarkData unmark;
    forAllData(unmark);
}

EEmbedResult CProject::EmbedAllPictures(const CEmbedSettings &settings)
{
    CEmbedPictureAction embed(settings);
    embed.WaitForDownloads(GetImageMgr());
    forAllData(embed);
    return embed.Result();
}

void CProject::ReplaceToWebFonts(IFontReplacer *replacer)
{
    if (!replacer)
        return;
    CDoingScope step(this);
    CFontReplaceAction replace(*replacer);
    forAllData(replace);
}

void CProject::CacheAllFmt(std::int32_t version)
{
    CCacheFmtAction merge(version);
    forAllData(merge);
}

void CProject::DeleteDrawingsOfType7()
{
    XPtr<CStdListIterator> comments;
    comments.Assign(new CStdListIterator);
    ForEachChart(
        [](XChart *chart, void *data) {
            CDataUnknown *holder = chart ? chart->AsDataUnknown() : nullptr;
            XPtr<XIterator> drawings;
            if (holder)
                holder->GetChildren(ciDrawing, &drawings);
            if (drawings)
                drawings->xiRestart();
            XPtr<XObj> each;
            while (drawings && drawings->Next(each)) {
                auto *drawing = dynamic_cast<CDrawing *>(each.Get());
                if (drawing && drawing->Type() == CDrawing::typeComment)
                    static_cast<CStdListIterator *>(data)->append(drawing);
            }
        },
        comments.Get());
    if (comments->xiGetSize() == 0)
        return;
    comments->xiRestart();
    ExecuteCommand(XCommand(static_cast<XObj *>(static_cast<XIterator *>(comments.Get()))));
}

} // namespace kvx

namespace kvxutils {

void ReplaceFontsToWebSafe(kvx::CProject *project, kvx::IFontReplacer *replacer)
{
    if (project)
        project->ReplaceToWebFonts(replacer);
}

} // namespace kvxutils
