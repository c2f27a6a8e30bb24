#include "platform/graphics_device.h"

#include <cstring>

#if defined(__linux__)
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#endif

#if defined(__linux__)
namespace {

// A node in `folder` whose name starts with `prefix` that may be opened
// read-write. access() rather than open(): opening a card's primary node
// can make the opener its display master.
bool UsableNodeIn(const char* folder, const char* const* prefixes) {
    DIR* dir = opendir(folder);
    if (!dir) return false;
    bool usable = false;
    while (!usable) {
        const dirent* entry = readdir(dir);
        if (!entry) break;
        for (const char* const* prefix = prefixes; *prefix && !usable; prefix++)
            if (std::strncmp(entry->d_name, *prefix, std::strlen(*prefix)) == 0) {
                char path[512];
                if (std::snprintf(path, sizeof path, "%s/%s", folder, entry->d_name) < static_cast<int>(sizeof path))
                    usable = access(path, R_OK | W_OK) == 0;
            }
    }
    closedir(dir);
    return usable;
}

}  // namespace
#endif

bool GraphicsDeviceUsable(const char* device_folder, const char* vendor_folder) {
#if defined(__linux__)
    static const char* const kDeviceNodes[] = {"renderD", "card", nullptr};
    static const char* const kVendorNodes[] = {"nvidia", nullptr};
    return UsableNodeIn(device_folder, kDeviceNodes) || UsableNodeIn(vendor_folder, kVendorNodes);
#else
    (void)device_folder;
    (void)vendor_folder;
    return true;
#endif
}

bool GraphicsDeviceUsable() { return GraphicsDeviceUsable("/dev/dri", "/dev"); }
