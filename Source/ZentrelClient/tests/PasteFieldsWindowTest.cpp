// Boxes pasted between two charts whose fields differ, in the real program on an X server,
// driven as a user drives it with xdotool: the first chart keeps "Name", "Title" and
// "Cost_Center", the second "Name", "Title", "Office" (of the id "Cost_Center" has in the
// first) and the date "Hired". Three boxes copied with Ctrl+C in the first chart's window and
// pasted with Ctrl+V into the second's arrive with their names and titles; "Cost_Center" finds
// no partner, so "Map Fields" opens: the user drags "Cost_Center" from the unmapped list below
// the chart's fields and presses Return (OK). The chart saved with Ctrl+S and read back by the
// engine has a field "Cost_Center" holding the pasted values (none in "Office"); one Ctrl+Z
// takes the three boxes and the field away. Left in the unmapped list, "Cost_Center" brings
// neither a field nor a value, and one Ctrl+Z still takes the three boxes. Runs only on the
// xcb platform (ctest's ZentrelClientPasteFieldsWindow runs it under a virtual X server).

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace kvx::test::PasteFieldsWindowTest {

namespace {

/// Name, title and the third text field of one box's person.
using CPerson3 = std::tuple<QString, QString, QString>;

/// A designed organisation of `boxes` boxes whose department field is named `third`, with a
/// date field "Hired" added when `hired`, written by the engine.
bool writeChart(const QString &path, int boxes, const QString &third, bool hired)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Flat);
        generator.SetChartCount(1);
        bool made = generator.Build() == COrgGenerator::EBuild::Built;
        if (made) {
            CDoingScope step(project.Get());
            CFieldDef *department =
                generator.Fields().Fields()[COrgFields::designedDepartmentField];
            XVariant name;
            name.SetText(third);
            department->SetValue(name);
            if (hired) {
                XPtr<XChFieldDef> added;
                project->NewFieldDef(&added, -1);
                auto *field = dynamic_cast<CFieldDef *>(added.Get());
                made = field != nullptr;
                if (field) {
                    const std::int32_t date = 0x806;
                    field->SetFieldValue(CFieldDef::tagSchema, &date, 0);
                    XVariant text;
                    text.SetText(QStringLiteral("Hired"));
                    field->SetValue(text);
                }
            }
        }
        written = made && XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                           path.toStdWString().c_str(), ftCurrentChart,
                                           false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

/// What the engine reads back from a chart file: the field names, and for every box of the
/// first chart its person's values of "Name", "Title" and `third`.
struct SReadChart
{
    std::multiset<QString> fieldNames;
    std::multiset<CPerson3> persons;
};

SReadChart readChart(const QString &path, const QString &third)
{
    SReadChart read;
    XProject *opened = nullptr;
    XOpenProjectFile(&opened, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart,
                     -1);
    XPtr<CProject> project;
    project.Attach(opened ? dynamic_cast<CProject *>(opened->AsDataUnknown()) : nullptr);
    if (!project)
        return read;
    project->Attach();
    std::map<QString, int> ids;
    XPtr<XIterator> fields;
    project->GetFieldDefs(&fields);
    XPtr<XObj> each;
    while (fields && fields->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get())) {
            read.fieldNames.insert(field->NameText());
            ids.emplace(field->NameText(), int(field->GetId()));
        }
    XPtr<XIterator> scenarios, charts;
    project->GetScenarios(&scenarios);
    XPtr<XObj> first, chartObject;
    XPtr<XChScenario> scenario;
    if (scenarios && scenarios->Next(first))
        scenario = XPtr<XChScenario>(first.Get());
    if (scenario)
        scenario->GetCharts(&charts);
    CChart *chart = charts && charts->Next(chartObject) ? CChart::Of(chartObject.Get()) : nullptr;
    std::vector<CPosition *> boxes;
    if (chart)
        chart->ForEachBox(
            [](XChBox *box, void *out) {
                if (CPosition *position = CPosition::Of(box))
                    static_cast<std::vector<CPosition *> *>(out)->push_back(position);
            },
            &boxes, true, false);
    auto text = [&ids](CPerson *person, const QString &field) {
        XVariant value;
        XPtr<XObj> held;
        const auto id = ids.find(field);
        if (person && id != ids.end() && person->GetFieldValue(id->second, &held) && held)
            held->AsDataUnknown()->GetValue(value);
        return value.GetText();
    };
    for (CPosition *box : boxes) {
        XPtr<XChPerson> person;
        if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
            continue;
        CPerson *own = person->AsDataUnknown()->AsPerson();
        read.persons.emplace(text(own, QStringLiteral("Name")), text(own, QStringLiteral("Title")),
                             text(own, third));
    }
    project->ClearHistory(true, true);
    project->Detach();
    return read;
}

} // namespace

