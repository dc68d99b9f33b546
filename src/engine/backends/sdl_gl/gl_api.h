/*
 * Holds a table of OpenGL function pointers whose members and loading code both grow out of one
 * macro list, so the two cannot drift apart. Load() fills an Api, and the renderer then calls
 * through it, as in g.BindTexture(...). The table is fit for use once Load() has returned true;
 * before that its pointers may be null. The flag es, set by Load(), steers ClearDepth() and also
 * the renderer's choice of shader header and depth format.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time from the context: OpenGL 3.3 core
// or OpenGL ES 3.0. Every call in the list exists in both; the one call whose name differs (the
// depth clear value) is loaded by the name of the context's own kind.

#include <GL/glcorearb.h>

namespace engine::gl {

// A row X(type, name) pairs a pointer type from glcorearb.h with the function's name without its
// gl prefix. The row for Clear becomes a member Clear in Api and a lookup of "glClear" in Load().
// Adding a call takes one new row, but the function must exist in both OpenGL 3.3 core and OpenGL
// ES 3.0, because a null result for any row makes Load() fail. A row other than the last needs its
// trailing backslash, or the macro ends there.
#define VEXMOOR_GL_FUNCTIONS(X)                                                        \
  X(PFNGLGETSTRINGPROC, GetString)                                                     \
  X(PFNGLGETERRORPROC, GetError)                                                       \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                 \
  X(PFNGLVIEWPORTPROC, Viewport)                                                       \
  X(PFNGLSCISSORPROC, Scissor)                                                         \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                                   \
  X(PFNGLCLEARPROC, Clear)                                                             \
  X(PFNGLENABLEPROC, Enable)                                                           \
  X(PFNGLDISABLEPROC, Disable)                                                         \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                                                     \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                                     \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                     \
  X(PFNGLCULLFACEPROC, CullFace)                                                       \
  X(PFNGLFRONTFACEPROC, FrontFace)                                                     \
  X(PFNGLCOLORMASKPROC, ColorMask)                                                     \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                 \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                                   \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                                                   \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                                 \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                         \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                   \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                         \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                               \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                           \
  X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv) \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                         \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                   \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                               \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                             \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                                   \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                             \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                                   \
  X(PFNGLBUFFERDATAPROC, BufferData)                                                   \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                         \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                   \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                         \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                         \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                       \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                 \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                 \
  X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                                           \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                                 \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                           \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                                 \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                             \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                   \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                             \
  X(PFNGLCREATESHADERPROC, CreateShader)                                               \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                               \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                               \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                             \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                 \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                       \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                             \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                             \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                               \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                 \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                               \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                     \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                                   \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                   \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                                     \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                                     \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                                     \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                                     \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                       \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)

// A plain set of pointers that owns no OpenGL object, so copying or dropping one releases nothing.
// A call through it acts on whichever context is current on the calling thread, which therefore
// has to be the one the pointers were loaded for.
struct Api {
// Expands a row into a member that starts as null instead of an indeterminate address.
#define VEXMOOR_GL_MEMBER(type, name) type name = nullptr;
  VEXMOOR_GL_FUNCTIONS(VEXMOOR_GL_MEMBER)
#undef VEXMOOR_GL_MEMBER
  // glClearDepth on OpenGL, glClearDepthf on OpenGL ES.
  PFNGLCLEARDEPTHFPROC ClearDepthf = nullptr;
  // The desktop call takes a double and the ES call a float, hence two members with different
  // types. In a fresh table Load() fills one and leaves the other null, so both being null tells
  // it that the lookup failed.
  PFNGLCLEARDEPTHPROC ClearDepthd = nullptr;
  // Has to agree with the context's kind: with the wrong value ClearDepth() would call the pointer
  // that was left null.
  bool es = false;

  // Callers use this instead of the two pointers, since just the one for the context's kind is
  // filled. The value runs from 0 at the near end to 1 at the far end. The renderer clears to 1,
  // so that under its GL_LEQUAL test the first surface drawn at a pixel passes.
  void ClearDepth(float depth) const {
    if (es)
      ClearDepthf(depth);
    else
      ClearDepthd(depth);
  }
};

// Loads every entry point through the platform's lookup for a context of the kind given; names the
// first one missing on failure.
bool Load(Api& api, void* (*lookup)(const char*), bool es, const char*& missing);

}  // namespace engine::gl
