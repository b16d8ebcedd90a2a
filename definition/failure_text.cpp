#include "failure_text.h"

#include <filesystem>
#include <new>
#include <stdexcept>

#include "file_problem.h"
#include "quoted_text.h"

namespace kalvor {

std::string failureText(const std::exception& failure) {
    try {
        if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
            return "memori tidak cukup";
        }
        if (dynamic_cast<const std::length_error*>(&failure) != nullptr) {
            return "data terlalu besar untuk memori";
        }
        if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&failure)) {
            return "file " + quotedPath(file->path1()) +
                   " tidak dapat dipakai: " + fileProblem(file->path1(), file->code());
        }
        return failure.what();
    } catch (...) {
        return "memori tidak cukup";  // only making the text itself can fail
    }
}

}  // namespace kalvor
