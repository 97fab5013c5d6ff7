/*
 * Fills the table of GL pointers in list order and stops at the first null, leaving later ones
 * untouched.
 */
#include "engine/backend/gl/gl_functions.h"

namespace engine {

std::string GlFunctions::Load(Lookup lookup) {
#define BRACKENFOLD_GL_LOAD(type, name)              \
  name = reinterpret_cast<type>(lookup("gl" #name)); \
  if (!name) return "gl" #name;
  BRACKENFOLD_GL_FUNCTIONS(BRACKENFOLD_GL_LOAD)
#undef BRACKENFOLD_GL_LOAD
  return {};
}

}  // namespace engine
