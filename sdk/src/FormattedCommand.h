// The command pattern for code that is not a member of the instrument
// object: format the command into the 50-byte command buffer, exchange it
// and split the reply (CommandPattern.h). The caller holds the connection
// lock.
#ifndef MXSDK2_FORMATTEDCOMMAND_H
#define MXSDK2_FORMATTEDCOMMAND_H

#include <cstdarg>
#include <cstddef>

#include "CLocaleText.h"
#include "CommandPattern.h"
#include "MXSDK2ResultCodes.h"

// 0; 401 without a port; 402 for a command that does not fit (nothing is
// sent); the port's code; 500 + nn for an error reply.
template <std::size_t Capacity, int MaxTokens>
int SendFormatted(CConnectionHandle* port, CommandReply<Capacity, MaxTokens>& reply, int lines, int timeoutMs,
                  const char* format, ...) __attribute__((format(printf, 5, 6)));

template <std::size_t Capacity, int MaxTokens>
int SendFormatted(CConnectionHandle* port, CommandReply<Capacity, MaxTokens>& reply, int lines, int timeoutMs,
                  const char* format, ...)
{
    if (port == nullptr)
        return kMxErrNotNow;
    char command[kCommandBufferSize];
    va_list args;
    va_start(args, format);
    const int n = VFormatCText(command, sizeof command, format, args);
    va_end(args);
    if (n < 0 || static_cast<std::size_t>(n) + 2 > sizeof command)
        return kMxErrInvalidArgument;
    command[n] = '\r';
    command[n + 1] = '\0';
    return RunCommand(*port, command, reply, lines, timeoutMs);
}

#endif
