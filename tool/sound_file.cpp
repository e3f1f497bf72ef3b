#include "tool/sound_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tool/suggestion.h"
#include "tool/tool_error.h"

namespace {

// WAV's and AIFF's chunk sizes are 32 bits: the data, header included, must stay below 4 GiB.
// Past that a WAV becomes RF64, which counts in 64 bits, as Wave64 does; CAF counts in signed 64
// bits. FLAC counts samples in 36 bits, and AU marks a length that does not fit as unknown.
constexpr std::uint64_t CHUNK_DATA_LIMIT = 0xFFFFFFFFull - 4096;
constexpr std::uint64_t WIDE_DATA_LIMIT = std::numeric_limits<std::uint64_t>::max() - 4096;
constexpr std::uint64_t SIGNED_WIDE_DATA_LIMIT =
    std::uint64_t(std::numeric_limits<std::int64_t>::max()) - 4096;

// AIFF's rate is an 80-bit float that libsndfile reads back wrongly from 2^30 Hz; FLAC's
// stream header holds at most 655350 Hz in libsndfile; WAV's, RF64's and Wave64's format chunk
// holds the bytes per second in 32 bits beside the rate.
constexpr std::uint32_t AIFF_HIGHEST_RATE = (1u << 30) - 1;
constexpr std::uint32_t FLAC_HIGHEST_RATE = 655350;
constexpr std::uint64_t BYTE_RATE_LIMIT = 0xFFFFFFFFull;

constexpr const char* EXTENSIONS = ".wav, .rf64, .w64, .flac, .aiff, .aif, .caf, .au, .snd";

const Container containers[] = {
    {".wav", "WAV", SF_FORMAT_WAV, CHUNK_DATA_LIMIT, SF_FORMAT_RF64, false, false, 0, true},
    {".rf64", "RF64", SF_FORMAT_RF64, WIDE_DATA_LIMIT, 0, false, false, 0, true},
    {".w64", "Wave64", SF_FORMAT_W64, WIDE_DATA_LIMIT, 0, false, false, 0, true},
    {".flac", "FLAC", SF_FORMAT_FLAC, 0, 0, true, true, FLAC_HIGHEST_RATE, false},
    {".aiff", "AIFF", SF_FORMAT_AIFF, CHUNK_DATA_LIMIT, 0, false, false, AIFF_HIGHEST_RATE, false},
    {".aif", "AIFF", SF_FORMAT_AIFF, CHUNK_DATA_LIMIT, 0, false, false, AIFF_HIGHEST_RATE, false},
    {".caf", "CAF", SF_FORMAT_CAF, SIGNED_WIDE_DATA_LIMIT, 0, false, false, 0, false},
    {".au", "AU", SF_FORMAT_AU, 0, 0, true, false, 0, false},
    {".snd", "AU", SF_FORMAT_AU, 0, 0, true, false, 0, false},
};

// The container that the large form names (RF64 for WAV).
const Container& containerOfFormat(int format) {
  for (const Container& container : containers) {
    if (container.format == format) {
      return container;
    }
  }
  return containers[0];
}

// Whether `count` elements of `size` bytes fit in `limit` bytes (0: no limit), without
// computing a product that may pass 64 bits.
bool fitsIn(std::uint64_t limit, std::int64_t count, std::size_t size) {
  return limit == 0 || std::uint64_t(count) <= limit / size;
}

// The data's size in bytes as text, also where it passes 64 bits.
std::string bytesText(std::int64_t count, std::size_t size) {
  if (std::uint64_t(count) <= std::numeric_limits<std::uint64_t>::max() / size) {
    return std::to_string(std::uint64_t(count) * size) + " bytes";
  }
  return "more than " + std::to_string(std::numeric_limits<std::uint64_t>::max()) + " bytes";
}

int subtypeFor(const Container& container, const ElementFormat& element) {
  return writesIn24Bits(container, element) ? element.subtypeIn24Bits : element.subtype;
}

bool takes(const Container& container, const ElementFormat& element) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  info.format = container.format | subtypeFor(container, element);
  return sf_format_check(&info) != 0;
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Why libsndfile failed: the system's reason where there is one, else its own text.
std::string failure(SNDFILE* sound) {
  const int why = errno;
  return why != 0 ? std::strerror(why) : sf_strerror(sound);
}

}  // namespace

bool writesIn24Bits(const Container& container, const ElementFormat& element) {
  return container.atMost24Bits && element.subtypeIn24Bits != 0;
}

