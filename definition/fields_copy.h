#pragma once

#include "label_fields.h"
#include "memory_fields.h"

namespace kalvor {

// Every value of `fields` in memory, with the same limits, alignment and
// showing page, so that work on the copy leaves the original untouched.
MemoryFields copyFields(const LabelFields& fields);

}  // namespace kalvor
