/*
 * Parses the clip list line by line into entries and gives up at the first bad line, returning no
 * partial list. NextWord cuts the recipe and the folder off the front of a line and what remains,
 * trimmed, is the name, so only the name may hold spaces. Blank lines and lines starting with #
 * are skipped but still counted, which keeps the reported numbers true to the text.
 */
#include "clip_list.h"

#include <set>
#include <sstream>

namespace soundgen {
namespace {

// Takes the word off the front of `rest`, so the next call goes on behind it; empty when nothing
// is left.
std::string NextWord(std::string_view& rest) {
  std::size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  std::size_t stop = rest.find_first_of(" \t");
  std::string word(rest.substr(0, stop));
  rest.remove_prefix(stop == std::string_view::npos ? rest.size() : stop);
  return word;
}

std::string Trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  std::size_t stop = text.find_last_not_of(" \t\r");
  return std::string(text.substr(start, stop - start + 1));
}

bool SafeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  // getline yields no empty part after a final slash, so "a/" gets through the loop and is caught
  // here.
  return path.back() != '/';
}

}  // namespace

std::optional<std::vector<ClipEntry>> ParseClipList(const std::string& text, std::string& error) {
  std::vector<ClipEntry> entries;
  std::set<std::string> seen;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++number;
    std::string_view rest(raw);
    if (Trim(rest).empty() || Trim(rest).front() == '#') continue;
    ClipEntry entry;
    entry.line = number;
    entry.recipe = NextWord(rest);
    entry.folder = NextWord(rest);
    entry.name = Trim(rest);
    if (!SafeRelative(entry.folder)) return fail("the folder must be a relative asset path");
    if (entry.recipe == "folder") {
      if (!entry.name.empty()) return fail("a folder line takes no clip name");
    } else {
      if (entry.name.empty()) return fail("missing clip name");
      if (entry.name.find('/') != std::string::npos || entry.name == "." || entry.name == "..")
        return fail("a clip name is not a path");
      // Keyed by folder and name together: the same name may appear in two folders.
      if (!seen.insert(entry.folder + "/" + entry.name).second)
        return fail("\"" + entry.name + "\" is listed twice in " + entry.folder);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace soundgen
