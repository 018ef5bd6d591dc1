// Feeds arbitrary text (UTF-8) as a chart link's query to link navigation, over a new project
// that holds field definitions (among them two of one name and one named like a key) but no chart.
// Checks what callers rely on: nothing is navigated where there is no chart, and the answer
// says so.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Panovex/ChartView/LinkNavigation.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstdint>

namespace {

class CLinkFuzzNavigator final : public kvx::nmNavigate::INavigatePosition
{
public:
    bool NavigatePosition(kvx::XChPosition *, kvx::XChart *) override
    {
        ++calls;
        return true;
    }
    int calls = 0;
};

/// A project with the field definitions of the runs, attached; the caller detaches it.
kvx::XPtr<kvx::CProject> linkFuzzProject()
{
    kvx::XPtr<kvx::CProject> made = kvx::CProject::MakeProject();
    made->Attach();
    {
        kvx::CDoingScope step(made.Get());
        for (const char *name : {"Code", "Twin", "Twin", "xchart", "\xC3\xA9t\xC3\xA9"}) {
            kvx::XPtr<kvx::XChFieldDef> fieldDef;
            made->NewFieldDef(&fieldDef, -1);
            auto *own = dynamic_cast<kvx::CFieldDef *>(fieldDef.Get());
            if (!own)
                continue;
            const std::int32_t schema = 1;
            own->SetFieldValue(kvx::CFieldDef::tagSchema, &schema, 0);
            kvx::XVariant text;
            text.SetText(QString::fromUtf8(name));
            own->SetValue(text);
        }
    }
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString query = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    CLinkFuzzNavigator navigator;
    kvx::XPtr<kvx::CProject> project = linkFuzzProject();
    kvx::nmPars::tagParserSettings settings;
    const bool found = kvx::nmNavigate::TranslateQuery(query, settings, project.Get(), &navigator);
    ZT_FUZZ_REQUIRE(!found);
    ZT_FUZZ_REQUIRE(navigator.calls == 0);
    kvx::nmPars::tagParserSettings wide{QStringLiteral(":="), QStringLiteral("&&")};
    ZT_FUZZ_REQUIRE(!kvx::nmNavigate::TranslateQuery(query, wide, project.Get(), &navigator));
    ZT_FUZZ_REQUIRE(navigator.calls == 0);
    project->ClearHistory(true, true);
    project->Detach();
    return 0;
}
