#include "engine/backends/sdl_gl/gl_api.h"

namespace engine::gl {

bool Load(Api& api, void* (*lookup)(const char*), const char*& missing) {
  missing = nullptr;
#define VEXMOOR_GL_LOAD(type, name)                      \
  api.name = reinterpret_cast<type>(lookup("gl" #name)); \
  if (!api.name && !missing) missing = "gl" #name;
  VEXMOOR_GL_FUNCTIONS(VEXMOOR_GL_LOAD)
#undef VEXMOOR_GL_LOAD
  return missing == nullptr;
}

}  // namespace engine::gl
