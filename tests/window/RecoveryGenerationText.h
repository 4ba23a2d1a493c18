// The texts the writing child of the recovery suite writes, one a
// generation: each names its generation at both ends, so that no two are
// alike and a file spliced from two tells, and is a few megabytes long, so
// that a write takes long enough for a kill to land inside it.
#pragma once

#include <QString>

inline QString RecoveryGenerationText(int generation)
{
    static const QString body = [] {
        QString line;
        for (int statement = 0; statement < 100; ++statement)
            line += QStringLiteral("V%1 = V%1 + 1.5; ").arg(statement % 97);
        return (line + u'\n').repeated(1500);
    }();
    const QString name = QStringLiteral("generation %1").arg(generation);
    return QStringLiteral("// %1\n").arg(name) + body + QStringLiteral("// end of %1").arg(name);
}
