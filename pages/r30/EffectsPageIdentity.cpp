/*
 * Cross-checks a control row against the parameter id table, testing the index range first so that
 * the lookup stays in bounds.
 */
#include "pages/r30/EffectsPageIdentity.h"

#include "parameters/ParameterTable.h"

#include <stdexcept>

namespace tarvelo::ui::r30
{
void verifyControlIdentity (const geometry::ControlNode& row)
{
    if (row.controlIndex >= state::kParameterIds.size() || state::kParameterIds[row.controlIndex] != row.parameterId)
        throw std::logic_error ("R30 control registry identity differs from frozen Ost binding");
}
} // namespace tarvelo::ui::r30
