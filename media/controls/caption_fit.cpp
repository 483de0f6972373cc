#include "media/controls/caption_fit.h"

#include <QStringList>
#include <algorithm>

namespace quorvane::media {

double CaptionWidth(const QFontMetricsF &metrics, const QString &caption)
{
    // Each line is drawn on its own; a carriage return is drawn as a blank, and blanks at the
    // end of a line take no room.
    double widest = 0;
    for (QString line : caption.split(QLatin1Char('\n'))) {
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        widest =
            std::max({widest, metrics.horizontalAdvance(line), metrics.boundingRect(line).width()});
    }
    return widest;
}

double CaptionSqueeze(const QFontMetricsF &metrics, const QString &caption, double room)
{
    const double wide = CaptionWidth(metrics, caption);
    if (wide <= room || wide <= 0)
        return 1.0;
    return std::max(room / wide, kNarrowestCaption);
}

} // namespace quorvane::media
