#pragma once

// What the designs ask of the version-6 box layouts when a criteria, field definition or
// profile that a position style (kind 51) may refer to changes or goes: the layouts know what
// in them refers to the object and which field lays out where. Until the layout library
// installs its updater, designs keep their position styles as they are.

namespace kvx {

class CDataUnknown;
class XProperty;

class IConditionalStyleUpdater
{
public:
    /// Updates `style` (a kind-51 property) for `object`, which was deleted or changed; answers
    /// the members it changed. `*fieldId` receives the id of a field definition whose look the
    /// object's field should take, or -1.
    virtual int Update(XProperty &style, CDataUnknown *object, bool deleted, int *fieldId) = 0;
    /// The field definition the layout held by `style` shows in place of `fieldId`; -1 when none.
    virtual int MapFieldId(const XProperty &style, int fieldId) = 0;

protected:
    ~IConditionalStyleUpdater() = default;
};

/// Installs the updater the designs use (null: none); answers the one installed before.
IConditionalStyleUpdater *InstallConditionalStyleUpdater(IConditionalStyleUpdater *updater);
/// The updater installed; null when none.
IConditionalStyleUpdater *ConditionalStyleUpdater();

} // namespace kvx
