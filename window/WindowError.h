// The window's own command failures: a file that cannot be read or written,
// an answer that is not a number. Their message is Unicode text, so a file
// name or an answer reaches the error box whole.
#pragma once

#include <QString>

#include <exception>

class EWindowError : public std::exception {
public:
    explicit EWindowError(QString message) : text(std::move(message)) {}
    const QString& message() const { return text; }
    const char* what() const noexcept override { return "window command failed"; }

private:
    QString text;
};

// Stops the running command; the command guard shows `message` in its error box.
[[noreturn]] inline void FailCommand(const QString& message)
{
    throw EWindowError(message);
}

// What the error box says when a command ran out of memory.
inline QString OutOfMemoryMessage()
{
    return QStringLiteral("Недостаточно памяти для этой команды.");
}
