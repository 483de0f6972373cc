#include "media/controls/caption_fit.h"

#include <algorithm>

namespace quorvane::media {

double CaptionWidth(const QFontMetricsF &metrics, const QString &caption)
{
    return std::max(metrics.horizontalAdvance(caption), metrics.boundingRect(caption).width());
}

double CaptionSqueeze(const QFontMetricsF &metrics, const QString &caption, double room)
{
    const double wide = CaptionWidth(metrics, caption);
    if (wide <= room || wide <= 0)
        return 1.0;
    return std::max(room / wide, kNarrowestCaption);
}

} // namespace quorvane::media
