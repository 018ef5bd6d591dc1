#pragma once

// A generated organisation for the down-level field-value tests, its body written down-level
// and read back, with helpers that compare bodies without their attribute lists, read the
// attributes of a list and find a box's path in its branch.

#include "ChartFileFixture.h"
#include "ChartRecordSink.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XLayout5.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::DownLevelFieldValuesFixture {

using namespace chart_file;

/// The records of a body with the inside of the font groups left out (a new look may add a
/// font) and the attribute lists inside the boxes' field groups counted and left out.
inline std::vector<CWalked> comparable(const QByteArray &bytes, int &lists)
{
    std::vector<CWalked> out;
    std::vector<std::uint16_t> open;
    lists = 0;
    int skipping = 0;
    for (const CWalked &record : walk(bytes)) {
        const bool marker = record.data.isEmpty() && record.tag >= 0x4000;
        if (skipping > 0) {
            if (marker)
                skipping += record.tag < 0x6000 ? 1 : -1;
            continue;
        }
        const bool inFields = !open.empty() && (open.back() == 0x4008 || open.back() == 0x4017);
        const bool inFonts = !open.empty() && (open.back() == 0x400B || open.back() == 0x4019);
        if (marker && record.tag == 0x4010 && inFields) {
            ++lists;
            skipping = 1;
            continue;
        }
        if (marker && record.tag >= 0x6000 && !open.empty())
            open.pop_back();
        else if (marker)
            open.push_back(record.tag);
        if (!inFonts)
            out.push_back(record);
    }
    return out;
}

/// The attribute records (id, value, run position) of the first list among `records`.
inline std::vector<std::vector<std::uint32_t>> attributesOf(const std::vector<CWalked> &records)
{
    std::vector<std::vector<std::uint32_t>> out;
    bool inside = false;
    for (const CWalked &record : records) {
        if (record.tag == 0x4010) {
            inside = true;
        } else if (record.tag == 0x6010) {
            break;
        } else if (inside && record.tag == 0x61 && record.data.size() >= 8) {
            out.push_back({wordAt(record.data, 0), longAt(record.data, 2), wordAt(record.data, 6)});
        }
    }
    return out;
}

/// The child indexes from `from` down to `to`; false when `to` is not in `from`'s branch.
inline bool pathTo(CPosition *from, CPosition *to, std::vector<std::size_t> &path)
{
    if (!from)
        return false;
    if (from == to)
        return true;
    for (std::size_t i = 0; i < from->Children().size(); ++i) {
        path.push_back(i);
        if (pathTo(from->Children()[i].Get(), to, path))
            return true;
        path.pop_back();
    }
    return false;
}

class DownLevelFieldValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(project);
        // Boxes bound to persons, so that they show values.
        generator = std::make_unique<COrgGenerator>(*project, 6);
        generator->SetWithPersons(true);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&main));
        subChart = dynamic_cast<CSubChart *>(main.Get());
        ASSERT_NE(subChart, nullptr);
        box = generator->Boxes().front();
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }

    /// The body of the generated chart; `index` gets the field-list entry of `field`.
    QByteArray body(XObj *field = nullptr, int *index = nullptr)
    {
        XPtr<KeepingFilter> sink = NewFilter();
        ZTX::CRecordStream records(sink.Get());
        ZTX::CDownLevelWriter writer(records, *project, *subChart);
        writer.WriteDownLevelBody();
        EXPECT_TRUE(records.Holds());
        if (field && index)
            *index = writer.GetFieldIndex(field);
        return sink->bytes;
    }
    /// The records after field number `index` in the box's field group, up to the next.
    std::vector<CWalked> entryOf(const QByteArray &bytes, int index)
    {
        const std::vector<CWalked> walked = walk(bytes);
        std::size_t at = 0;
        while (at < walked.size() && !(walked[at].tag == 0x50 && wordAt(walked[at].data, 0) == 1))
            ++at;
        while (at < walked.size() && walked[at].tag != 0x4008)
            ++at;
        while (at < walked.size() &&
               !(walked[at].tag == 0x11 && wordAt(walked[at].data, 0) == index))
            ++at;
        std::vector<CWalked> out;
        for (++at; at < walked.size() && walked[at].tag != 0x11 && walked[at].tag != 0x6008; ++at)
            out.push_back(walked[at]);
        return out;
    }

    /// The first field of the written list whose value the box shows as a text.
    XChFieldDef *textField()
    {
        XPtr<XIterator> all;
        project->GetFieldDefs(&all);
        XPtr<XObj> next;
        while (all && all->Next(next)) {
            auto *field = dynamic_cast<XChFieldDef *>(next.Get());
            XVariant scratch;
            const XVariant *stored =
                field ? box_field_value::StoredValueOf(box, field, scratch) : nullptr;
            if (stored && stored->GetKind() == xvText && !stored->GetText().isEmpty())
                return field;
        }
        return nullptr;
    }
    /// `box`'s format of `field`: a stand-in while it keeps the design's look.
    CFieldFmt *formatOf(CPosition &of, XChFieldDef &field)
    {
        held.Release();
        if (!of.FindField(int(field.GetId()), &held) || !held)
            return nullptr;
        return dynamic_cast<CFieldFmt *>(held->AsDataUnknown());
    }

    /// A new field definition of `schema` (its low byte the field type).
    XChFieldDef *newField(std::int32_t schema)
    {
        XPtr<XChFieldDef> made;
        if (project->NewFieldDef(&made, -1) == -1 || !made)
            return nullptr;
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
        style.m_schema = schema;
        project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &style));
        return made.Get(); // held by the project
    }
    /// The box's value of `field` set to `value` by the value command.
    void setValue(CPosition &of, XChFieldDef &field, const XVariant &value)
    {
        CFieldVal *target = box_field_value::ValueOf(&of, &field);
        ASSERT_NE(target, nullptr);
        project->ExecuteCommand(XCommand::ForVariant(static_cast<XObj *>(target), value));
    }

    Host host;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    CSubChart *subChart = nullptr;
    CPosition *box = nullptr;
    XPtr<XObj> held;
};

} // namespace kvx::test::DownLevelFieldValuesFixture
