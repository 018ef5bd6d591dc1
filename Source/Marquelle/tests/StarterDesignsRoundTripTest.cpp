// The starter design the program ships, through a chart document: it is opened as the
// program opens it, a new chart is made from it, saved as a chart document through the
// engine's registry and opened again into a new project. Its field definitions come back
// equal, every box is drawn with a layout of the same shape, and written again the document's
// field definitions and layouts are the same text.
#include "FreeObjectsSupport.h"
#include "LayoutShape.h"
#include "OrganisationComparing.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "Corvalin/tests/BytesSource.h"
#include "Corvalin/tests/support/HolderDoubles.h"
#include "Marquelle/Module/ZtmlFactories.h"
#include "Platform/Paths/AppPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace StarterDesignsRoundTripTest {

using namespace ZTML::test;
using kvx::test::CProjectComparer;

/// The engine's registry knows the chart document as the program's start makes it know it.
void registerFormat()
{
    static const bool registered = [] {
        XAddSerializer(&ZTML::MakeSerializerModule);
        return true;
    }();
    (void)registered;
}

/// Holds a project the engine handed out and lets it go at the end.
struct Held
{
    kvx::CProject *project = nullptr;
    explicit Held(kvx::XProject *given)
        : project(given ? dynamic_cast<kvx::CProject *>(given->AsDataUnknown()) : nullptr)
    {
        if (given && !project)
            given->Release();
    }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    ~Held()
    {
        if (!project)
            return;
        project->ClearHistory(true, true);
        project->Release();
    }
};

/// The program's host, as far as a new project made from a template asks it.
struct Host
{
    Host()
    {
        app.userInfo = &user;
        app.backing = &backing;
    }
    kvx::test::ChartAppDouble app;
    kvx::test::UserInfoDouble user;
    kvx::test::BackingDouble backing;
};

/// The shipped template of `templateType`, as the install lays it out.
QString shippedTemplate(int templateType)
{
    return zt::platform::dataFolder() + QStringLiteral("templates/") +
           kvx::templates::StarterFolderName(templateType) + u'/' +
           kvx::templates::StarterFileName(templateType);
}

/// Keeps the bytes a save writes.
class BytesSink final : public XSaveBytes
{
public:
    bool Write(long count, const void *data) override
    {
        bytes.append(static_cast<const char *>(data), count);
        return true;
    }
    bool Close(int) override { return true; }

    QByteArray bytes;
};

/// `project` saved as a chart document through the engine's registry; empty on failure.
QByteArray savedAsChartDocument(kvx::CProject &project, int *result)
{
    BytesSink sink;
    *result = XSaveProject(static_cast<kvx::XChProject *>(&project), &sink, false, 4, 0, L".ztml");
    return *result == 0 ? sink.bytes : QByteArray();
}

/// A chart document opened into a new project through the engine's registry.
int openedChartDocument(const QByteArray &bytes, kvx::XProject **out)
{
    kvx::test::BytesSource source(bytes);
    return XOpenProject(out, nullptr, &source, -1, nullptr);
}

/// The element of a section, whole; empty when the document has none.
std::string sectionOf(const QByteArray &document, const char *name)
{
    const QByteArray open = QByteArray("<ztml:") + name;
    const QByteArray close = QByteArray("</ztml:") + name + ">";
    qsizetype start = document.indexOf(open + ">");
    if (start < 0)
        start = document.indexOf(open + "/>");
    if (start < 0)
        return {};
    const qsizetype end = document.indexOf(close, start);
    return (end < 0 ? document.mid(start, open.size() + 2)
                    : document.mid(start, end + close.size() - start))
        .toStdString();
}

/// Only the field definitions are compared: a template project holds the rest of its design
/// in styles the document writes as its own records.
kvx::test::CComparerPairing fieldDefinitions()
{
    kvx::test::CComparerPairing out;
    out.classes = {kvx::ciFieldDef};
    return out;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}

TEST(StarterDesignsRoundTrip, TheShippedDesignComesBackWithItsFieldsAndLayouts)
{
    registerFormat();
    // The design template (the others make a new chart of no boxes, whose document holds
    // neither boxes nor the fields no box refers to).
    const int type = 0;
    const QString file = shippedTemplate(type);
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    Host host;
    kvx::XProject *read = nullptr;
    const int opened = XOpenProjectFile(&read, &host.app, file.toStdWString().c_str(), 0, type);
    Held shipped(read);
    ASSERT_EQ(opened, 0);
    ASSERT_NE(shipped.project, nullptr);
    // The chart the user starts from the design.
    kvx::XProject *created = nullptr;
    const int made = XCreateProject(&created, &host.app, true, read);
    Held design(created);
    ASSERT_EQ(made, 0);
    ASSERT_NE(design.project, nullptr);

    int result = -1;
    const QByteArray bytes = savedAsChartDocument(*design.project, &result);
    ASSERT_EQ(result, 0);
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    EXPECT_TRUE(bytes.contains("<ztml:fieldDef ")) << "the design's fields are written";

    kvx::XProject *back = nullptr;
    const int reopened = openedChartDocument(bytes, &back);
    Held copy(back);
    ASSERT_EQ(reopened, 0);
    ASSERT_NE(copy.project, nullptr);

    const std::vector<std::string> differences = CProjectComparer::Differences(
        *design.project, *copy.project, OrganisationDrops(), fieldDefinitions(), 20);
    EXPECT_TRUE(differences.empty()) << joined(differences);

    // Every box is drawn with a layout of the same shape, its own or its chart's.
    const std::vector<kvx::CPosition *> boxes = free_objects::BoxesOf(*design.project);
    const std::vector<kvx::CPosition *> readBoxes = free_objects::BoxesOf(*copy.project);
    ASSERT_FALSE(boxes.empty());
    ASSERT_EQ(readBoxes.size(), boxes.size());
    int drawn = 0;
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        if (!LayoutShape(DrawnLayoutOf(*boxes[at]).Get()).empty())
            ++drawn;
        EXPECT_EQ(LayoutShape(DrawnLayoutOf(*readBoxes[at]).Get()),
                  LayoutShape(DrawnLayoutOf(*boxes[at]).Get()))
            << at;
    }
    EXPECT_GT(drawn, 5) << "the design's boxes are drawn with its layouts";

    // Written again, the field definitions and the layouts are the same text.
    const QByteArray again = savedAsChartDocument(*copy.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_FALSE(sectionOf(bytes, "layouts").empty());
    for (const char *section : {"fieldDefs", "layouts"})
        EXPECT_EQ(sectionOf(again, section), sectionOf(bytes, section)) << section;
}

} // namespace StarterDesignsRoundTripTest
