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

template <typename Element>
std::vector<double> readAll(SNDFILE* sound, sf_count_t frames,
                            sf_count_t (*read)(SNDFILE*, Element*, sf_count_t)) {
  std::vector<Element> elements(static_cast<std::size_t>(frames));
  if (read(sound, elements.data(), frames) != frames) {
    throw std::runtime_error("short read");
  }
  return std::vector<double>(elements.begin(), elements.end());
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

ToolRun Scratch::run(const std::string& arguments) const {
  const std::filesystem::path out = root_ / "stdout";
  const std::filesystem::path err = root_ / "stderr";
  std::ostringstream command;
  command << "cd '" << work_.string() << "' && '" << QUORVANEL_TOOL_PATH << "' " << arguments
          << " >'" << out.string() << "' 2>'" << err.string() << "' </dev/null";
  const int raw = std::system(command.str().c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return {status, contents(out), contents(err)};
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

std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
  const std::string bytes = contents(path);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}
