// The Ogg Vorbis decoder's implementation, built once and without our warnings:
// it is outside code, used as the distribution ships it.
#include <stb/stb_vorbis.h>