const Container& containerFor(const std::string& path, const PinFormat& format) {
  const std::string extension = lowered(std::filesystem::path(path).extension().string());
  for (const Container& container : containers) {
    if (extension != container.extension) {
      continue;
    }
    if (!takes(container, format.element)) {
      std::string accepted;
      for (const PinFormat& other : pinFormats()) {
        if (!other.block && takes(container, other.element)) {
          accepted += (accepted.empty() ? "" : ", ") + other.name;
        }
      }
      throw UsageError(path + ": " + container.name + " does not take " + format.name +
                       " samples; it takes " + accepted);
    }
    return container;
  }
  std::vector<std::string> extensions;
  for (const Container& container : containers) {
    extensions.emplace_back(container.extension);
  }
  throw UsageError(path + ": unknown extension \"" + extension + "\"" +
                   didYouMean(extension, extensions) + " (write " + EXTENSIONS +
                   ", or - for raw samples)");
}

void checkLength(const std::string& path, const Container& container, const PinFormat& format,
                 std::int64_t count) {
  const std::size_t size = format.element.size;
  if (fitsIn(container.dataLimit, count, size)) {
    return;
  }
  const Container& holder =
      container.largeFormat != 0 ? containerOfFormat(container.largeFormat) : container;
  if (holder.format != container.format && fitsIn(holder.dataLimit, count, size)) {
    return;  // written in the large form
  }
  // Where the 32-bit chunks cannot hold it, the 64-bit forms can; past those, AU alone.
  const bool wide = fitsIn(WIDE_DATA_LIMIT, count, size);
  const std::string others = !wide                                  ? ".au"
                             : holder.dataLimit <= CHUNK_DATA_LIMIT ? ".wav, .flac or .au"
                                                                    : ".wav, .w64 or .au";
  throw ToolError(path + ": " + std::to_string(count) + " " + format.name + " samples (" +
                  bytesText(count, size) + ") are more than " + holder.name + " can hold (" +
                  std::to_string(holder.dataLimit / size) + " samples); write " + others);
}

void checkRate(const std::string& path, const Container& container, const PinFormat& format,
               std::int32_t rate) {
  const auto hz = std::uint64_t(rate);
  if (container.highestRate != 0 && hz > container.highestRate) {
    throw UsageError(path + ": " + container.name + " cannot hold a rate of " +
                     std::to_string(rate) + " Hz (at most " +
                     std::to_string(container.highestRate) + " Hz); write .caf or .au");
  }
  const std::size_t size = format.element.size;
  if (container.byteRate && hz * size > BYTE_RATE_LIMIT) {
    throw UsageError(path + ": " + container.name + " cannot hold a rate of " +
                     std::to_string(rate) + " Hz with " + format.name + " samples (its " +
                     std::to_string(hz * size) + " bytes a second pass the 32 bits of its " +
                     "header; at most " + std::to_string(BYTE_RATE_LIMIT / size) +
                     " Hz); write .caf or .au");
  }
}

void checkStreamable(const std::string& path, const Container& container) {
  struct stat status {};
  if (!container.streams && stat(path.c_str(), &status) == 0 &&
      (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))) {
    throw ToolError(path + ": " + container.name +
                    " cannot be written to a FIFO or other stream (its header is completed "
                    "last); write .au or .flac there, or - for raw samples");
  }
}

SoundFileWriter::SoundFileWriter(const std::string& path, const PinFormat& format, int rate,
                                 std::int64_t count)
    : file_(path), element_(format.element) {
  const Container& container = containerFor(path, format);
  if (!container.streams && !file_.seekable()) {
    throw ToolError(path + ": " + container.name +
                    " cannot be written to a FIFO or other stream (its header is completed "
                    "last); write .au or .flac there, or - for raw samples");
  }
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  const bool large =
      container.largeFormat != 0 && !fitsIn(container.dataLimit, count, format.element.size);
  info.format =
      (large ? container.largeFormat : container.format) | subtypeFor(container, element_);
  errno = 0;
  // The descriptor stays the output file's, which flushes it to the disk before naming it.
  sound_ = sf_open_fd(file_.descriptor(), SFM_WRITE, &info, SF_FALSE);
  if (sound_ == nullptr) {
    throw ToolError(file_.cannotWrite(failure(nullptr)));
  }
}

SoundFileWriter::~SoundFileWriter() {
  if (sound_ != nullptr) {
    sf_close(sound_);
  }
}

void SoundFileWriter::write(const void* elements, std::size_t count) {
  errno = 0;
  const auto frames = static_cast<sf_count_t>(count);
  const sf_count_t written = element_.write(sound_, elements, frames);
  if (written != frames) {
    throw ToolError(file_.cannotWrite(failure(sound_)));
  }
}

void SoundFileWriter::commit() {
  errno = 0;
  const int closed = sf_close(sound_);
  sound_ = nullptr;
  if (closed != 0) {
    const int why = errno;
    throw ToolError(file_.cannotWrite(why != 0 ? std::strerror(why) : sf_error_number(closed)));
  }
  file_.commit();
}
