#pragma once
// The people section of a chart document judged twice: by the whole installed schema, as the
// first pass of the read streams it, and by the reader's checker of the people beside the
// schema that leaves the people to it, as the read judges it now. Shared by the tests and the
// differential fuzz harness.

#include "Marquelle/Reader/PeopleChecker.h"
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"
#include "Platform/Xml/XmlSectionReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

namespace ZTML::test {

/// A chart document (every other section empty, as the schema allows) whose people section is
/// `people`, in `encoding`.
inline QByteArray DocumentWithPeople(const QByteArray &people,
                                     const QByteArray &encoding = QByteArrayLiteral("UTF-8"))
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding +
           "\"?>\n<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters/>"
           "<ztml:fieldDefs/><ztml:hierarchy/>\n" +
           people +
           "\n<ztml:titles/><ztml:layouts/><ztml:styles><ztml:files/><ztml:backgrounds/>"
           "<ztml:photos/><ztml:shadows/><ztml:arrows/><ztml:lines/><ztml:boxes/><ztml:fonts/>"
           "<ztml:texts/><ztml:spaces/><ztml:branches/><ztml:prints/><ztml:charts/>"
           "<ztml:amounts/></ztml:styles></ztml:chart>\n";
}

/// The installed schema whole, and with the people's type left unchecked.
struct PeopleSchemas
{
    std::unique_ptr<zt::platform::XmlSchema> whole;
    std::unique_ptr<zt::platform::XmlSchema> withoutPeople;

    explicit PeopleSchemas(const QString &path)
        : whole(zt::platform::XmlSchema::load(path))
        , withoutPeople(zt::platform::XmlSchema::loadWithTypeUnchecked(path, "peopleSection"))
    {}
    bool loaded() const { return whole && withoutPeople; }
};

struct PeopleJudgement
{
    zt::platform::XmlSectionReader::Outcome bySchema =
        zt::platform::XmlSectionReader::Outcome::NotWellFormed;
    zt::platform::XmlSectionReader::Outcome byChecker =
        zt::platform::XmlSectionReader::Outcome::NotWellFormed;
    /// The checker's own verdict, and the first error of the checked pass.
    zt::platform::XmlSectionChecker::Verdict verdict =
        zt::platform::XmlSectionChecker::Verdict::Valid;
    QString error;
};

/// `document` read by the first pass under the whole schema, and under the checker.
inline PeopleJudgement JudgePeople(const QByteArray &document, const PeopleSchemas &schemas)
{
    using zt::platform::XmlSectionReader;
    PeopleJudgement judgement;
    XmlSectionReader::parseWithoutSection(document, schemas.whole.get(), "people",
                                          judgement.bySchema);
    ZT4::CPeopleChecker checker;
    const zt::platform::XmlSectionCheck check{schemas.withoutPeople.get(), &checker};
    XmlSectionReader::parseWithoutSection(document, schemas.whole.get(), "people",
                                          judgement.byChecker, &judgement.error, nullptr, &check);
    judgement.verdict = checker.verdict();
    return judgement;
}

} // namespace ZTML::test
