#include "window/EngineStrings.h"

#include "engine/Cp1251.h"

QString FromEngineText(std::string_view text)
{
    QString decoded;
    decoded.reserve(static_cast<qsizetype>(text.size()));
    // Every Windows-1251 character lies in the Basic Multilingual Plane.
    for (const char byte : text)
        decoded.append(QChar(static_cast<char16_t>(Cp1251::decode(static_cast<unsigned char>(byte)))));
    return decoded;
}
