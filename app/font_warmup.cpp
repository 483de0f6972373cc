#include "app/font_warmup.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>

namespace quorvane {

std::thread WarmUpFonts()
{
    return std::thread([] {
        // Latin and Chinese, as the table's captions and notices mix them.
        const QString sample = QStringLiteral("0 Quorvane 正在连接服务器");
        QFontMetrics(QApplication::font()).horizontalAdvance(sample);
        QFont table(QStringLiteral("宋体"));
        table.setPointSize(12);
        QFontMetrics(table).horizontalAdvance(sample);
        // The table's buttons draw their captions on pictures of their own.
        const QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
        QFontMetricsF(table, &surface).horizontalAdvance(sample);
    });
}

} // namespace quorvane
