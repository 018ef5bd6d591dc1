#pragma once

// XSaveChoice: what a save writes. The chart-file writer asks it for the object to save, which
// classes and extra objects go with it, its options, and whether the writer's complaints and
// the prepared copy are accepted. A whole project answers for itself; a saved selection offers
// its own choice.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XIterator;

class XSaveChoice : public virtual XObj
{
public:
    /// The writer found save errors (`errors` lists them): true lets the save go on.
    virtual bool solveErrors(XIterator *errors) = 0;
    /// The model object to save (not counted).
    virtual XObj *getTopChoice() = 0;
    /// The level handed to the copy machinery that prepares the save.
    virtual long getTopLevel() = 0;
    /// True when objects of the class are saved; when `out` receives no iterator, all of them.
    virtual bool enumChoices(int classId, XPtr<XIterator> *out) = 0;
    /// Further objects to save into `out`; false when there are none.
    virtual bool enumExtraChoices(XPtr<XIterator> *out) = 0;
    /// The save options into `out` (may be null); false when the choice sets none.
    virtual bool enumFlags(int *out) = 0;
    /// False drops the project the save prepared.
    virtual bool acceptPrepared(XObj *prepared) = 0;
};

} // namespace kvx
