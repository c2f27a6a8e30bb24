// Whether this machine has a graphics device the process may draw with.
#pragma once

// True when `device_folder` (/dev/dri on Linux) or the folder of the
// vendor's own nodes (/dev, for nvidia0 and the like) holds a device node
// this process may open for reading and writing. Without one, OpenGL can
// only draw with the processor; learning that costs nothing, where asking
// OpenGL itself loads and starts a whole software renderer. Other systems
// answer true: they must ask OpenGL.
bool GraphicsDeviceUsable(const char* device_folder, const char* vendor_folder);
bool GraphicsDeviceUsable();
