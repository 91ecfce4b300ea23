#include "app/prozessstart.h"

#include <csignal>

void bereiteProzessVor()
{
#ifdef SIGXFSZ
    // A file-size limit (ulimit -f) would otherwise end the program, and the
    // running simulation with it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Qt and the libraries under it write their warnings to standard error,
    // which may be a pipe or socket whose reader has gone (a closed pager, a
    // restarted journal); the program's own files refuse pipes and sockets.
    std::signal(SIGPIPE, SIG_IGN);
}
