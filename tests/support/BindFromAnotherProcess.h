// Tries, from a child process, to bind a UDP port the way a program that wants to share it would
// (address and port reuse both asked for), on loopback and on every interface. Tests of ports that
// must be held alone use it: it gives 0 when every bind was refused as "in use".
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace ridod::test {

// 0: refused everywhere; 1: a bind succeeded (the port was taken from its holder); 2: refused for
// another reason than the port being in use; -1: the child could not be run.
inline int BindFromAnotherProcess(std::uint16_t port)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Only system calls here: the parent may have threads whose locks the child inherits.
        for (const in_addr_t address : {htonl(INADDR_LOOPBACK), htonl(INADDR_ANY)}) {
            const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
            const int yes = 1;
            ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            ::setsockopt(s, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(port);
            a.sin_addr.s_addr = address;
            if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0)
                ::_exit(1);
            if (errno != EADDRINUSE)
                ::_exit(2);
            ::close(s);
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace ridod::test
