// Serializer libraries loaded by the registry itself: a library that exports its module
// function adds its module (and stays loaded while the module lives); one that does not, or
// cannot be loaded, adds nothing.

#include "BytesSource.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Smorvale/Model/XDataReader.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

namespace kvx::test::SerializerLibraryTest {

/// Whether `registry` finds a reader for `bytes` by `code` and `extension`; the code found.
int readerCodeFor(CSerializer &registry, int code, const char16_t *extension, const char *bytes)
{
    BytesSource source{QByteArray(bytes)};
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, registry.MaxProbeLength()));
    XPtr<XDataReader> reader;
    return registry.FindReader(code, extension, filter.Get(), &reader) && reader ? code : -100;
}

TEST(SerializerLibrary, AnExportingLibraryAddsItsModule)
{
    CSerializer registry;
    registry.LoadModuleLibrary(ZT_TEST_SERIALIZER);
    ASSERT_EQ(registry.ModuleCount(), 1);
    EXPECT_EQ(registry.MaxProbeLength(), 96);
    EXPECT_EQ(readerCodeFor(registry, 0, u".ZTPL", ""), 8);
    EXPECT_EQ(readerCodeFor(registry, -1, nullptr, "ZTPLUGIN data"), 8);
    EXPECT_EQ(readerCodeFor(registry, -1, nullptr, "other data"), -100);

    registry.LoadModuleLibrary(ZT_TEST_SERIALIZER);
    EXPECT_EQ(registry.ModuleCount(), 2) << "each load adds a module";
}

TEST(SerializerLibrary, ALibraryWithoutTheFunctionOrThatCannotLoadAddsNothing)
{
    CSerializer registry;
    const char *names[] = {ZT_TEST_SERIALIZER_NO_EXPORT, "/no/such/libZtSerializer.so",
                           "libZtNoSuchSerializer.so", "", nullptr};
    for (const char *name : names) {
        SCOPED_TRACE(name ? name : "(null)");
        registry.LoadModuleLibrary(name);
        EXPECT_EQ(registry.ModuleCount(), 0);
    }
    EXPECT_EQ(readerCodeFor(registry, 8, nullptr, "ZTPLUGIN"), -100);
}

} // namespace kvx::test::SerializerLibraryTest
