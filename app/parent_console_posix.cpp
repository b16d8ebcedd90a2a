#include "parent_console.h"

namespace kalvor {

void attachParentConsole() {}

}  // namespace kalvor