class ZentrelWindowPasteFields : public CZentrelWindowFixture
{
protected:
    void TearDown() override
    {
        if (first) {
            first->kill();
            first->waitForFinished(10000);
        }
        CZentrelWindowFixture::TearDown();
    }
    static QString boxesIn(const QString &report, int count)
    {
        return reportWhen(report, [count](const QString &text) {
            return boxCentres(text).size() >= std::size_t(count);
        });
    }
    static QString drawing(const QString &report, int count)
    {
        return reportWhen(report,
                          [count](const QString &text) { return drawnBoxes(text) == count; });
    }
    static QString selecting(const QString &report, int count)
    {
        return reportWhen(report,
                          [count](const QString &text) { return selectsBoxes(text, count); });
    }

    /// The paste of three boxes; in "Map Fields" "Cost_Center" dragged below the rows
    /// (`makeNew`) or left where it is, then OK.
    void PasteThreeBoxes(bool makeNew);

    std::unique_ptr<QProcess> first; ///< the program of the chart copied from
};

TEST_F(ZentrelWindowPasteFields, AFieldWithoutAPartnerDraggedBelowTheRowsBecomesANewField)
{
    PasteThreeBoxes(true);
}

TEST_F(ZentrelWindowPasteFields, AFieldWithoutAPartnerLeftOutBringsNoFieldAndNoValue)
{
    PasteThreeBoxes(false);
}

