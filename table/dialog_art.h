#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

// The dialogs' own pictures: drawn here at their design sizes in the table's wood-and-gold
// style, so every dialog looks like one game without any picture from elsewhere.
namespace quorvane::table::art {

struct TextAt
{
    QRect box;
    QString text;
    int points = 11;
};

// A framed wood panel with a title word in its top band (no band when the title is empty),
// sunken frames at the given boxes and texts drawn where given.
QPixmap Panel(QSize size, const QString &title, const std::vector<QRect> &frames = {},
              const std::vector<TextAt> &texts = {});

// A message picture: the lines centred on a transparent ground, in the dialogs' light text.
QPixmap Message(QSize size, const QStringList &lines, int points = 12);

} // namespace quorvane::table::art
