/*
 * Reads samples through libsndfile and returns them as doubles together with the header facts. The
 * whole-file path picks an element type from the file's subformat and drains the file through one
 * templated loop; the stretch path seeks and reads straight into doubles. Both close the handle
 * before they judge what was read, so a short read throws with the file already closed.
 */
#include "tests/support/sound_reading.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

constexpr sf_count_t PIECE_FRAMES = 4096;

// Reads to the end, in pieces of whole frames: a file written to a stream may give its length as
// unknown.
template <typename Element>
std::vector<double> readAll(SNDFILE* sound, std::size_t channels,
                            sf_count_t (*read)(SNDFILE*, Element*, sf_count_t)) {
  std::vector<double> values;
  std::vector<Element> piece(static_cast<std::size_t>(PIECE_FRAMES) * channels);
  sf_count_t got = 0;
  // The reader counts frames, so with 2 channels a return of 100 means 200 elements to append. It
  // returns 0 at the end and also on an error; where the length is known, the caller's count check
  // tells the two apart.
  while ((got = read(sound, piece.data(), PIECE_FRAMES)) > 0) {
    const auto elements = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(got) * channels);
    values.insert(values.end(), piece.begin(), piece.begin() + elements);
  }
  return values;
}

}  // namespace

SoundData readSound(const std::filesystem::path& path) {
  SoundData data{};
  SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &data.info);
  if (sound == nullptr) {
    throw std::runtime_error(path.string() + ": " + sf_strerror(nullptr));
  }
  const auto channels = static_cast<std::size_t>(data.info.channels);
  // Integer files go through an integer type so that stored numbers arrive unscaled: a 16-bit
  // 16384 stays 16384, where the double reader would by default give 0.5.
  switch (data.info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16:
      data.values = readAll<short>(sound, channels, sf_readf_short);
      break;
    case SF_FORMAT_PCM_24:  // its 24 bits the top of each int, as an i32 pin's 24-in-32
    case SF_FORMAT_PCM_32:
      data.values = readAll<int>(sound, channels, sf_readf_int);
      break;
    case SF_FORMAT_FLOAT:
      data.values = readAll<float>(sound, channels, sf_readf_float);
      break;
    default:
      data.values = readAll<double>(sound, channels, sf_readf_double);
      break;
  }
  sf_close(sound);
  if (data.info.frames != SF_COUNT_MAX &&
      data.values.size() != static_cast<std::size_t>(data.info.frames) * channels) {
    throw std::runtime_error(path.string() + ": short read");
  }
  return data;
}

SoundData readSoundStretch(const std::filesystem::path& path, sf_count_t first, sf_count_t count) {
  SoundData data{};
  SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &data.info);
  if (sound == nullptr) {
    throw std::runtime_error(path.string() + ": " + sf_strerror(nullptr));
  }
  std::vector<double> values(static_cast<std::size_t>(count) *
                             static_cast<std::size_t>(data.info.channels));
  // A failed seek returns -1 and skips the read. Both calls count in frames.
  const bool read = sf_seek(sound, first, SEEK_SET) == first &&
                    sf_readf_double(sound, values.data(), count) == count;
  sf_close(sound);
  if (!read) {
    throw std::runtime_error(path.string() + ": cannot read the stretch");
  }
  data.values = values;
  return data;
}
