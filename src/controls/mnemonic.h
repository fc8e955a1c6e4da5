#pragma once

#include <QString>

namespace quorvel {

// A caption as the person reads it: "&Merge" shows "Merge", "&&" shows "&".
inline QString ShownCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

} // namespace quorvel
