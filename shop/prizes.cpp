/*
 * Keeps the prize ranking. DecodePrizeList parses winner records, and InsertPrizeInfo sorts them
 * into the nine WinnerList slots with the highest ID first. Entries pushed out of the plain rows
 * may move into the three BigPrizeList slots. PrizeRows shows those big prizes in the last
 * BigPrizeCount rows. Every list is indexed from 1, with slot 0 unused.
 */
#include "shop/prizes.h"

#include "core/gbk.h"
#include "shop/requests.h"

#include <QDateTime>
#include <QTimeZone>

namespace quorvane::shop {

namespace {

// Text1: GBK, up to the first 0 or the field's end; a lead byte in the last position
// takes the next field's first byte as its second.
QString FieldText(const GameMsg &m, size_t s, size_t len)
{
    const size_t e = s + len - 1;
    QString out;
    size_t i = s;
    while (i <= e && i < m.size()) {
        const uint8_t b = m.b[i];
        if (b == 0)
            break;
        // Bytes below 0x80 are single characters; a lead byte that is the message's last byte ends
        // the text.
        if (b >= 0x80) {
            if (i + 1 >= m.size())
                break;
            out += gbk::decodePair(b, m.b[i + 1]);
            i += 2;
        } else {
            out += QChar(b);
            ++i;
        }
    }
    return out;
}

// Text2: as Text1, but a lead byte at e - 2 or later, or a single byte at e - 1 or later,
// ends the text with "..." instead.
QString ShortText(const GameMsg &m, size_t s, size_t len)
{
    const size_t e = s + len - 1;
    QString out;
    size_t i = s;
    while (i <= e && i < m.size()) {
        const uint8_t b = m.b[i];
        if (b == 0)
            break;
        if (b >= 0x80) {
            // For the 24-byte field at q + 24, e is q + 47. A pair may therefore start no later
            // than q + 44, and a single byte no later than q + 45.
            if (i >= e - 2) {
                out += QStringLiteral("...");
                break;
            }
            out += gbk::decodePair(b, m.b[i + 1]);
            i += 2;
        } else {
            if (i >= e - 1) {
                out += QStringLiteral("...");
                break;
            }
            out += QChar(b);
            ++i;
        }
    }
    return out;
}

void Offer(ShopState &s, const PrizeWinner &out)
{
    for (size_t i = 1; i <= 3; ++i) {
        PrizeWinner &b = s.BigPrizeList[i];
        if (b.ID == out.ID)
            return;
        // A winner already among the big prizes is ignored. Otherwise it takes the first slot that
        // has a lower ID and is empty or of the same Kind, and that slot's previous entry is
        // dropped.
        if (b.ID < out.ID && (b.Kind == out.Kind || b.ID == 0)) {
            b = out;
            return;
        }
    }
}

int32_t WireInt(uint32_t v)
{
    // No field decodes negative; an ID turned to 0 makes the record count as empty.
    return v > 0x7FFFFFFFu ? 0 : int32_t(v);
}

} // namespace

void InsertPrizeInfo(ShopState &s, const PrizeWinner &rec)
{
    auto &w = s.WinnerList;
    PrizeWinner out;
    bool placed = false;
    for (size_t i = 1; i <= 9; ++i) {
        if (w[i].ID == rec.ID)
            return;
        // Insertion keeps the IDs descending. While shifting, the entry leaving row 9 -
        // BigPrizeCount, the last plain row, is kept in out. With BigPrizeCount 0 and a full list,
        // inserting at slot 1 offers the old slot 9. A record below all nine is offered itself.
        if (w[i].ID < rec.ID) {
            for (size_t j = 9; j >= i + 1; --j) {
                if (w[j - 1].ID > 0) {
                    if (int(j) == 9 - s.BigPrizeCount)
                        out = w[j];
                    w[j] = w[j - 1];
                }
            }
            w[i] = rec;
            placed = true;
            break;
        }
    }
    if (!placed)
        out = rec;
    if (out.Kind == 255 || out.ID < 1)
        return;
    Offer(s, out);
    s.BigPrizeCount = 0;
    for (size_t i = 1; i <= 3; ++i)
        if (s.BigPrizeList[i].ID > 0)
            ++s.BigPrizeCount;
    if (placed)
        return;
    // When the record was not placed, the entry now at row 9 - BigPrizeCount is offered as well,
    // using the recounted BigPrizeCount.
    const int k = 9 - s.BigPrizeCount;
    if (k < 1)
        return;
    const PrizeWinner next = w[size_t(k)];
    if (next.Kind == 255 || next.ID < 1)
        return;
    Offer(s, next);
}

void DecodePrizeList(ShopContext &ctx, const GameMsg &msg)
{
    auto &s = ctx.state();
    if (msg[16] != 4)
        return;
    if (msg[17] == 255)
        s.prizeNeedUpdate = true;
    const int n = msg[18];
    size_t q = 19;
    for (int r = 0; r < n; ++r) {
        // The fixed part and the item count must lie inside the record, then the items
        // and the kind byte.
        if (q + 55 > msg.size())
            break;
        const uint8_t items = msg[q + 54];
        // Each record is 56 bytes plus 6 per item: ID, Text1, Time, Text2, Value1, Value2, item
        // count, the items, then Kind. With 2 items it spans 68 bytes. A truncated record ends
        // decoding, and the records before it are kept.
        const size_t end = q + 56 + 6 * size_t(items);
        if (end > msg.size())
            break;
        PrizeWinner w;
        w.ID = WireInt(msg.le32(q));
        w.Text1 = FieldText(msg, q + 4, 16);
        w.Time = WireInt(msg.le32(q + 20));
        w.Text2 = ShortText(msg, q + 24, 24);
        w.Value1 = int16_t(uint16_t(msg[q + 48] | msg[q + 49] << 8));
        w.Value2 = WireInt(msg.le32(q + 50));
        w.ItemCount = items;
        w.ItemIds.assign(size_t(items) + 1, 0);
        w.ItemCounts.assign(size_t(items) + 1, 0);
        for (size_t k = 1; k <= items; ++k) {
            const size_t at = q + 55 + 6 * (k - 1);
            w.ItemIds[k] = msg[at] | msg[at + 1] << 8;
            w.ItemCounts[k] = WireInt(msg.le32(at + 2));
        }
        w.Kind = msg[q + 55 + 6 * size_t(items)];
        InsertPrizeInfo(s, w);
        q = end;
    }
    if (ctx.view().PrizeSortVisible())
        ctx.view().DrawPrizeList();
}

void ResetPrizeLists(ShopState &s)
{
    for (size_t i = 1; i <= 9; ++i) {
        if (s.WinnerList[i].ID <= 0)
            break;
        // The list fills from slot 1, so the first empty slot ends the clearing; slot 0 of each
        // item vector is kept.
        s.WinnerList[i].ID = 0;
        s.WinnerList[i].ItemCount = 0;
        s.WinnerList[i].ItemIds.assign(1, 0);
        s.WinnerList[i].ItemCounts.assign(1, 0);
    }
    s.BigPrizeCount = 0;
    for (size_t i = 1; i <= 3; ++i) {
        s.BigPrizeList[i].ID = 0;
        s.BigPrizeList[i].ItemCount = 0;
        s.BigPrizeList[i].ItemIds.assign(1, 0);
        s.BigPrizeList[i].ItemCounts.assign(1, 0);
    }
    s.prizeNeedUpdate = false;
    s.PrizeListFirstOpen = true;
}

bool OnPrizeSortButton(ShopContext &ctx, bool panelVisible)
{
    auto &s = ctx.state();
    // Returns false only when the panel is already visible. The first opening asks for the list
    // from 0. Later openings ask from the top ID, and only when an update was flagged or the list
    // is empty.
    if (panelVisible)
        return false;
    if (s.PrizeListFirstOpen) {
        s.PrizeListFirstOpen = false;
        Send94(ctx.client, 0);
    } else if (s.prizeNeedUpdate || s.WinnerList[1].ID == 0) {
        Send94(ctx.client, s.WinnerList[1].ID);
    }
    s.prizeNeedUpdate = false;
    return true;
}

QString PrizeTimeText(int32_t time)
{
    // The base is 08:00 UTC on the epoch day, so times show in UTC+8: a time of 0 gives "01-01
    // 08:00".
    const QDateTime base(QDate(1970, 1, 1), QTime(8, 0), QTimeZone::utc());
    return base.addSecs(time).toString(QStringLiteral("MM-dd hh:mm"));
}

std::vector<PrizeRow> PrizeRows(const ShopState &s)
{
    std::vector<PrizeRow> rows;
    for (int r = 1; r <= 9; ++r) {
        if (s.WinnerList[size_t(r)].ID < 1)
            break;
        // With BigPrizeCount 2, rows 8 and 9 take BigPrizeList 1 and 2. Rows sit at y 99, 119 and
        // so on, and rows 1 to 3 each have their own colour.
        const PrizeWinner &w = r + s.BigPrizeCount > 9
                                   ? s.BigPrizeList[size_t(r - 9 + s.BigPrizeCount)]
                                   : s.WinnerList[size_t(r)];
        PrizeRow row;
        row.y = 20 * r + 79;
        row.colourIndex = r <= 3 ? r - 1 : 3;
        row.texts = {PrizeTimeText(w.Time),
                     w.Text2,
                     w.Text1,
                     QString::number(w.Value2),
                     BuildPrizeItemsText(s, w.ItemCount, w.ItemIds, w.ItemCounts),
                     QString::number(w.Value1)};
        rows.push_back(row);
    }
    return rows;
}

} // namespace quorvane::shop
