#pragma once

// CProjectComparer: whether two projects hold the same objects. Each project is walked as the
// viewer save walks it (the standard overseer's mark pass, then the nested walk of the marked
// objects) into a recording storage; the two recordings are compared object by object,
// property by property and child by child. A difference names the object (its path of class
// and id from the project down) and the property (its tag), or the child that one side lacks.
// Eight-byte numbers of floating point may differ within the engine's tolerance.

#include <QByteArray>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvx {

class CProject;

namespace test {

/// One project as the save walk hands it out: begin, property and end events in walk order.
struct CProjectRecording
{
    enum class EKind : std::uint8_t { Begin, Field, End };
    struct Event
    {
        EKind kind;
        int classId; ///< Begin and End
        int id;      ///< Begin and End
        int tag;     ///< Field
        int count;   ///< Field
        QByteArray data;
    };
    std::vector<Event> events;
    int saveError = 0;

    static CProjectRecording Take(CProject &project);
};

/// What a comparison leaves out: the fields that differ by design between the projects, each
/// named by the class of the objects that hold it and its tag (the version dates a project
/// takes when it is read, the parts a file layout does not hold).
struct CComparerDrops
{
    std::vector<std::pair<int, int>> fields;

    /// `recording` without the dropped fields.
    CProjectRecording Apply(const CProjectRecording &recording) const;
};

class CProjectComparer
{
public:
    /// The differences between the projects, at most `limit` of them; none when they agree.
    static std::vector<std::string> Differences(CProject &first, CProject &second, int limit = 5);
    /// The differences outside what `drops` leaves out.
    static std::vector<std::string> Differences(CProject &first, CProject &second,
                                                const CComparerDrops &drops, int limit = 5);
    /// The same for two recordings.
    static std::vector<std::string> Differences(const CProjectRecording &first,
                                                const CProjectRecording &second, int limit = 5);
};

} // namespace test
} // namespace kvx
