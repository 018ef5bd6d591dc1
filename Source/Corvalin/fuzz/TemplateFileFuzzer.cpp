// Feeds arbitrary bytes to the engine's open as a chart template (".ztxt").
// Invariants: every answer is a code of the readers' table, and a failed open hands out no
// project; bytes without a chart file's magic are refused with 106; an accepted template is
// of the template kind and reads back its template type, opening the same file while
// expecting another type gives 106 and no project, expecting its own type opens it again;
// a new project made from an accepted template answers a success or a failure code and is
// handed out exactly on success. A seed the template writer wrote from a generated
// organisation (Common/FuzzSupport/SeedOrigin.h) opens and saves again as the same document
// (fuzz/WrittenSeeds.h): what a read dropped would be missing from it.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Corvalin/fuzz/ReaderResultCodes.h"
#include "Corvalin/fuzz/WrittenSeeds.h"
#include "Corvalin/tests/BytesSource.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

/// A reader's code, or one of the failures of making a project from a template.
bool templateFuzzIsTableCode(int code)
{
    return kvx::fuzz_support::IsReaderResultCode(code) || code == kvx::prFailed ||
           code == kvx::prWrongArgument || code == kvx::prCreationFailed;
}

class TemplateFuzzBacking final : public kvx::XBacking
{
public:
    int GetHostKind() const override { return 0; }
    bool IsAutoDeletePerson() const override { return true; }
    bool IsAutoCreatePerson() const override { return true; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *, kvxl6::ILSBoxLayout *, bool) override {}
    int GetPreview(void *, long &, int &, int &, kvx::XObj *) const override { return 0; }
};

class TemplateFuzzHost final : public kvx::XChartApp
{
public:
    kvx::XLocaleInfo *getLocaleInfo() override { return nullptr; }
    kvx::XRichText *getRichText() override { return nullptr; }
    kvx::XBacking *getBacking() override { return &backing; }
    kvx::XNotify *getNotify() override { return nullptr; }
    kvx::XChartApp *getApp() override { return this; }

    TemplateFuzzBacking backing;
};

kvx::CProject *templateFuzzOwn(kvx::XProject *project)
{
    return project ? dynamic_cast<kvx::CProject *>(project->AsDataUnknown()) : nullptr;
}

void templateFuzzRelease(kvx::XProject *project)
{
    if (kvx::CProject *own = templateFuzzOwn(project))
        own->ClearHistory(true, true);
    if (project)
        project->Release();
}

/// Opens `path` expecting `templateType`; aborts when the answer breaks the open's contract.
kvx::XProject *templateFuzzOpenFile(TemplateFuzzHost &host, const std::wstring &path,
                                    int templateType, int &result)
{
    kvx::XProject *out = nullptr;
    result = XOpenProjectFile(&out, &host, path.c_str(), 0, templateType);
    if (!templateFuzzIsTableCode(result) || bool(out) != kvx::IsResultSuccess(result))
        std::abort();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    if (origin.payload.size() > 1 << 16)
        return 0;
    static TemplateFuzzHost host;
    static QTemporaryDir folder;
    if (!folder.isValid())
        return 0;
    const QByteArray input = origin.payload.toByteArray();
    if (origin.present && origin.intact &&
        !kvx::fuzz_support::SameChartDocument(
            kvx::fuzz_support::WrittenFileRound(input, kvx::ftCurrentTemplate, L".ztxt"), input))
        std::abort(); // the writer's seed opened and saved again is not the document it holds
    const bool chartMagic = ZTX::CReader::ProbePrefix(input.constData(), long(input.size())) >= 0;

    kvx::XProject *opened = nullptr;
    int result = -1;
    {
        kvx::test::BytesSource source(input);
        result = XOpenProject(&opened, &host, &source, 0, L".ztxt");
    }
    if (!templateFuzzIsTableCode(result) || bool(opened) != kvx::IsResultSuccess(result))
        std::abort();
    if (!chartMagic && result != kvx::prNoMatchingFormat)
        std::abort(); // nothing but a chart file can hold a template
    kvx::CProject *project = templateFuzzOwn(opened);
    if (!project) {
        templateFuzzRelease(opened);
        return 0;
    }
    const int templateType = project->VersionInfo().TemplateType();
    if (!kvx::IsTemplateCode(project->VersionInfo().FileType()) || templateType < 0 ||
        templateType > 3)
        std::abort(); // a template reader handed out something else

    const QString file = folder.filePath(QStringLiteral("input.ztxt"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(input) != input.size())
            std::abort();
    }
    const std::wstring path = file.toStdWString();
    int again = -1;
    kvx::XProject *wrong = templateFuzzOpenFile(host, path, (templateType + 1) % 4, again);
    if (again != kvx::prNoMatchingFormat || wrong)
        std::abort(); // another type than the file's is refused
    kvx::XProject *same = templateFuzzOpenFile(host, path, templateType, again);
    if (!kvx::IsResultSuccess(again) ||
        templateFuzzOwn(same)->VersionInfo().TemplateType() != templateType)
        std::abort(); // what opened once opens again as the same type
    templateFuzzRelease(same);

    kvx::XProject *created = nullptr;
    const int made = XCreateProject(&created, &host, true, opened);
    if (!templateFuzzIsTableCode(made) || bool(created) != kvx::IsResultSuccess(made))
        std::abort();
    templateFuzzRelease(created);
    templateFuzzRelease(opened);
    return 0;
}
