#include "Corvalin/FieldDefs/FieldPropIds.h"

#include "Smorvale/Model/XProperty.h"

#include <iterator>

namespace kvx {

namespace field_prop_ids {

constexpr int pictureFieldType = 5;
constexpr int pictureFieldKinds[] = {xpFieldValStyle, xpImageStyle, xpPictureShadow};
constexpr int otherFieldKinds[] = {xpFieldValStyle, xpTextStyle, xpTextShadow};
static_assert(std::size(pictureFieldKinds) == std::size(otherFieldKinds));

} // namespace field_prop_ids

int XGetFieldPropIds(const int **ids, int fieldType)
{
    namespace fp = field_prop_ids;
    const int *list =
        (fieldType & 0xff) == fp::pictureFieldType ? fp::pictureFieldKinds : fp::otherFieldKinds;
    if (ids)
        *ids = list;
    return static_cast<int>(std::size(fp::otherFieldKinds));
}

} // namespace kvx
