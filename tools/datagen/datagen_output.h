// The output folder and the generator's four stages, each writing its own files into it.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "tools/datagen/datagen_canvas.h"

namespace datagen {

class Output {
public:
    Output(std::string root, bool small) : root_(std::move(root)), small_(small) {}

    // Creates images/, sounds/ and assets/.
    bool Prepare();
    // The small profile: fonts, the island's data files, a few pictures and sounds.
    bool Small() const { return small_; }

    std::string ImagePath(const std::string& name) const { return root_ + "/images/" + name; }
    std::string SoundPath(const std::string& name) const { return root_ + "/sounds/" + name; }
    std::string AssetPath(const std::string& name) const { return root_ + "/assets/" + name; }

    // Each writes the file, counts it, and reports a failure on stderr.
    void Bytes(const std::string& path, const std::vector<uint8_t>& bytes);
    // PNG when the name ends in "png" (any case), JPEG otherwise, as the program loads them.
    void Picture(const std::string& path, const Canvas& canvas);
    void Count(bool ok, const std::string& path);

    // Draws ids and frame numbers over the pictures, for developers who look for one.
    void SetLabels(bool labels) { labels_ = labels; }
    bool Labels() const { return labels_; }

    // Where the stages also write pictures for people to look at; empty for none.
    void SetPreviewDir(std::string dir) { preview_ = std::move(dir); }
    const std::string& PreviewDir() const { return preview_; }

    int Written() const { return written_; }
    int Failures() const { return failures_; }

private:
    std::string root_;
    bool small_;
    bool labels_ = false;
    std::string preview_;
    std::atomic<int> written_{0};
    std::atomic<int> failures_{0};
};

// True when the name's last three characters are p, n, g in either case.
bool IsPngName(const std::string& name);

// cmap.dat, wpts.dat, anims.dat, animpts.dat, the island's tiles and overview picture; with a
// preview folder also the painting and the zone map for people to look at.
void WriteIslandData(Output& out, const std::string& previewDir);
// Every file of the sound bank and the five music tracks.
void WriteSounds(Output& out);
// Runs work on up to eight threads at once and waits for all of them; each takes its jobs from
// a shared counter of its own making.
void RunOnWorkers(const std::function<void()>& work);
// Runs job(0) to job(count - 1) on those workers, each taking the next number in turn.
void RunJobs(size_t count, const std::function<void(size_t)>& job);

// Every picture of the image bank and the villager sheets.
void WritePictures(Output& out);
// The splash pages and the menu and loading logos.
void WriteFrontEndPictures(Output& out);
// The two font pictures.
void WriteFonts(Output& out);

} // namespace datagen
