/*
 * Fills the pointer table by looking up names. A failed lookup does not stop the rest; missing
 * keeps the first absent name, a string literal that needs no freeing, and success means it stayed
 * null.
 */
#include "engine/backends/sdl_gl/gl_api.h"

namespace engine::gl {

bool Load(Api& api, void* (*lookup)(const char*), bool es, const char*& missing) {
  missing = nullptr;
  api.es = es;
#define VEXMOOR_GL_LOAD(type, name)                      \
  api.name = reinterpret_cast<type>(lookup("gl" #name)); \
  if (!api.name && !missing) missing = "gl" #name;
  VEXMOOR_GL_FUNCTIONS(VEXMOOR_GL_LOAD)
#undef VEXMOOR_GL_LOAD
  if (es)
    api.ClearDepthf = reinterpret_cast<PFNGLCLEARDEPTHFPROC>(lookup("glClearDepthf"));
  else
    api.ClearDepthd = reinterpret_cast<PFNGLCLEARDEPTHPROC>(lookup("glClearDepth"));
  if (!api.ClearDepthf && !api.ClearDepthd && !missing)
    missing = es ? "glClearDepthf" : "glClearDepth";
  return missing == nullptr;
}

}  // namespace engine::gl
