#include "tool/sound_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tool/suggestion.h"
#include "tool/tool_error.h"

namespace {

// WAV's and AIFF's chunk sizes are 32 bits: the data, header included, must stay below 4 GiB.
// Past that a WAV becomes RF64, which counts in 64 bits. FLAC counts in 36 bits, and AU marks a
// length that does not fit as unknown.
constexpr std::uint64_t CHUNK_DATA_LIMIT = 0xFFFFFFFFull - 4096;

constexpr const char* EXTENSIONS = ".wav, .rf64, .w64, .flac, .aiff, .aif, .caf, .au, .snd";

const Container containers[] = {
    {".wav", "WAV", SF_FORMAT_WAV, CHUNK_DATA_LIMIT, SF_FORMAT_RF64, false, false},
    {".rf64", "RF64", SF_FORMAT_RF64, 0, 0, false, false},
    {".w64", "Wave64", SF_FORMAT_W64, 0, 0, false, false},
    {".flac", "FLAC", SF_FORMAT_FLAC, 0, 0, true, true},
    {".aiff", "AIFF", SF_FORMAT_AIFF, CHUNK_DATA_LIMIT, 0, false, false},
    {".aif", "AIFF", SF_FORMAT_AIFF, CHUNK_DATA_LIMIT, 0, false, false},
    {".caf", "CAF", SF_FORMAT_CAF, 0, 0, false, false},
    {".au", "AU", SF_FORMAT_AU, 0, 0, true, false},
    {".snd", "AU", SF_FORMAT_AU, 0, 0, true, false},
};

std::uint64_t dataBytes(const PinFormat& format, std::int64_t count) {
  return std::uint64_t(count) * format.element.size;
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
  const std::uint64_t bytes = dataBytes(format, count);
  if (container.dataLimit != 0 && bytes > container.dataLimit && container.largeFormat == 0) {
    throw ToolError(path + ": " + std::to_string(count) + " " + format.name + " samples (" +
                    std::to_string(bytes) + " bytes) are more than " + container.name +
                    " can hold (" + std::to_string(container.dataLimit / format.element.size) +
                    " samples); write .wav, .flac or .au");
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
  const bool large = container.dataLimit != 0 && dataBytes(format, count) > container.dataLimit;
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
