#include "tests/tool/tool_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

// Reads to the end, in pieces: a file written to a stream may give its length as unknown.
template <typename Element>
std::vector<double> readAll(SNDFILE* sound, sf_count_t frames,
                            sf_count_t (*read)(SNDFILE*, Element*, sf_count_t)) {
  std::vector<double> values;
  std::vector<Element> piece(4096);
  sf_count_t got = 0;
  while ((got = read(sound, piece.data(), sf_count_t(piece.size()))) > 0) {
    values.insert(values.end(), piece.begin(), piece.begin() + got);
  }
  if (frames != SF_COUNT_MAX && sf_count_t(values.size()) != frames) {
    throw std::runtime_error("short read");
  }
  return values;
}

}  // namespace

Scratch::Scratch() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvanel-tool-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  root_ = pattern;
  work_ = root_ / "work";
  std::filesystem::create_directory(work_);
}

Scratch::~Scratch() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::vector<std::string> Scratch::listing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(work_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

ToolRun Scratch::run(const std::string& arguments, const std::string& output) const {
  return runProgram(QUORVANEL_TOOL_PATH, arguments, output);
}

ToolRun Scratch::runProgram(const std::string& program, const std::string& arguments,
                            const std::string& output) const {
  const std::filesystem::path out =
      output.empty() ? root_ / "stdout" : std::filesystem::path(output);
  const std::filesystem::path err = root_ / "stderr";
  std::filesystem::remove(root_ / "stdout");
  std::ostringstream command;
  command << "cd '" << work_.string() << "' && '" << program << "' " << arguments << " >'"
          << out.string() << "' 2>'" << err.string() << "' </dev/null";
  const int raw = std::system(command.str().c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return {status, output.empty() ? contents(out) : std::string(), contents(err)};
}

SoundData readSound(const std::filesystem::path& path) {
  SoundData data{};
  SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &data.info);
  if (sound == nullptr) {
    throw std::runtime_error(path.string() + ": " + sf_strerror(nullptr));
  }
  const sf_count_t frames = data.info.frames;
  switch (data.info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16:
      data.values = readAll<short>(sound, frames, sf_readf_short);
      break;
    case SF_FORMAT_PCM_32:
      data.values = readAll<int>(sound, frames, sf_readf_int);
      break;
    case SF_FORMAT_FLOAT:
      data.values = readAll<float>(sound, frames, sf_readf_float);
      break;
    default:
      data.values = readAll<double>(sound, frames, sf_readf_double);
      break;
  }
  sf_close(sound);
  return data;
}

SoundData readSoundStretch(const std::filesystem::path& path, sf_count_t first, sf_count_t count) {
  SoundData data{};
  SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &data.info);
  if (sound == nullptr) {
    throw std::runtime_error(path.string() + ": " + sf_strerror(nullptr));
  }
  std::vector<double> values(static_cast<std::size_t>(count));
  const bool read = sf_seek(sound, first, SEEK_SET) == first &&
                    sf_readf_double(sound, values.data(), count) == count;
  sf_close(sound);
  if (!read) {
    throw std::runtime_error(path.string() + ": cannot read the stretch");
  }
  data.values = values;
  return data;
}

std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
  const std::string bytes = contents(path);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}
