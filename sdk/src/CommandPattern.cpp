/*
 * Builds CR-ended command lines, sends one and reads its reply, and turns the reply's status into
 * a result code. A command that does not fit its buffer is replaced by an empty text and reported
 * as false.
 */
#include "CommandPattern.h"

#include "CLocaleText.h"

#include <cstdarg>
#include <cstring>

bool FormatCommand(char* buffer, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool ok = VFormatCommand(buffer, size, format, args);
    va_end(args);
    return ok;
}

bool VFormatCommand(char* buffer, std::size_t size, const char* format, va_list args)
{
    if (buffer == nullptr || size == 0)
        return false;
    buffer[0] = '\0';
    if (format == nullptr)
        return false;
    // With size 50, a text of 48 characters just fits (48 + 2 = 50) and one of 49 is refused.
    const int n = VFormatCText(buffer, size, format, args);
    // Room for the text, its CR and the NUL; a cut command is never sent.
    if (n < 0 || static_cast<std::size_t>(n) + 2 > size) {
        buffer[0] = '\0';
        return false;
    }
    buffer[n] = '\r';
    buffer[n + 1] = '\0';
    return true;
}

int ExchangeCommand(CConnectionHandle& port, const char* command, char* buffer, std::size_t capacity, int lines,
                    int timeoutMs)
{
    const unsigned int written = port.Write(command, 0);
    if (written != 0)
        return static_cast<int>(written);
    if (buffer != nullptr && capacity > 0)
        std::memset(buffer, 0, capacity);
    return static_cast<int>(port.Read(buffer, capacity, lines, 0, timeoutMs));
}

int ReplyResult(const char* line, SCmndStatus* status)
{
    // Starts as a failure, so a line from which GetStatus stores nothing gives 500 + 99 = 599.
    SCmndStatus s{1, 99};
    GetStatus(line, &s);
    if (status != nullptr)
        *status = s;
    return s.status == 0 ? kMxOk : kMxInstrumentErrorBase + s.code;
}
