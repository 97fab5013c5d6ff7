// The stb parts that ImGui builds its font atlas with (rectangle packing, and
// TrueType rasterising on top of it), built once and without our warnings, as the
// Ogg Vorbis decoder is: Debian's ImGui leaves them to the shared libstb, which
// would bring a second Ogg Vorbis decoder with it.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
