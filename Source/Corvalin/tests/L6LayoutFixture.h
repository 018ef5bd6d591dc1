#pragma once

// A project for box-layout tests, with helpers that shape a version 6 layout, merge its cells,
// list what an iterator hands out and feed stored records to a layout.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Project/Project.h"
#include "FieldTestSupport.h"
#include "L6RecordTree.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace kvx::test::L6LayoutSupport {

using fuzz_support::StoredRecord;

class L6LayoutFixture : public ::testing::Test
{
protected:
    void SetUp() override { project = AttachedProject(); }
    void TearDown() override
    {
        project->ClearHistory(true, true);
        project->Detach();
    }

    /// A new layout of the project, not attached: parentless, so in edit mode.
    XPtr<CL6Root> NewRoot()
    {
        XPtr<CDataUnknown> made;
        EXPECT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1), &made));
        return XPtr<CL6Root>(dynamic_cast<CL6Root *>(made.Get()));
    }
    CFieldDef *NewField(const char16_t *name, std::int32_t schema = 0x101)
    {
        CFieldDef *field = field_test_support::NewFieldDef(*project, schema);
        if (field) {
            CDoingScope step(project.Get());
            field->SetFieldValue(CDataTNamed::nameTag, name, 0);
        }
        return field;
    }
    static void Shape(CL6Root &root, int above, int below, int rows, int columns)
    {
        XPropAuto<CL6BoxLayoutStyleProp> style(0xF0);
        style.m_firstExtraRows = above;
        style.m_secondExtraRows = below;
        style.m_rowCount = rows;
        style.m_columnCount = columns;
        root.SetProp(&style);
    }
    static std::pair<int, int> Spans(CL6Root &root, int row, int column)
    {
        CL6Cell *cell = root.CellAt(row, column);
        return cell ? std::pair{cell->ColumnSpan(), cell->RowSpan()} : std::pair{-1, -1};
    }
    static void Merge(CL6Root &root, int row, int column, int columns, int rows)
    {
        XPropAuto<CL6CellStyleProp> spans(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
        spans.m_columnSpan = columns;
        spans.m_rowSpan = rows;
        root.CellAt(row, column)->SetProp(&spans);
    }
    static std::vector<XObj *> Listed(XIterator *list)
    {
        std::vector<XObj *> out;
        if (!list)
            return out;
        list->xiRestart();
        for (XPtr<XObj> entry; list->Next(entry);)
            out.push_back(entry.Get());
        return out;
    }
    static XObj *AsObj(CDataUnknown *object) { return static_cast<XObject *>(object); }
    XPtr<kvxl6::ILSItem> Key(CL6Root &root, int key)
    {
        XPtr<kvxl6::ILSItem> item;
        root.GetItemByKey(key, &item);
        return item;
    }
    static StoredRecord Ints(int tag, std::vector<std::int32_t> values, int count = -1)
    {
        return {tag, count < 0 ? static_cast<int>(values.size()) : count,
                QByteArray(reinterpret_cast<const char *>(values.data()),
                           static_cast<qsizetype>(values.size() * sizeof(std::int32_t)))};
    }
    void Feed(CDataUnknown &object, const std::vector<StoredRecord> &records)
    {
        ReadL6Tree(*project, object, {object.GetClassId(), object.GetId(), records, {}});
    }

    XPtr<CProject> project;
};

} // namespace kvx::test::L6LayoutSupport
