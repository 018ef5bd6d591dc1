#pragma once

// A project saved as a viewer file and read into a new project, as a user's save and reopen
// does: the way the tracking tests look at what survives a file.

#include "BytesSource.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "ObjectStreamFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::object_stream {

inline XPtr<CProject> ReopenedThroughViewerFile(Host &host, CProject &project)
{
    KeepingSink sink;
    XPtr<QY5::CWriter> writer;
    writer.Assign(new QY5::CWriter(&sink, 0));
    EXPECT_EQ(writer->WriteProject(&project), 0);
    XPtr<CProject> copy = NewProject(host, false);
    BytesSource source(sink.bytes);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 1024));
    XPtr<QY5::CReader> reader;
    reader.Assign(new QY5::CReader(filter.Get()));
    EXPECT_EQ(reader->Read(copy.Get()), 0);
    return copy;
}

} // namespace kvx::test::object_stream
