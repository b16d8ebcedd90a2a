#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kalvor::test {

// A fresh folder of its own under the system's temp folder, removed with
// everything in it when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

// Exact bytes of a file; throws when it cannot be read.
std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// A file of tests/definition/fixtures.
std::string fixture(const std::string& name);

// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);

#ifndef _WIN32
// What `work` returns when run in a child process that has dropped to the
// unprivileged user nobody: root ignores file modes. Throws when the child
// could not drop or gave nothing back.
std::string asNobody(const std::function<std::string()>& work);
#endif

}  // namespace kalvor::test
