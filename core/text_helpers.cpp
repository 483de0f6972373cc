/*
 * Splits text into display lines where double-byte characters count two columns; ListAddWrapped
 * appends those lines to a list, and PadLeft right-aligns a string with spaces.
 */
#include "core/text_helpers.h"

#include "core/gbk.h"
#include "core/line_list.h"

namespace quorvane {

QStringList WrapLines(const QString &text, int width)
{
    const qsizetype nul = text.indexOf(QChar(0));
    const qsizetype length = nul < 0 ? text.size() : nul;
    QStringList lines;
    int columns = 0;
    qsizetype first = 0;
    for (qsizetype i = 0; i < length; ++i) {
        // The character that ends a line is counted into the next line, as the list has
        // always wrapped.
        if (i == length - 1 || columns >= width) {
            const QString piece = text.mid(first, i - first + 1);
            lines.append(first == 0 ? piece : QLatin1Char(' ') + piece);
            first = i + 1;
            columns = 0;
        }
        // A character is counted only after the check, so a line ends on the first character met
        // once width columns are full. With width 4, "abcdef" gives "abcde" and " f".
        columns += gbk::IsSingleByteChar(QString(text[i])) ? 1 : 2;
    }
    return lines;
}

void ListAddWrapped(LineList *list, const QString &text, int width)
{
    if (list)
        list->addItems(WrapLines(text, width));
}

QString PadLeft(const QString &s, int n)
{
    if (s.size() >= n)
        return s;
    return QString(n - s.size(), QLatin1Char(' ')) + s;
}

} // namespace quorvane
