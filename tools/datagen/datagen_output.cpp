/*
 * Writes finished bytes and canvases to disk and counts successes and failures in two atomics,
 * because the stages call one Output from several threads at once. Prepare has to succeed first,
 * as it makes the three folders that the paths lead into. RunJobs is built on RunOnWorkers, which
 * returns after its threads have joined, so work may capture the caller's locals by reference.
 */
#include "tools/datagen/datagen_output.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <thread>

namespace datagen {

bool Output::Prepare() {
    for (const char* sub : {"/images", "/sounds", "/assets"}) {
        if (!MakeFolders(root_ + sub)) {
            std::fprintf(stderr, "quillory-datagen: cannot create %s%s\n", root_.c_str(), sub);
            return false;
        }
    }
    return true;
}

void Output::Bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    Count(WriteFileAtomic(path, bytes), path);
}

void Output::Picture(const std::string& path, const Canvas& canvas) {
    Count(IsPngName(path) ? WritePng(path, canvas, true) : WriteJpeg(path, canvas, 88), path);
}

void Output::Count(bool ok, const std::string& path) {
    if (ok) {
        ++written_;
    } else {
        ++failures_;
        std::fprintf(stderr, "quillory-datagen: cannot write %s\n", path.c_str());
    }
}

bool IsPngName(const std::string& name) {
    if (name.size() < 3) return false;
    const size_t n = name.size();
    return std::tolower(static_cast<unsigned char>(name[n - 3])) == 'p' &&
           std::tolower(static_cast<unsigned char>(name[n - 2])) == 'n' &&
           std::tolower(static_cast<unsigned char>(name[n - 1])) == 'g';
}

void RunOnWorkers(const std::function<void()>& work) {
    // hardware_concurrency may return 0 when the count is unknown, and the lower bound then still
    // gives one worker.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < n; ++k)
        workers.emplace_back(work);
    for (std::thread& t : workers)
        t.join();
}

void RunJobs(size_t count, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next{0};
    RunOnWorkers([&] {
        // The atomic next++ gives each index to one worker.
        for (size_t i = next++; i < count; i = next++)
            job(i);
    });
}

} // namespace datagen
