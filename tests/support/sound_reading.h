// A sound file read back through libsndfile, as a program that opens it would read it.
#pragma once

#include <sndfile.h>

#include <filesystem>
#include <vector>

struct SoundData {
  SF_INFO info;
  std::vector<double> values;  // the stored elements, interleaved, read in the file's own type
};

// Throws std::runtime_error when libsndfile cannot open the file or read all of it.
SoundData readSound(const std::filesystem::path& path);
// The header facts and the `count` elements from `first` on, read with seeks, for files too large
// to read whole.
SoundData readSoundStretch(const std::filesystem::path& path, sf_count_t first, sf_count_t count);
