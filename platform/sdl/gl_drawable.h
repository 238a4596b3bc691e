#pragma once
// The size of the GL context's current drawable as the window system has it, asked of GLX or EGL. Kept
// apart because the X11 headers that GLX needs define names (None, Screen) the engine uses.

// False when neither can say (no current context, another window system); the sizes are then untouched.
bool QueryCurrentDrawableSize(int& width, int& height);
