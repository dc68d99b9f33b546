// content_validator [ASSETS_DIR]: checks the monster catalogue, the ingredient set, the monsters'
// attack kits and every scene file. Prints every problem and exits with 1 when there is an error, 0
// otherwise.

#include <cstdio>
#include <string>

#include "content_validator.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || argv[1][0] == '\0'))) {
    std::fprintf(stderr, "usage: content_validator [ASSETS_DIR]\n");
    return 2;
  }
  const std::filesystem::path assets = argc == 2 ? argv[1] : VEXMOOR_ASSETS_DIR;
  // The report below says everything once; the scene builder's own log lines would repeat it.
  engine::Log::SetConsoleEnabled(false);
  const content::Report report = content::ValidateFolder(assets);
  for (const std::string& warning : report.warnings)
    std::fprintf(stderr, "warning: %s\n", warning.c_str());
  for (const std::string& error : report.errors) std::fprintf(stderr, "error: %s\n", error.c_str());
  if (!report.Ok()) return 1;
  std::printf("content_validator: %s, %s, %s and the scene files are consistent\n",
              std::string(content::CATALOGUE_FILE).c_str(),
              std::string(content::INGRADIENTS_FILE).c_str(),
              std::string(content::MONSTER_KITS_FILE).c_str());
  return 0;
}
