// Writes the stand-in data folder: every picture, sound, font picture and island data file the
// program reads, generated here and the same on every run.
//
//   quillory-datagen <output folder> [--small] [--labels] [--preview <folder>]
//
// <output folder>  receives images/, sounds/ and assets/
// --small          only the fonts, the island's data files, a few pictures and a few sounds
// --labels         draws each picture's id and frame numbers over it
// --preview DIR    also writes island.png (the painting) and zones.png (the map) for people

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/datagen/datagen_assets.h"
#include "tools/datagen/datagen_canvas.h"
#include "tools/datagen/datagen_island.h"
#include "tools/datagen/datagen_output.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr, "quillory-datagen: %s\n", why);
    std::fprintf(stderr,
                 "usage: quillory-datagen <output folder> [--small] [--labels] [--preview DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string outDir, previewDir;
    bool small = false, labels = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--small") {
            small = true;
        } else if (arg == "--labels") {
            labels = true;
        } else if (arg == "--preview" && i + 1 < argc) {
            previewDir = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage(("unknown option " + arg).c_str());
        } else if (outDir.empty()) {
            outDir = arg;
        } else {
            return Usage("more than one output folder");
        }
    }
    if (outDir.empty()) return Usage("no output folder");

    const auto start = std::chrono::steady_clock::now();
    datagen::Output out(outDir, small);
    if (!out.Prepare()) return 1;
    if (!previewDir.empty() && !datagen::MakeFolders(previewDir)) {
        std::fprintf(stderr, "quillory-datagen: cannot create %s\n", previewDir.c_str());
        return 1;
    }
    out.SetPreviewDir(previewDir);
    out.SetLabels(labels);

    // The stages write disjoint files, so they run side by side.
    std::vector<std::thread> stages;
    stages.emplace_back([&] { datagen::WriteIslandData(out, previewDir); });
    stages.emplace_back([&] { datagen::WriteSounds(out); });
    stages.emplace_back([&] { datagen::WritePictures(out); });
    stages.emplace_back([&] { datagen::WriteFrontEndPictures(out); });
    stages.emplace_back([&] { datagen::WriteFonts(out); });
    for (std::thread& t : stages)
        t.join();

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (out.Failures() > 0) {
        std::fprintf(stderr, "quillory-datagen: %d files could not be written\n", out.Failures());
        return 1;
    }
    std::printf("quillory-datagen: %d files in %s (%s) in %.1f s\n", out.Written(), outDir.c_str(),
                small ? "small" : "full", seconds);
    return 0;
}
