#include "model/oeffneohnewarten.h"

#include <cerrno>

#include <unistd.h>

bool istArt(const struct stat& st, Dateiart art)
{
    switch (art) {
    case Dateiart::Regulaer:
        return S_ISREG(st.st_mode);
    case Dateiart::RegulaerOderZeichengeraet:
        return S_ISREG(st.st_mode) || S_ISCHR(st.st_mode);
    }
    return false;
}

int oeffneOhneWarten(const char* pfad, int flags, Dateiart art, struct stat& st, mode_t modus)
{
    const int fd = ::open(pfad, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, modus);
    if (fd < 0)
        return -1;
    // Checked on what was opened, not on the path, which may name another
    // file by now.
    if (::fstat(fd, &st) != 0 || !istArt(st, art)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    return fd;
}

void blockierendMachen(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}
