#include "model/anhaengen.h"

#include <cerrno>

#include <unistd.h>

bool nimmtText(int fd, struct stat& st)
{
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode)))
        return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

bool schreibeAlles(int fd, const char* text, std::size_t laenge)
{
    while (laenge > 0) {
        const ssize_t n = ::write(fd, text, laenge);
        if (n < 0 && errno == EINTR)
            continue;
        // A device that takes nothing would otherwise be asked for ever.
        if (n <= 0)
            return false;
        text += n;
        laenge -= static_cast<std::size_t>(n);
    }
    return true;
}
