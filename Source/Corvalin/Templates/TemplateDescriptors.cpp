#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/TemplateFormat.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Templates/TemplateReader.h"
#include "Corvalin/Templates/TemplateWriter.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"

namespace kvx {

namespace {

/// The template rows' probe length: the chart reader found through the registry looks at the
/// magic.
constexpr int templateRowProbeLength = 4;
/// A request of 0 writes the template code of this generation.
constexpr int templateDefaultWriteCode = 18;

/// The template codes the factories serve; 2 is listed in the rows but served by neither.
bool templateFactoryServes(int code)
{
    return IsTemplateCode(code) && code >= 6 && code <= 30;
}

/// The template type of the project prepared on `sink`; -1 for none.
int templateTypeOnSink(XSaveFilter *sink)
{
    XObj *root = sink ? sink->GetRootObject() : nullptr;
    XChProject *project = model_services::ChartProjectOf(root);
    XVersion *version = project ? project->GetVersion() : nullptr;
    return version ? version->GetTemplateType() : -1;
}

} // namespace

bool CreateTemplateReader(XReadFilter *source, XPtr<XDataReader> *out, int code,
                          XSerializer *registry)
{
    if (!out)
        return false;
    out->Release();
    if (!registry || !source || !(code == 0 || templateFactoryServes(code)))
        return false;
    int chartCode = 0;
    XPtr<XDataReader> inner;
    if (!registry->FindReader(chartCode, u".ztx", source, &inner) || !inner)
        return false;
    XPtr<ZTS::CReader> reader;
    reader.Assign(new ZTS::CReader(inner.Get()));
    *out = XPtr<XDataReader>(reader.Get());
    return true;
}

bool CreateTemplateWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code,
                          XSerializer *registry)
{
    if (!out)
        return false;
    out->Release();
    if (code == 0)
        code = templateDefaultWriteCode;
    if (!registry || !sink || !templateFactoryServes(code))
        return false;
    const int templateType = templateTypeOnSink(sink);
    if (templateType < 0 || templateType > 3)
        return false;
    int chartCode = code - 1;
    XPtr<XDataWriter> inner;
    if (!registry->FindWriter(chartCode, nullptr, sink, &inner) || !inner)
        return false;
    XPtr<ZTS::CWriter> writer;
    writer.Assign(new ZTS::CWriter(inner.Get()));
    *out = XPtr<XDataWriter>(writer.Get());
    return true;
}

void FillTemplateDescriptors(SerializerDescriptor rows[8])
{
    for (int row = 0; row < 8; ++row)
        rows[row] = {30 - 4 * row, u".ztxt", templateRowProbeLength, &CreateTemplateReader,
                     &CreateTemplateWriter};
}

void ClearDescriptors(SerializerDescriptor *rows, int count)
{
    for (int row = 0; rows && row < count; ++row)
        rows[row] = SerializerDescriptor();
}

} // namespace kvx
