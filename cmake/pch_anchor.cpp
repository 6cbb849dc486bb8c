// Gives the precompiled-header targets (cmake/PrecompiledHeaders.cmake) a
// source of their own; it holds nothing.
