#pragma once

// A project for the tests of constants, criteria and expression groups: the real project with
// its built-in objects, and the few questions those tests ask of it.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "FormatRecords.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

namespace kvx::test {

inline XPtr<CProject> AnnotationProject()
{
    XPtr<CProject> project = CProject::MakeProject();
    EXPECT_TRUE(project->Attach());
    return project;
}

inline long AnnotationUndoSteps(CProject &project)
{
    XPtr<XIterator> steps;
    project.GetUndoSteps(&steps);
    return steps ? steps->Count() : 0;
}

/// What an object writes for a file version.
inline std::vector<FormatRecord> AnnotationRecords(CDataUnknown &object,
                                                   int version = currentFileVersion)
{
    FormatRecordSink sink(version);
    object.WriteFields(sink);
    return sink.records;
}

/// The tags of records, in order, without the end mark.
inline std::vector<int> AnnotationTags(const std::vector<FormatRecord> &records)
{
    std::vector<int> tags;
    for (const FormatRecord &record : records) {
        if (record.tag != endOfAttributesTag)
            tags.push_back(record.tag);
    }
    return tags;
}

/// Applies records to an object as one undo step of its project.
inline void ApplyAnnotationRecords(CProject &project, CDataUnknown &object,
                                   const std::vector<FormatRecord> &records)
{
    CDoingScope step(&project);
    for (const FormatRecord &record : records) {
        if (record.tag != endOfAttributesTag)
            object.SetFieldValue(record.tag, record.data.empty() ? nullptr : record.data.data(),
                                 record.count);
    }
}

} // namespace kvx::test
