#include "job_file.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "definition/durable_file.h"
#include "definition/file_problem.h"
#include "definition/quoted_text.h"

namespace kalvor {

void writeJobFile(const std::filesystem::path& file, std::string_view bytes) {
    // The set-up files' writer: it replaces only a regular file (never a
    // device, a FIFO or a socket, also through a link) and reports the
    // failing call's own error, which a QSaveFile loses while cleaning up.
    try {
        replaceFile(file, bytes);
    } catch (const std::filesystem::filesystem_error& failure) {
        throw std::runtime_error("Pekerjaan cetak tidak dapat ditulis ke " + quotedPath(file) +
                                 ": " + fileProblem(file, failure.code()));
    }
}

}  // namespace kalvor
