#pragma once

#include <memory>

#include "spooler_backend.h"

namespace kalvor {

// The spooler of the platform this program was built for.
std::unique_ptr<SpoolerBackend> makeSystemSpooler();

}  // namespace kalvor
