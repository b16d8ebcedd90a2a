#include "console_output.h"

namespace kalvor {

void useUtf8Console() {}

}  // namespace kalvor