void ZentrelWindowPasteFields::PasteThreeBoxes(bool makeNew)
{
    const QString from = file(QStringLiteral("from.ztx"));
    const QString into = file(QStringLiteral("into.ztx"));
    ASSERT_TRUE(writeChart(from, 6, QStringLiteral("Cost_Center"), false));
    ASSERT_TRUE(writeChart(into, 5, QStringLiteral("Office"), true));
    const SReadChart source = readChart(from, QStringLiteral("Cost_Center"));
    const SReadChart before = readChart(into, QStringLiteral("Office"));
    ASSERT_EQ(before.persons.size(), 5u);
    ASSERT_TRUE(source.fieldNames.contains(QStringLiteral("Cost_Center")));
    ASSERT_TRUE(before.fieldNames.contains(QStringLiteral("Hired")));
    const QString fromReport = file(QStringLiteral("from.txt"));
    const QString intoReport = file(QStringLiteral("into.txt"));

    // Three boxes of the first chart copied with Ctrl+C.
    startFillingScreen(from, fromReport);
    const QString shown = boxesIn(fromReport, 4);
    ASSERT_FALSE(shown.isEmpty()) << reportText(fromReport).toStdString();
    const std::vector<QPoint> centres = boxCentres(shown);
    for (std::size_t at = centres.size() - 3; at < centres.size(); ++at)
        ASSERT_TRUE(clickAt(centres[at], at != centres.size() - 3));
    ASSERT_FALSE(selecting(fromReport, 3).isEmpty()) << reportText(fromReport).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+c")));
    QThread::msleep(1000);

    // The second chart's window, another program: its top box clicked, Ctrl+V.
    first = std::move(program);
    startFillingScreen(into, intoReport);
    const QString target = boxesIn(intoReport, 3);
    ASSERT_FALSE(target.isEmpty()) << reportText(intoReport).toStdString();
    const int boxes = drawnBoxes(target);
    const QRegularExpressionMatch window =
        QRegularExpression(QStringLiteral("\nwindow (\\d+)")).match(target);
    ASSERT_TRUE(window.hasMatch()) << target.toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.captured(1)}));
    ASSERT_TRUE(clickAt(boxCentres(target).front()));
    ASSERT_FALSE(selecting(intoReport, 1).isEmpty()) << reportText(intoReport).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+v")));

    // "Map Fields": "Cost_Center" dragged from the unmapped list to the strip below the
    // chart's fields (or left in the unmapped list), then OK.
    const QRegularExpression unmapped(
        QStringLiteral("\ntreerow 5212 \\d+ (\\d+) (\\d+) (\\d+) (\\d+) Cost_Center\n"));
    const QRegularExpression fields(
        QStringLiteral("\ntree 5211 (\\d+) (\\d+) (\\d+) (\\d+) (\\d+) 1\n"));
    const QString mapping = reportWhen(intoReport, [&](const QString &text) {
        return text.contains(QLatin1String("\ndialog Map Fields\n")) &&
               unmapped.match(text).hasMatch() && fields.match(text).hasMatch();
    });
    ASSERT_FALSE(mapping.isEmpty()) << "Map Fields opens\n" << reportText(intoReport).toStdString();
    if (makeNew) {
        const QRegularExpressionMatch row = unmapped.match(mapping);
        const QRegularExpressionMatch list = fields.match(mapping);
        const QPoint grip(row.captured(1).toInt() + row.captured(3).toInt() / 2,
                          row.captured(2).toInt() + row.captured(4).toInt() / 2);
        const QPoint below(list.captured(1).toInt() + list.captured(3).toInt() / 2,
                           list.captured(5).toInt() + 6);
        QStringList dragged{QStringLiteral("mousemove"), QString::number(grip.x()),
                            QString::number(grip.y()), QStringLiteral("mousedown"),
                            QStringLiteral("1")};
        for (int step = 1; step <= 8; ++step) {
            const QPoint at = grip + (below - grip) * step / 8;
            dragged << QStringLiteral("sleep") << QStringLiteral("0.1")
                    << QStringLiteral("mousemove") << QString::number(at.x())
                    << QString::number(at.y());
        }
        dragged << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup")
                << QStringLiteral("1");
        ASSERT_TRUE(xdo(dragged));
        ASSERT_FALSE(reportWhen(intoReport, [](const QString &text) {
                         return text.contains(QLatin1String("|Cost_Center\n")) ||
                                text.contains(QLatin1String(" Cost_Center|\n"));
                     }).isEmpty())
            << "Cost_Center stands as a new field\n" << reportText(intoReport).toStdString();
    }
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(drawing(intoReport, boxes + 3).isEmpty())
        << "the three boxes below the top box\n"
        << reportText(intoReport).toStdString();

    // Saved with Ctrl+S and read back: three more persons, each a name, title and cost center
    // of the first chart, nothing in "Office", and the new field "Cost_Center". (The keys go
    // to the chart's window again once the dialog has closed.)
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.captured(1)}));
    ASSERT_TRUE(key(QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(intoReport, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=0"));
                 }).isEmpty())
        << reportText(intoReport).toStdString();
    const SReadChart after = readChart(into, QStringLiteral("Cost_Center"));
    std::multiset<QString> expectedNames = before.fieldNames;
    if (makeNew)
        expectedNames.insert(QStringLiteral("Cost_Center"));
    EXPECT_EQ(after.fieldNames, expectedNames) << "Cost_Center is a field of the chart now";
    const SReadChart offices = readChart(into, QStringLiteral("Office"));
    std::multiset<std::pair<QString, QString>> earlier;
    for (const auto &[name, title, office] : before.persons)
        earlier.emplace(name, title);
    std::vector<CPerson3> added;
    for (const CPerson3 &person : after.persons) {
        const auto found = earlier.find({std::get<0>(person), std::get<1>(person)});
        if (found != earlier.end())
            earlier.erase(found);
        else
            added.push_back(person);
    }
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(offices.persons.size(), before.persons.size() + 3);
    for (const auto &[name, title, office] : offices.persons)
        EXPECT_TRUE(office.isEmpty() || before.persons.contains({name, title, office}))
            << "nothing goes into Office: " << office.toStdString();
    for (const CPerson3 &person : added) {
        EXPECT_FALSE(std::get<0>(person).isEmpty());
        EXPECT_EQ(std::get<2>(person).isEmpty(), !makeNew) << "the pasted cost center";
        if (makeNew) {
            EXPECT_TRUE(source.persons.contains(person)) << std::get<0>(person).toStdString();
        }
        const bool fromSource =
            std::any_of(source.persons.begin(), source.persons.end(), [&](const CPerson3 &p) {
                return std::get<0>(p) == std::get<0>(person) &&
                       std::get<1>(p) == std::get<1>(person);
            });
        EXPECT_TRUE(fromSource) << "name and title of the first chart";
    }

    // One Ctrl+Z takes the three boxes away, and the new field with them.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(drawing(intoReport, boxes).isEmpty()) << "the paste undone as one step\n"
                                                       << reportText(intoReport).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(intoReport, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=0"));
                 }).isEmpty())
        << reportText(intoReport).toStdString();
    EXPECT_EQ(readChart(into, QStringLiteral("Office")).fieldNames, before.fieldNames)
        << "the field goes with the boxes";
}

} // namespace kvx::test::PasteFieldsWindowTest
