// Folders of many small plan files in the run's folder, the input of the
// benchmarks that list plans or look them up by name. Each is made once per run
// and removed at exit.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "bench/bench_files.h"

namespace bench {

// How the files of a folder are laid out: the folder below the made one that
// holds them ("" for the made one itself) and the name of file i.
struct PlanFolderLayout {
    std::string tag;
    std::string subfolder;
    std::string (*fileName)(int i);
    // Seconds to wait after making the folder: a folder changed in the last
    // seconds is read again on every look-up, so name look-ups wait for it.
    int settleSeconds = 0;
};

class PlanFolder {
   public:
    PlanFolder(const PlanFolderLayout& layout, int count)
        : path_(benchfiles::RunFolder() / (layout.tag + "-" + std::to_string(count)))
    {
        const std::filesystem::path files = layout.subfolder.empty() ? path_ : path_ / layout.subfolder;
        std::filesystem::create_directories(files);
        for (int i = 0; i < count; ++i) std::ofstream(files / layout.fileName(i)) << "x";
        if (layout.settleSeconds > 0) std::this_thread::sleep_for(std::chrono::seconds(layout.settleSeconds));
    }
    ~PlanFolder() { std::filesystem::remove_all(path_); }
    PlanFolder(const PlanFolder&) = delete;
    PlanFolder& operator=(const PlanFolder&) = delete;

    std::string Path() const { return path_.string(); }

   private:
    std::filesystem::path path_;
};

// The folder of count files of that layout, made on the first call.
inline const PlanFolder& SharedPlanFolder(const PlanFolderLayout& layout, int count)
{
    static std::map<std::pair<std::string, int>, std::unique_ptr<PlanFolder>> folders;
    auto& folder = folders[{layout.tag, count}];
    if (!folder) folder = std::make_unique<PlanFolder>(layout, count);
    return *folder;
}

}  // namespace bench
