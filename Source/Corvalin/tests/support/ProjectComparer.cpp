#include "ProjectComparer.h"

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvx::test {

namespace {

class CRecordingStorage final : public XStorage
{
public:
    explicit CRecordingStorage(CProjectRecording &recording)
        : m_recording(recording)
    {}
    bool BeginObject(int classId, int id, bool nested) override
    {
        if (nested)
            m_recording.events.push_back({CProjectRecording::EKind::Begin, classId, id, 0, 0, {}});
        return true;
    }
    void WriteField(int tag, const void *data, int count) override
    {
        if (tag == endOfAttributesTag)
            return;
        const int type = AttrTypeOf(tag);
        int size = AttrElementSize(type);
        if (AttrIsCounted(type)) {
            if (type == atText && count == 0 && data) {
                const auto *text = static_cast<const char16_t *>(data);
                while (text[count])
                    ++count;
            }
            size *= count;
        }
        m_recording.events.push_back(
            {CProjectRecording::EKind::Field, 0, 0, tag, AttrIsCounted(type) ? count : 1,
             data ? QByteArray(static_cast<const char *>(data), size) : QByteArray()});
    }
    void EndObject(int classId, int id, bool nested) override
    {
        if (nested)
            m_recording.events.push_back({CProjectRecording::EKind::End, classId, id, 0, 0, {}});
    }

private:
    CProjectRecording &m_recording;
};

bool comparerSameReals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype at = 0; at + 8 <= a.size(); at += 8) {
        double x = 0;
        double y = 0;
        std::memcpy(&x, a.constData() + at, 8);
        std::memcpy(&y, b.constData() + at, 8);
        if (!(std::fabs(x - y) <= 1e-6 * std::max(1.0, std::fabs(x))) &&
            std::memcmp(&x, &y, 8) != 0)
            return false;
    }
    return true;
}

std::string comparerPathOf(const std::vector<std::pair<int, int>> &path)
{
    std::string text;
    for (const auto &[classId, id] : path)
        text += (text.empty() ? "" : "/") + std::to_string(classId) + ":" + std::to_string(id);
    return text.empty() ? "(outside any object)" : text;
}

} // namespace

CProjectRecording CProjectRecording::Take(CProject &project)
{
    CProjectRecording recording;
    CRecordingStorage storage(recording);
    CStdMarkedOverseer overseer(&project);
    XPtr<QY5::CSaveStorage> walk;
    walk.Assign(new QY5::CSaveStorage(&storage, &overseer, QY5::CStreamTarget()));
    walk->Save(&recording.saveError);
    return recording;
}

CProjectRecording CComparerDrops::Apply(const CProjectRecording &recording) const
{
    using EKind = CProjectRecording::EKind;
    CProjectRecording out;
    out.saveError = recording.saveError;
    std::vector<int> classes;
    for (const CProjectRecording::Event &event : recording.events) {
        if (event.kind == EKind::Begin)
            classes.push_back(event.classId);
        else if (event.kind == EKind::End && !classes.empty())
            classes.pop_back();
        if (event.kind == EKind::Field) {
            const int owner = classes.empty() ? 0 : classes.back();
            if (std::find(fields.begin(), fields.end(), std::make_pair(owner, event.tag)) !=
                fields.end())
                continue;
        }
        out.events.push_back(event);
    }
    return out;
}

std::vector<std::string> CProjectComparer::Differences(CProject &first, CProject &second,
                                                       const CComparerDrops &drops, int limit)
{
    return Differences(drops.Apply(CProjectRecording::Take(first)),
                       drops.Apply(CProjectRecording::Take(second)), limit);
}

std::vector<std::string> CProjectComparer::Differences(CProject &first, CProject &second,
                                                       int limit)
{
    return Differences(CProjectRecording::Take(first), CProjectRecording::Take(second), limit);
}

std::vector<std::string> CProjectComparer::Differences(const CProjectRecording &first,
                                                       const CProjectRecording &second,
                                                       int limit)
{
    using EKind = CProjectRecording::EKind;
    std::vector<std::string> out;
    if (first.saveError != 0 || second.saveError != 0)
        out.push_back("the save walk failed: " + std::to_string(first.saveError) + " and " +
                      std::to_string(second.saveError));
    std::vector<std::pair<int, int>> path;
    std::size_t a = 0;
    std::size_t b = 0;
    const auto &x = first.events;
    const auto &y = second.events;
    // Walks both in step; on a difference inside an object's properties or children, the rest
    // of that object is passed over on both sides and the comparison goes on after it.
    auto skipObject = [](const std::vector<CProjectRecording::Event> &events, std::size_t &at) {
        int depth = 0;
        for (; at < events.size(); ++at) {
            if (events[at].kind == EKind::Begin)
                ++depth;
            else if (events[at].kind == EKind::End && depth-- == 0)
                return; // at the End of the object being skipped
        }
    };
    while ((a < x.size() || b < y.size()) && int(out.size()) < limit) {
        if (a >= x.size() || b >= y.size()) {
            out.push_back(comparerPathOf(path) + ": one project ends before the other");
            break;
        }
        const auto &e = x[a];
        const auto &f = y[b];
        if (e.kind != f.kind || (e.kind != EKind::Field && (e.classId != f.classId || e.id != f.id))) {
            auto describe = [](const CProjectRecording::Event &event) {
                switch (event.kind) {
                case EKind::Begin:
                    return "the child " + std::to_string(event.classId) + ":" + std::to_string(event.id);
                case EKind::Field:
                    return "the field " + std::to_string(event.tag);
                default:
                    return std::string("the end of the object");
                }
            };
            out.push_back(comparerPathOf(path) + ": " + describe(e) + " in the first project, " +
                          describe(f) + " in the second");
            if (path.empty())
                break;
            skipObject(x, a);
            skipObject(y, b);
            continue; // the End events of the object follow
        }
        if (e.kind == EKind::Begin) {
            path.emplace_back(e.classId, e.id);
        } else if (e.kind == EKind::End) {
            if (!path.empty())
                path.pop_back();
        } else if (e.tag != f.tag || e.count != f.count ||
                   (e.data != f.data &&
                    !((AttrTypeOf(e.tag) == atDouble || AttrTypeOf(e.tag) == atDoubles) &&
                      comparerSameReals(e.data, f.data)))) {
            out.push_back(comparerPathOf(path) + ": the field " + std::to_string(e.tag) +
                          (e.tag != f.tag ? " against the field " + std::to_string(f.tag)
                                          : " differs (" + e.data.toHex().toStdString() +
                                                " against " + f.data.toHex().toStdString() + ")"));
        }
        ++a;
        ++b;
    }
    return out;
}

} // namespace kvx::test
