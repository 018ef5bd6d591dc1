// Taking a project apart: the pass that marks every object new first.

#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XAction.h"

namespace kvx {

// Sets the "new" bit of every object it is applied to: an object deleted with that bit keeps
// no list of its holders.
class CFinalMark final : public XDataAction
{
public:
    void Apply(CDataUnknown *object) override
    {
        if (object)
            object->setStateBits(dsNew);
    }
};

void CProject::markFinal()
{
    CFinalMark mark;
    forAllData(mark);
}

} // namespace kvx
