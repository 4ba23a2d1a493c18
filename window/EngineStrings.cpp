#include "window/EngineStrings.h"

#include "engine/Cp1251.h"

QString FromEngineText(std::string_view text)
{
    // Every Windows-1251 character lies in the Basic Multilingual Plane: one unit a byte.
    QString decoded(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* unit = decoded.data();
    for (const char byte : text)
        *unit++ = QChar(static_cast<char16_t>(Cp1251::decode(static_cast<unsigned char>(byte))));
    return decoded;
}
