#include "job_file.h"

#include <QSaveFile>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include "definition/file_problem.h"
#include "definition/quoted_text.h"

namespace kalvor {

namespace {

// The system's reason for the call that just failed, in the program's words.
[[noreturn]] void fail(const std::filesystem::path& file, int error) {
    throw std::runtime_error("Pekerjaan cetak tidak dapat ditulis ke " + quotedPath(file) + ": " +
                             fileProblem(file, std::error_code(error, std::generic_category())));
}

}  // namespace

void writeJobFile(const std::filesystem::path& file, std::string_view bytes) {
    QSaveFile out(QString::fromStdU16String(file.u16string()));
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) {
        fail(file, errno);
    }
    errno = 0;
    const auto size = static_cast<qint64>(bytes.size());
    // Not committed, the temporary file is removed and the target stays.
    if (out.write(bytes.data(), size) != size || !out.commit()) {
        fail(file, errno);
    }
}

}  // namespace kalvor
