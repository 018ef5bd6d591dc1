#include "Marquelle/Writer/TitleTexts.h"

#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Marquelle/Values/TitleTags.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Marquelle/Writer/ProjectModeScope.h"
#include "Smorvale/Model/XVariant.h"

namespace ZT4 {

namespace {
QString TitleTextOf(const kvx::XVariant &value)
{
    return value.GetKind() == kvx::xvText ? value.GetText() : QString();
}
} // namespace

void GetSaveTextInMode2(kvx::XChSubTitle *title, kvx::XVariant &out, bool forSubChart)
{
    out.Clear();
    if (!title)
        return;
    ProjectModeScope design(title, titleSaveMode);
    title->GetSaveText(out, titleTagCodes, forSubChart);
}

QByteArray GetSaveTextBytes(kvx::XChSubTitle *title, bool forSubChart, unsigned codePage)
{
    kvx::XVariant text;
    GetSaveTextInMode2(title, text, forSubChart);
    return ValueToCodePage(text, codePage);
}

QString GetSaveTextWide(kvx::XChSubTitle *title, bool forSubChart)
{
    kvx::XVariant text;
    GetSaveTextInMode2(title, text, forSubChart);
    return TitleTextOf(text);
}

QString GetSaveTextPlain(kvx::XChSubTitle *title, bool forSubChart)
{
    kvx::XVariant text;
    if (title)
        title->GetSaveText(text, titleTagCodes, forSubChart);
    return TitleTextOf(text);
}

} // namespace ZT4
