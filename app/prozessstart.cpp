#include "app/prozessstart.h"

#include <csignal>

void bereiteProzessVor()
{
#ifdef SIGXFSZ
    // A file-size limit (ulimit -f) would otherwise end the program, and the
    // running simulation with it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // A statistics file on a device whose other end has gone.
    std::signal(SIGPIPE, SIG_IGN);
}
