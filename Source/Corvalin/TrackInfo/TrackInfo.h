#pragma once

// nmTrack::CTrackInfo: the description of one tracked change, built once from the change map
// of its item (what the item's doings changed) and read by the change-review panels: the box,
// person or field value the change is about, the values before and now, the managers before
// and now, and a readable description (IHumanInfo) of each box or person involved. It never
// changes the model; only its cache of descriptions changes after it is built.

#include "Smorvale/Model/XTrackInfo.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kvx {
class CChangeMap;
class CDataUnknown;
class CFieldVal;
class CPerson;
class CPosition;
class CTracking;
} // namespace kvx

namespace nmTrack {

class CTrackInfo : public kvx::CObj,
                   public ICaster,
                   public IEditInfo,
                   public IAddInfo,
                   public IDelInfo,
                   public IMoveInfo,
                   public IAssignInfo
{
public:
    /// Keys of the objects a record keeps.
    enum EInfoObject : int {
        ioBox = 0,
        ioPerson = 1,
        ioManager = 2, ///< never stored: the current effective manager of the box
        ioOldManager = 3,
        ioAssignedBox = 4,
        ioVacatedBox = 5,
        ioFieldValue = 6,
    };
    /// Keys of the values a record keeps.
    enum EInfoValue : int {
        ivOldEnteredText = 0,
        ivEnteredText = 1, ///< never stored: read live
        ivOldValue = 2,
        ivValue = 3, ///< never stored: read live
    };
    /// The roles of the readable descriptions.
    enum EInfoRole : int {
        irSubject = 0,
        irManager = 1,
        irOldManager = 2,
        irAssignedBox = 3,
        irVacatedBox = 4,
    };

    /// An empty record of the project of `tracking` (not counted: the tracking outlives the
    /// items that hand records out).
    explicit CTrackInfo(kvx::CTracking *tracking);
    ~CTrackInfo() override;
    /// Collects what the change of kind word `flags` did from `changes`, in map order.
    void Build(std::uint16_t flags, const kvx::CChangeMap &changes);

    // ICaster
    IEditInfo *AsEditInfo() override { return this; }
    IAddInfo *AsAddInfo() override { return nullptr; }
    IDelInfo *AsDelInfo() override { return nullptr; }
    IMoveInfo *AsMoveInfo() override { return this; }
    IAssignInfo *AsAssignInfo() override { return nullptr; }

    // IInfoBase
    bool GetManagerInfo(XPtr<IHumanInfo> *out) override;
    bool GetOldManagerInfo(XPtr<IHumanInfo> *out) override;
    bool GetSubjectInfo(XPtr<IHumanInfo> *out) override;
    int GetAssignmentBoxInfo(XPtr<IHumanInfo> *out) override;
    bool GetFieldValue(XPtr<kvx::XChFieldVal> *out) override;
    bool HasOldEnteredText() override;
    bool GetOldEnteredText(QString &out) override;
    bool GetEnteredText(QString &out) override;

    // IEditInfo
    bool GetOldValue(kvx::XVariant &out) override;
    bool GetOldValueText(QString &out) override;
    bool GetNewValue(kvx::XVariant &out) override;
    bool GetNewValueText(QString &out) override;

    /// The person and the box a role describes; false when it has neither.
    virtual bool GetRoleObjects(int role, XPtr<kvx::CPerson> *person, XPtr<kvx::CPosition> *box);
    /// A new description of `person` and `box` for `role` into `out`.
    virtual bool MakeDescription(XPtr<IHumanInfo> *out, int role, kvx::CPerson *person,
                                 kvx::CPosition *box);
    /// Whether `cached` still describes `person` and `box` for `role`.
    virtual bool IsDescriptionCurrent(IHumanInfo *cached, int role, kvx::CPerson *person,
                                      kvx::CPosition *box);

    /// The first box kept under `key` (ioBox, ioOldManager, ioAssignedBox, ioVacatedBox); for
    /// ioManager the effective manager of the box's parent box. Null when none. No reference
    /// added.
    kvx::CPosition *BoxOf(int key) const;
    /// The first person kept (ioPerson); null when none. No reference added.
    kvx::CPerson *Person() const;
    /// The first field value kept (ioFieldValue); null when none. No reference added.
    kvx::CFieldVal *FieldValue() const;
    /// The value of `key` (see EInfoValue); false when there is none.
    bool GetValue(int key, kvx::XVariant &out) const;

protected:
    /// MakeDescription and IsDescriptionCurrent with the link flag: with it a box is described
    /// with its person and a deleted object with the person that left it.
    bool makeDescription(XPtr<IHumanInfo> *out, kvx::CPerson *person, kvx::CPosition *box,
                         bool link);
    bool isDescriptionCurrent(IHumanInfo *cached, kvx::CPerson *person, kvx::CPosition *box,
                              bool link);

private:
    struct SEntry;
    /// Keeps `box` under `key` (a box key), `person` as a person, `value` as a field value;
    /// null ones too, each in the order it came (the first of a key answers).
    void pushBox(int key, kvx::CPosition *box);
    void pushPerson(kvx::CPerson *person);
    void pushFieldValue(kvx::CFieldVal *value);
    bool holdsFieldValue(const kvx::CFieldVal *value) const;
    void onEdit(const SEntry &entry);
    void onAdd(const SEntry &entry);
    void onMove(const SEntry &entry);
    void onDelete(const SEntry &entry);
    void onAssign(const SEntry &entry);
    /// The box with that object id among the objects the tracking follows; null when none.
    kvx::CPosition *findHashedPosition(long id) const;
    bool describe(int role, XPtr<IHumanInfo> *out);
    bool valueText(int key, QString &out);

    kvx::CTracking *m_tracking;
    std::vector<std::pair<int, XPtr<kvx::CPosition>>> m_boxes;
    std::vector<XPtr<kvx::CPerson>> m_persons;
    std::vector<XPtr<kvx::CFieldVal>> m_fieldValues;
    std::vector<std::pair<int, kvx::XVariant>> m_values;
    std::map<int, XPtr<IHumanInfo>> m_descriptions;
};

} // namespace nmTrack
