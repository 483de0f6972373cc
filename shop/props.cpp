/*
 * Keeps the player's prop counts in step with the server and redraws the bag. OnPropCounts
 * replaces MyPropList from a full record, and OnPropSetCount changes one entry. MyPropList and
 * GoodsList start at element 1. After each change, Redraw splits counts into bag slots of at most
 * kBagSlotMax, lays out the shown page and shows it. Changes to the chip goods count also update
 * the smoke text and the chip setting.
 */
#include "shop/props.h"

#include "shop/chip.h"
#include "shop/numbers.h"
#include "shop/requests.h"

#include <QStringList>

namespace quorvane::shop {

namespace {

// Returns the catalogue index, or 0 when the id is not found; BuildBagSlots skips entries with
// index 0.
int16_t CatalogueIndex(const ShopState &s, int32_t id)
{
    const size_t last =
        std::min<size_t>(size_t(std::max<int>(s.GoodsNum, 0)), s.GoodsList.size() - 1);
    for (size_t k = 1; k <= last; ++k)
        if (s.GoodsList[k].id == id)
            return int16_t(k);
    return 0;
}

// Counts from the wire run to 2^31 - 1; one with the top bit set is no count.
constexpr uint32_t kMaxCount = 0x7FFFFFFFu;

// Keeps the current page, which ComputeBagPage moves back if the bag shrank.
void Redraw(ShopContext &ctx)
{
    BuildBagSlots(ctx.state());
    ctx.state().ShownPage = ComputeBagPage(ctx.state(), ctx.state().ShownPage).page;
    ctx.view().ShowBagPage();
}

} // namespace

void OnPropCounts(ShopContext &ctx, const GameMsg &msg)
{
    auto &s = ctx.state();
    RecordReader r(msg);
    // Entry i sits at 17 + 6(i - 1): a 2-byte id, then a 4-byte count; for example, entry 3 has
    // its id at 29 and its count at 31.
    const uint8_t n = r.u8(16);
    // 42 entries of 6 bytes end at byte 268; more do not fit the record.
    if (n > 42)
        return;
    std::vector<PropCount> list(1);
    for (size_t i = 1; i <= n; ++i) {
        const int32_t id = r.le16(17 + 6 * (i - 1));
        const uint32_t count = r.le32(19 + 6 * (i - 1));
        if (count > kMaxCount)
            continue; // a bad entry is left out
        list.push_back(PropCount{id, int32_t(count), CatalogueIndex(s, id)});
    }
    // A short record drops the whole new list, and the previous list stays.
    if (!r.ok())
        return;
    s.MyPropList = std::move(list);
    ctx.view().ShowBagButton();
    Redraw(ctx);
    ctx.view().SetMySmoke(QString::number(GetMyPropCount(s, kChipGoodsId)));
    ApplyChipSetting(ctx, false);
    Send95(ctx.client);
}

void OnPropSetCount(ShopContext &ctx, const GameMsg &msg)
{
    auto &s = ctx.state();
    RecordReader r(msg);
    const int32_t id = r.le16(16);
    const uint32_t wire = r.le32(18);
    if (!r.ok() || wire > kMaxCount)
        return;
    const int32_t c = int32_t(wire);
    // Only the chip goods needs its old count, for the comparisons below.
    const int32_t old = id == kChipGoodsId ? GetMyPropCount(s, kChipGoodsId) : 0;

    bool found = false;
    for (size_t i = 1; i < s.MyPropList.size(); ++i) {
        if (s.MyPropList[i].id == id) {
            found = true;
            if (c == 0)
                s.MyPropList.erase(s.MyPropList.begin() + ptrdiff_t(i));
            else
                s.MyPropList[i].count = c;
            break;
        }
    }
    if (!found && c > 0)
        s.MyPropList.push_back(PropCount{id, c, CatalogueIndex(s, id)});
    Redraw(ctx);

    if (id == kChipGoodsId) {
        const int16_t saved = LoadSavedChip(ctx);
        const int32_t now = GetMyPropCount(s, kChipGoodsId);
        const double t = LeadingNumber(ctx.view().ChipText());
        // The setting is reapplied when the count fell below the shown chip value, or rose while
        // the text differs from the saved one. For example, a drop from 50 to 30 with the text at
        // 40 reapplies it.
        if ((old > now && t > now) || (old < now && t != saved))
            ApplyChipSetting(ctx, false);
        if (old > now)
            s.isUpdateChipNum = true;
        ctx.view().SetMySmoke(QString::number(now));
    }
}

// For example, a count of 2·kBagSlotMax + 1 takes three slots, the last holding 1.
void BuildBagSlots(ShopState &s)
{
    s.BagSlot.assign(1, PropCount{});
    for (size_t i = 1; i < s.MyPropList.size(); ++i) {
        const PropCount &e = s.MyPropList[i];
        if (e.goodsIndex <= 0 || e.count <= 0)
            continue;
        int32_t left = e.count;
        while (left > 0) {
            PropCount slot = e;
            slot.count = std::min(left, kBagSlotMax);
            left -= slot.count;
            s.BagSlot.push_back(slot);
        }
    }
}

int BagCellLeft(int cell)
{
    static constexpr int lefts[4] = {32, 94, 156, 217};
    // Cells 1 to 8 form two rows of four; for example, cell 6 is at left 94, top 123. Any other
    // cell gets 334 and 63.
    return cell >= 1 && cell <= 8 ? lefts[(cell - 1) % 4] : 334;
}

int BagCellTop(int cell)
{
    return cell >= 1 && cell <= 4 ? 51 : cell >= 5 && cell <= 8 ? 123 : 63;
}

BagPage ComputeBagPage(const ShopState &s, int page)
{
    BagPage out;
    const int m = int(s.BagSlot.size()) - 1;
    // An empty bag returns page 1 with no cells, 0 pages and empty text; a page past the end steps
    // back to the last filled one.
    if (page < 1)
        page = 1;
    int first = (page - 1) * kBagCellsPerPage + 1;
    while (first > m) {
        if (page <= 1) {
            out.page = page;
            return out; // an empty bag shows nothing
        }
        --page;
        first = (page - 1) * kBagCellsPerPage + 1;
    }
    out.page = page;
    out.pages = (m + kBagCellsPerPage - 1) / kBagCellsPerPage;
    for (int j = 1; j <= kBagCellsPerPage; ++j) {
        const int slot = first + j - 1;
        if (slot > m)
            break;
        const PropCount &p = s.BagSlot[size_t(slot)];
        BagCell &c = out.cells[size_t(j)];
        c.shown = true;
        c.goodsIndex = p.goodsIndex;
        c.count = p.count;
        if (p.goodsIndex > 0 && size_t(p.goodsIndex) < s.GoodsList.size())
            c.tooltip = s.GoodsList[size_t(p.goodsIndex)].na;
        c.left = BagCellLeft(j);
        c.top = BagCellTop(j);
    }
    out.pageText = QString::number(out.page) + QLatin1Char('/') + QString::number(out.pages);
    return out;
}

} // namespace quorvane::shop
