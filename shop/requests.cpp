/*
 * Builds and queues the shop's requests (commands 93, 94 and 95), looks goods up in the catalogue
 * and in the owned list, and turns GBK record fields into text. The lookups only read ShopState.
 * GetGoodsPrice and FindGoods scan GoodsList from index 1 up to GoodsNum, capped at the list's
 * last index, while FindGoodsIndex scans from index 0. OnShopNotice decodes the notice field with
 * RecordText and passes any text that is not blank to the ticker.
 */
#include "shop/requests.h"

#include "core/gbk.h"
#include "net/send_queue.h"

#include <limits>

namespace quorvane::shop {

namespace {

void Queue(Client &client, GameMsg &m)
{
    net::QueueSendMsg(client, m);
}

} // namespace

void Send93(Client &client, uint8_t type, int32_t first, int32_t second)
{
    GameMsg m;
    m.setCmd(93);
    // Layout of command 93: the type byte at 16, then two little-endian 32-bit values at 17 and
    // 21. Negative values keep their bit pattern through the unsigned cast.
    m[16] = type;
    m.setLe32(17, uint32_t(first));
    m.setLe32(21, uint32_t(second));
    Queue(client, m);
}

void Send94(Client &client, int32_t lastId)
{
    GameMsg m;
    m.setCmd(94);
    m.setLe32(16, uint32_t(lastId));
    Queue(client, m);
}

void Send95(Client &client)
{
    GameMsg m;
    m.setCmd(95);
    Queue(client, m);
}

int16_t GetGoodsPrice(const ShopState &s, int32_t goodsId)
{
    // The scan ends at GoodsNum (read as 0 when negative) or at the list's last index, whichever
    // is lower. For example, GoodsNum 40 with 31 entries scans indexes 1 to 30.
    const size_t last =
        std::min<size_t>(size_t(std::max<int>(s.GoodsNum, 0)), s.GoodsList.size() - 1);
    for (size_t i = 1; i <= last; ++i) {
        if (s.GoodsList[i].id == goodsId) {
            const int32_t p = s.GoodsList[i].price;
            // A price of 40000 comes back as 32767, and -40000 comes back as -32768.
            return int16_t(std::clamp<int32_t>(p, std::numeric_limits<int16_t>::min(),
                                               std::numeric_limits<int16_t>::max()));
        }
    }
    return 0;
}

int32_t GetMyPropCount(const ShopState &s, int32_t itemId)
{
    for (size_t i = 1; i < s.MyPropList.size(); ++i)
        if (s.MyPropList[i].id == itemId)
            return s.MyPropList[i].count;
    return 0;
}

int16_t FindGoodsIndex(const ShopState &s, int32_t goodsId)
{
    // The cap at 32767 keeps every returned index within int16_t.
    for (size_t i = 0; i < s.GoodsList.size() && i <= 32767; ++i)
        if (s.GoodsList[i].id == goodsId)
            return int16_t(i);
    return -1;
}

bool FindGoods(const ShopState &s, int32_t id, QString &name, QString &unit)
{
    const size_t last =
        std::min<size_t>(size_t(std::max<int>(s.GoodsNum, 0)), s.GoodsList.size() - 1);
    for (size_t i = 1; i <= last; ++i) {
        if (s.GoodsList[i].id == id) {
            name = s.GoodsList[i].na;
            unit = s.GoodsList[i].un;
            return true;
        }
    }
    return false;
}

QString BuildPrizeItemsText(const ShopState &s, uint8_t n, const std::vector<int32_t> &ids,
                            const std::vector<int32_t> &counts)
{
    QString out;
    // Items 0 to n are joined, which is n + 1 items, but never past the end of the shorter of ids
    // and counts.
    for (size_t k = 0; k <= n && k < ids.size() && k < counts.size(); ++k) {
        const int16_t g = FindGoodsIndex(s, ids[k]);
        // Catalogue index 0 and ids that are not found (-1) add nothing.
        if (g > 0) {
            const auto &e = s.GoodsList[size_t(g)];
            out += e.na + QString::number(counts[k]) + e.un + QLatin1Char(' ');
        }
    }
    return out;
}

QString RecordText(const GameMsg &msg, size_t from, size_t last)
{
    // The field runs from byte from to byte last inclusive. An empty text comes back when last
    // lies past the end of the message.
    if (from > last || last >= msg.size())
        return {};
    size_t end = from;
    while (end <= last && msg.b[end] != 0)
        end += msg.b[end] >= 0x80 ? 2 : 1;
    end = std::min(end, msg.size());
    return gbk::decodeRecordText(std::span<const uint8_t>(msg.b.data() + from, end - from));
}

void OnShopNotice(ShopContext &ctx, const GameMsg &msg)
{
    // The notice field is bytes 16 to 255.
    const QString text = RecordText(msg, 16, 255);
    if (!text.trimmed().isEmpty())
        ctx.view().TickerAdd(text, -1);
}

} // namespace quorvane::shop
