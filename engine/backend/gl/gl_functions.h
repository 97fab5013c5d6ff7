/*
 * One macro list of type and name pairs feeds both the members of a function table and the code
 * that fills them, so the two cannot drift apart. The list takes another macro as its argument and
 * applies it to each pair: here that declares a pointer, and in Load it looks up the name with
 * "gl" put in front. A table starts out with null pointers, and Load has to return an empty string
 * before GL is called through it. The table is an ordinary object, not a set of globals, so
 * whoever keeps a reference to one needs it to stay alive.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded through the window layer's
// lookup so that no GL library is linked. The list stays inside what OpenGL ES 3.0
// also offers, so a browser build can load the same names.

#include <GL/glcorearb.h>
#include <string>

namespace engine {

// clang-format off
#define BRACKENFOLD_GL_FUNCTIONS(X)                                                 \
  X(PFNGLGETSTRINGPROC, GetString)                                                  \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                              \
  X(PFNGLGETERRORPROC, GetError)                                                    \
  X(PFNGLVIEWPORTPROC, Viewport)                                                    \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                                \
  X(PFNGLCLEARPROC, Clear)                                                          \
  X(PFNGLENABLEPROC, Enable)                                                        \
  X(PFNGLDISABLEPROC, Disable)                                                      \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                  \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                                  \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                  \
  X(PFNGLCULLFACEPROC, CullFace)                                                    \
  X(PFNGLFRONTFACEPROC, FrontFace)                                                  \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                          \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                              \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                                \
  X(PFNGLFINISHPROC, Finish)                                                        \
  X(PFNGLFLUSHPROC, Flush)                                                          \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                                \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                          \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                                \
  X(PFNGLBUFFERDATAPROC, BufferData)                                                \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                          \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                      \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                      \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                      \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                              \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                              \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                            \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                          \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                              \
  X(PFNGLCREATESHADERPROC, CreateShader)                                            \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                            \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                          \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                              \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                    \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                            \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                          \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                            \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                              \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                            \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                  \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                          \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                                \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                                  \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                                  \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                                  \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                                  \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                                  \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                    \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                              \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                        \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                              \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                          \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                          \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                          \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                        \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                      \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                      \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                      \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                        \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                    \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                              \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                    \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)        \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)
// clang-format on

struct GlFunctions {
  // Returns the address of a GL function by its full name ("glClear"), or null.
  using Lookup = void* (*)(const char* name);

// Turns one pair into one member: X(PFNGLCLEARPROC, Clear) becomes "PFNGLCLEARPROC Clear =
// nullptr;", so a caller writes gl.Clear(...) much like the plain GL call. The order, type first
// and then name, is shared with the loading macro in Load, so a change to it has to be made in the
// list and in both macros. This macro is undefined right after its single use, to keep it out of
// the files that include the header, while the list macro has to stay defined because Load expands
// it again.
#define BRACKENFOLD_GL_DECLARE(type, name) type name = nullptr;
  // Each expansion brings its own semicolon, so the list needs no separators between its entries.
  // A new entry point takes one more line in the list, with its pointer type and its name without
  // "gl"; the member and its loading then follow by themselves. Such a line also makes the
  // function a requirement: Load gives up at the first name the lookup does not find, and
  // GlRenderer::Create then returns null even if the function is rarely called. The list is a
  // single macro, so every line of it but the last has to end in a backslash.
  BRACKENFOLD_GL_FUNCTIONS(BRACKENFOLD_GL_DECLARE)
#undef BRACKENFOLD_GL_DECLARE

  // Loads every entry point; on failure returns the name of the first one missing.
  [[nodiscard]] std::string Load(Lookup lookup);
};

}  // namespace engine
