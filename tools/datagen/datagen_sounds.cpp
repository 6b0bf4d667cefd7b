#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/music_player.h"
#include "game/sound_bank.h"
#include "tools/datagen/datagen_audio.h"
#include "tools/datagen/datagen_output.h"

namespace datagen {

namespace {

// The small profile's sounds: a click, a footstep, a splash, the gong, the drum and the sea.
constexpr int32_t kSmallSounds[] = {eSound_ButtonSwitch, eSound_DirtCrunch2, eSound_Splash1,
                                    eSound_Gong,         eSound_LowDrum,     eSound_OCEAN};

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::char_traits<char>::length(tail);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
    return true;
}

struct Job {
    std::string file;
    int32_t music; // -1 for a sound effect
};

} // namespace

void WriteSounds(Output& out) {
    std::vector<Job> jobs;
    std::set<std::string> seen;
    for (int32_t id = 0; id < eSound_Count; ++id) {
        const SoundRow* row = FindSoundRow(id);
        if (!row || !row->file) continue;
        if (out.Small() && std::find(std::begin(kSmallSounds), std::end(kSmallSounds), id) ==
                               std::end(kSmallSounds))
            continue;
        // Rows that share a file (the creek and the rain, the fire and the smoking stick) get it
        // once.
        if (seen.insert(row->file).second) jobs.push_back({row->file, -1});
    }
    if (!out.Small())
        for (int32_t track = 0; track < CMusicPlayer::kTrackCount; ++track)
            jobs.push_back({CMusicPlayer::kTrackFiles[track], track});

    // The music tracks, last in the list and the longest to make, are taken first, so that no
    // worker starts one when the others are done.
    RunJobs(jobs.size(), [&](size_t taken) {
        const size_t i = jobs.size() - 1 - taken;
        const Job& job = jobs[i];
        const Samples samples =
            job.music >= 0 ? SynthesizeMusic(job.music) : SynthesizeEffect(job.file);
        const std::vector<uint8_t> bytes = EndsWith(job.file, ".wav")
                                               ? EncodeWav(samples)
                                               : EncodeOgg(samples, static_cast<uint32_t>(i + 1));
        if (bytes.empty())
            out.Count(false, out.SoundPath(job.file));
        else
            out.Bytes(out.SoundPath(job.file), bytes);
    });
}

} // namespace datagen
