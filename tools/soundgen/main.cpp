// Writes a WAV clip for every name in the clip list into the build's generated assets, so that
// every sound the game asks for exists.
//
//   vexmoor_soundgen --list clips.txt --out <generated assets folder>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "clip_list.h"
#include "engine/audio/wav.h"
#include "synth.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream bytes;
  if (ok) bytes << in.rdbuf();
  return bytes.str();
}

// Writes only when the bytes changed, through a temporary file, so a build that stops half-way
// never leaves a cut-off clip behind.
bool WriteIfChanged(const fs::path& path, const std::string& bytes) {
  bool exists = false;
  if (ReadFile(path, exists) == bytes && exists) return true;
  fs::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

std::string ToWav(const soundgen::Sound& sound) {
  engine::WavData data;
  data.sampleRate = soundgen::kSampleRate;
  data.channels = 1;
  data.samples.reserve(sound.samples.size());
  for (float s : sound.samples) {
    float clipped = std::fmax(-1.0f, std::fmin(1.0f, s));
    data.samples.push_back(static_cast<std::int16_t>(std::lround(clipped * 32767.0f)));
  }
  return engine::EncodeWav(data);
}

int Usage() {
  std::fprintf(stderr, "usage: vexmoor_soundgen --list <clips.txt> --out <folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path list, out;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--list" && i + 1 < argc)
      list = argv[++i];
    else if (arg == "--out" && i + 1 < argc)
      out = argv[++i];
    else
      return Usage();
  }
  if (list.empty() || out.empty()) return Usage();

  bool ok = false;
  std::string text = ReadFile(list, ok);
  if (!ok) {
    std::fprintf(stderr, "vexmoor_soundgen: cannot read %s\n", list.c_str());
    return 1;
  }
  std::string error;
  auto entries = soundgen::ParseClipList(text, error);
  if (!entries) {
    std::fprintf(stderr, "%s:%s\n", list.c_str(), error.c_str());
    return 1;
  }

  std::set<fs::path> folders, written;
  int failures = 0;
  for (const soundgen::ClipEntry& entry : *entries) {
    const fs::path folder = out / entry.folder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    folders.insert(folder);
    if (entry.recipe == "folder") continue;
    auto sound = soundgen::Synthesize(entry.recipe, entry.name);
    if (!sound) {
      std::fprintf(stderr, "%s:%d: unknown recipe \"%s\"\n", list.c_str(), entry.line,
                   entry.recipe.c_str());
      ++failures;
      continue;
    }
    const fs::path file = folder / (entry.name + ".wav");
    if (!WriteIfChanged(file, ToWav(*sound))) {
      std::fprintf(stderr, "vexmoor_soundgen: cannot write %s\n", file.c_str());
      ++failures;
    }
    written.insert(file);
  }
  // Clips whose names left the list must not linger in the generated folders.
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec))
      if (item.path().extension() == ".wav" && !written.contains(item.path()))
        fs::remove(item.path(), ec);
  }
  if (failures) return 1;
  std::printf("vexmoor_soundgen: %zu clips in %s\n", written.size(), out.c_str());
  return 0;
}
