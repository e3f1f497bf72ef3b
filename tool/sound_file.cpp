#include "tool/sound_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tool/tool_error.h"

namespace {

const Container containers[] = {
    {".wav", "WAV", SF_FORMAT_WAV},    {".flac", "FLAC", SF_FORMAT_FLAC},
    {".aiff", "AIFF", SF_FORMAT_AIFF}, {".aif", "AIFF", SF_FORMAT_AIFF},
    {".au", "AU", SF_FORMAT_AU},
};

int subtypeFor(ElementType element) {
  switch (element) {
    case ElementType::i16:
      return SF_FORMAT_PCM_16;
    case ElementType::i32:
      return SF_FORMAT_PCM_32;
    case ElementType::f32:
      return SF_FORMAT_FLOAT;
    case ElementType::f64:
      break;
  }
  return SF_FORMAT_DOUBLE;
}

bool takes(const Container& container, ElementType element) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  info.format = container.format | subtypeFor(element);
  return sf_format_check(&info) != 0;
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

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
          accepted += (accepted.empty() ? "" : ", ") + std::string(other.name);
        }
      }
      throw UsageError(path + ": " + container.name + " does not take " + format.name +
                       " samples; it takes " + accepted);
    }
    return container;
  }
  throw UsageError(path + ": unknown extension \"" + extension +
                   "\"; write .wav, .flac, .aiff, .au, or - for raw samples");
}

SoundFileWriter::SoundFileWriter(const std::string& path, const PinFormat& format, int rate)
    : file_(path), element_(format.element) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = containerFor(path, format).format | subtypeFor(element_);
  sound_ = sf_open_fd(file_.release(), SFM_WRITE, &info, SF_TRUE);
  if (sound_ == nullptr) {
    throw ToolError(path + ": cannot write: " + sf_strerror(nullptr));
  }
}

SoundFileWriter::~SoundFileWriter() {
  if (sound_ != nullptr) {
    sf_close(sound_);
  }
}

void SoundFileWriter::write(const void* elements, std::size_t count) {
  const auto frames = static_cast<sf_count_t>(count);
  sf_count_t written = 0;
  switch (element_) {
    case ElementType::i16:
      written = sf_writef_short(sound_, static_cast<const short*>(elements), frames);
      break;
    case ElementType::i32:
      written = sf_writef_int(sound_, static_cast<const int*>(elements), frames);
      break;
    case ElementType::f32:
      written = sf_writef_float(sound_, static_cast<const float*>(elements), frames);
      break;
    case ElementType::f64:
      written = sf_writef_double(sound_, static_cast<const double*>(elements), frames);
      break;
  }
  if (written != frames) {
    throw ToolError(file_.target() + ": cannot write: " + sf_strerror(sound_));
  }
}

void SoundFileWriter::commit() {
  const int closed = sf_close(sound_);
  sound_ = nullptr;
  if (closed != 0) {
    throw ToolError(file_.target() + ": cannot write: " + sf_error_number(closed));
  }
  file_.commit();
}
