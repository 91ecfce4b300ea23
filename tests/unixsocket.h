#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

// A Unix socket bound at pfad, as something that is no file stands in its
// place: the descriptor, or -1 when the path is too long or bind fails. The
// caller closes it.
inline int bindeUnixSocket(const std::string& pfad)
{
    sockaddr_un adresse{};
    if (pfad.size() >= sizeof adresse.sun_path)
        return -1;
    adresse.sun_family = AF_UNIX;
    std::strcpy(adresse.sun_path, pfad.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
