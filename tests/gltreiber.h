#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Mesa unloads its driver when the display closes, before the leak checker
// runs; the driver's own leaks then show without a library name and its
// suppressions cannot match them. Pinning the loaded driver keeps the name.
// Call it while a GL context exists or has existed, before the application goes.
inline void behalteGlTreiber()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
