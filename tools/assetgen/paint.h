#pragma once

#include "gif_writer.h"
#include "manifest.h"

#include <QColor>
#include <QList>
#include <QString>

namespace assetgen {

// What one manifest line becomes before encoding: one frame for a still picture, several
// for an animation.
struct Drawn
{
    QList<GifFrame> frames;
    GifKey key = GifKey::Transparent;
    QColor matte; // what half-transparent GIF edges are flattened onto
};

// Draws the picture of a manifest line; sets error for an unknown kind or parameter.
Drawn Draw(const Entry &e, QString *error);

Drawn DrawTile(const Entry &e, QString *error);
Drawn DrawBack(const Entry &e, QString *error);
Drawn DrawButton(const Entry &e, QString *error);
Drawn DrawIcon(const Entry &e, QString *error);
Drawn DrawSwitch(const Entry &e, QString *error);
Drawn DrawTab(const Entry &e, QString *error);
Drawn DrawMark(const Entry &e, QString *error);
Drawn DrawPlate(const Entry &e, QString *error);
Drawn DrawRow(const Entry &e, QString *error);
Drawn DrawPager(const Entry &e, QString *error);
Drawn DrawBubble(const Entry &e, QString *error);
Drawn DrawRecharge(const Entry &e, QString *error);
Drawn DrawBanner(const Entry &e, QString *error);
Drawn DrawPlaceholder(const Entry &e, QString *error);
Drawn DrawHead(const Entry &e, QString *error);
Drawn DrawEmoticon(const Entry &e, QString *error);
Drawn DrawDice(const Entry &e, QString *error);
Drawn DrawVipIcon(const Entry &e, QString *error);
Drawn DrawVipCard(const Entry &e, QString *error);
Drawn DrawSheet(const Entry &e, QString *error);
Drawn DrawItem(const Entry &e, QString *error);
Drawn DrawFelt(const Entry &e, QString *error);
Drawn DrawTablePart(const Entry &e, QString *error);
Drawn DrawPanel(const Entry &e, QString *error);

// A still picture.
inline Drawn Still(const QImage &img, GifKey key = GifKey::Transparent, QColor matte = {})
{
    Drawn d;
    d.frames.append(GifFrame{img, 0});
    d.key = key;
    d.matte = matte;
    return d;
}

} // namespace assetgen
