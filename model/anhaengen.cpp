#include "model/anhaengen.h"

#include <cerrno>

#include <unistd.h>

bool schreibeAlles(int fd, const char* text, std::size_t laenge)
{
    std::size_t geschrieben = 0;
    while (geschrieben < laenge) {
        const ssize_t n = ::write(fd, text + geschrieben, laenge - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        // A device that takes nothing would otherwise be asked for ever.
        if (n <= 0)
            return false;
        geschrieben += static_cast<std::size_t>(n);
    }
    return true;
}
