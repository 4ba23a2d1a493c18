// The file steps of the file-format fuzz targets: a step that fails is the
// harness's own fault and stops the run.
#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdint>

// Writes the input as the file at `path` and answers its bytes.
inline QByteArray WriteInput(const QString& path, const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        __builtin_trap();
    return bytes;
}

inline QByteArray ReadBack(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        __builtin_trap();
    return file.readAll();
}
