// The command pattern that every instrument, probe and memory command
// follows, on a port whose connection lock (CConnectionMutex) the caller
// holds for the whole method:
//
//   std::lock_guard<CConnectionMutex> hold(*m_mutex);
//   // guards: 410, 402, state gates, ...
//   char command[kCommandBufferSize];
//   if (!FormatCommand(command, sizeof command, "DPR,%d", probe)) return kMxErrInvalidArgument;
//   CommandReply<> reply;
//   const int rc = RunCommand(*m_port, command, reply, 1, -1);
//   if (rc != 0) return rc;  // port code or 500 + nn
//   const int value = CTextToInt(reply.Token(1));
//
// Commands are ASCII lines ending in one CR; each reply line begins with
// "OKnn" or "ERnn" and its values follow, separated by commas.
#ifndef MXSDK2_COMMANDPATTERN_H
#define MXSDK2_COMMANDPATTERN_H

#include "Connection.h"
#include "MXSDK2Other.h"
#include "MXSDK2ResultCodes.h"

#include <cstdarg>
#include <cstddef>

// The formatted command with its CR and NUL.
constexpr std::size_t kCommandBufferSize = 50;
// Reply buffer unless a family states a larger one.
constexpr std::size_t kReplyBufferSize = 1200;
// Tokens per reply unless a family states another limit.
constexpr int kReplyTokenLimit = 150;

// Writes the formatted command and its CR into buffer (size bytes, NUL
// included), numbers in the "C" locale. False when the command and its CR do not fit: the buffer then
// holds an empty text and nothing must be sent.
bool FormatCommand(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The same with the arguments of a variadic caller.
bool VFormatCommand(char* buffer, std::size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// Writes `command` (its CR included) and reads `lines` reply lines into a
// cleared buffer of `capacity` bytes, with timeoutMs (-1: the port's
// default). 0, or the port's code from the write or the read.
int ExchangeCommand(CConnectionHandle& port, const char* command, char* buffer, std::size_t capacity, int lines,
                    int timeoutMs);

// The result of a reply line's status: 0 for "OK", 500 + its code for
// anything else ("ER10" -> 510, "ER" -> 599). *status (when given) gets the
// status and the code.
int ReplyResult(const char* line, SCmndStatus* status);

// One reply, cut into tokens in place. Lives on the caller's stack.
template <std::size_t Capacity = kReplyBufferSize, int MaxTokens = kReplyTokenLimit>
struct CommandReply {
    char text[Capacity];
    int tokens[MaxTokens];
    int lineStarts[MaxTokens];
    int tokenCount = 0;
    SCmndStatus status{1, 99};

    static constexpr std::size_t capacity() { return Capacity; }
    static constexpr int maxTokens() { return MaxTokens; }

    // Token i of the reply (0 is the first line's status), "" past the last.
    // Numbers are read with the "C"-locale conversions of CLocaleText.h.
    const char* Token(int i) const { return i >= 0 && i < tokenCount ? text + tokens[i] : ""; }
};

// The whole exchange: write, read `lines` lines, GetToken over the reply
// and the first line's status. 0; the port's code; 500 + nn for an error
// reply.
template <std::size_t Capacity, int MaxTokens>
int RunCommand(CConnectionHandle& port, const char* command, CommandReply<Capacity, MaxTokens>& reply, int lines,
               int timeoutMs)
{
    reply.tokenCount = 0;
    reply.status = SCmndStatus{1, 99};
    const int rc = ExchangeCommand(port, command, reply.text, Capacity, lines, timeoutMs);
    if (rc != 0)
        return rc;
    reply.tokenCount =
        GetToken(reply.text, static_cast<int>(Capacity), lines, reply.tokens, MaxTokens, reply.lineStarts);
    return ReplyResult(reply.text, &reply.status);
}

#endif
