// Feeds arbitrary people sections to the chart document's first pass twice: under the whole
// installed schema, and under the reader's checker of the people beside the schema that leaves
// the people to it. Invariant: the two verdicts are the same (well-formed or not, valid or
// not); a refusal by the checker comes with a message. The input is the people section, put
// where a chart document holds it; its first byte chooses the encoding declared (UTF-8 or
// windows-1252, which the reader decodes itself).

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Marquelle/Reader/ZtmlReader.h"
#include "Marquelle/tests/PeopleCheckSupport.h"

#include <QtCore/QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    static const ZTML::test::PeopleSchemas schemas(ZTML::CReader::installedSchemaPath());
    ZT_FUZZ_REQUIRE(schemas.loaded());
    const QByteArray encoding =
        data[0] & 1 ? QByteArrayLiteral("windows-1252") : QByteArrayLiteral("UTF-8");
    const QByteArray people(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const ZTML::test::PeopleJudgement judgement =
        ZTML::test::JudgePeople(ZTML::test::DocumentWithPeople(people, encoding), schemas);
    ZT_FUZZ_REQUIRE(judgement.bySchema == judgement.byChecker);
    ZT_FUZZ_REQUIRE(judgement.verdict != zt::platform::XmlSectionChecker::Verdict::NotValid ||
                    !judgement.error.isEmpty());
    return 0;
}
