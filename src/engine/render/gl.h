#pragma once
/// OpenGL ES 3.0 for the renderer's own sources. Never included from headers that game code sees.
#include <GLES3/gl3.h>
