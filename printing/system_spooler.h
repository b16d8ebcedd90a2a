#pragma once

#include <memory>

#include "spooler_backend.h"

namespace kalvor {

// The spooler of the platform this program was built for.
std::unique_ptr<SpoolerBackend> makeSystemSpooler();

// A back-end of its own for reading printer and job states beside the
// printer object's, with a short time limit where the platform has one.
std::unique_ptr<SpoolerBackend> makeStatusSpooler();

}  // namespace kalvor
