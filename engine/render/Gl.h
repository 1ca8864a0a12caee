#pragma once
// The OpenGL 3.3 core interface. The desktop GL library exports every core entry point,
// so the prototypes are used directly; a phone build would swap this header for the
// GLES 3 one (the shaders keep to what both accept).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
