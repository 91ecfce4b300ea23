#include "model/anhaengen.h"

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

void blockierendSchreiben(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}

bool schreibeAlles(int fd, const char* text, std::size_t laenge)
{
    return schreibeBisZumFehler(fd, text, laenge) == laenge;
}

std::size_t schreibeBisZumFehler(int fd, const char* text, std::size_t laenge)
{
    std::size_t geschrieben = 0;
    while (geschrieben < laenge) {
        const ssize_t n = ::write(fd, text + geschrieben, laenge - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        // A device that takes nothing would otherwise be asked for ever.
        if (n <= 0)
            break;
        geschrieben += static_cast<std::size_t>(n);
    }
    return geschrieben;
}
